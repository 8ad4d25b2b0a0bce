#pragma once

namespace QuorKit::UI {

// Builds the game-end panel (both forms and the coin flight) into the persistent scene; it
// hides itself when it starts.
void BuildGameEndPanel(int sortingOrder = 720);

}  // namespace QuorKit::UI
