#pragma once

namespace QuorKit::UI {

// Builds the matchmaking screen (the front, its refill offer and the reveal) into the
// persistent scene; both parts hide themselves when they start.
void BuildMatchmakingScreen(int sortingOrder = 780);

}  // namespace QuorKit::UI
