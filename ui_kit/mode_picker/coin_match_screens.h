#pragma once

namespace QuorKit::UI {

// The screens around a coin match, in the persistent scene: the stake carousel, the matchmaking
// screen and the game-end panel.
void BuildCoinMatchScreens();

}  // namespace QuorKit::UI
