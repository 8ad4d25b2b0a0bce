#pragma once

namespace QuorKit::UI {

// Adds the sign-up reward panel, the spin wheel and its open button to the persistent scene, on
// a canvas of their own above the lobby.
void BuildRewardParts();

}  // namespace QuorKit::UI
