#pragma once

#include "engine/core/scene.h"

namespace QuorApp {

// The app's front screen: the title, the coin balance and the settings button.
void BuildMainLobby(engine::Scene& scene);

}  // namespace QuorApp
