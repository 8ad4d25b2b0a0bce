#pragma once

#include "engine/core/scene.h"

namespace Ludo {

// The scene path of rush ludo, ludo's second game scene in the catalogue.
inline constexpr const char* kRushLudoScenePath = "Scenes/Ludo/RushLudo";

// Builds the rush ludo scene: the menu, the waiting screen, the drawn ring with its beads, the
// four seats, the clock and score board, the emoji chat, the colour picker and the game-over list.
void BuildRushLudoScene(engine::Scene& scene);

}  // namespace Ludo
