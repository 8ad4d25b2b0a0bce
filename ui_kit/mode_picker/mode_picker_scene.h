#pragma once

namespace QuorKit::UI {

// Builds the stake carousel into the persistent scene, hidden until a game opens it.
void BuildModePicker(int sortingOrder = 760);

}  // namespace QuorKit::UI
