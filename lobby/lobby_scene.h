#pragma once

#include "engine/core/scene.h"
#include "lobby/lobby_data.h"

namespace QuorLobbyV2 {

// The main lobby scene: header, the lists of game tiles in one vertical scroll view, search,
// footer tabs, rate-us, share and the profile panel.
void BuildLobbyScene(engine::Scene& scene, const LobbySettings& settings);

}  // namespace QuorLobbyV2
