#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hub/game_management/game.h"

namespace QuorKit::GameManagementSystem {

// Builds the app template from its authored JSON: lobbies by name, games with their fields under
// the record's field names ("m_Id", "m_GameScenes", ...), and references to lobbies by name.
// Text that is not such a catalogue is reported in `error` and gives nothing.
std::shared_ptr<const AppTemplate> ParseAppTemplate(std::string_view json, std::string* error = nullptr);

// The app's own catalogue, "Catalogue/app_template" in the built-in resources; null (logged) when
// it is missing, damaged, or gives no main lobby to open.
std::shared_ptr<const AppTemplate> LoadAppTemplate(std::string_view resourcePath = "Catalogue/app_template");

}  // namespace QuorKit::GameManagementSystem
