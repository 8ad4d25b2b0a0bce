#pragma once

namespace QuorKit::Analytics {

// Adds the advert parts, the analytics components and the life-cycle hooks to the persistent
// scene, after the game manager.
void BuildAnalyticsParts();

}  // namespace QuorKit::Analytics
