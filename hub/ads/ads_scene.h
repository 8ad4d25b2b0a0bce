#pragma once

namespace QuorKit::AdsSystem {

// Adds the advert manager, the life-cycle hooks and the analytics components to the persistent
// scene, and puts the visible advert overlay in front of the local advert network.
void BuildAdvertParts();

}  // namespace QuorKit::AdsSystem
