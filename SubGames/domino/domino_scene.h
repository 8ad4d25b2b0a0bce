#pragma once

#include "engine/core/scene.h"

namespace Domino {

// The scene path of domino in the catalogue.
inline constexpr const char* kDominoScenePath = "Scenes/Domino/DominoGame";

// Builds the domino game scene: the aquarium, the table with its chain, the two hands, the
// boneyard panel, the round-end panel and the components that run a round.
void BuildDominoScene(engine::Scene& scene);

}  // namespace Domino
