#pragma once

namespace QuorKit::AdsSystem {

// Adds the advert manager to the persistent scene and puts the visible advert overlay in front
// of the local advert network.
void BuildAdvertParts();

}  // namespace QuorKit::AdsSystem
