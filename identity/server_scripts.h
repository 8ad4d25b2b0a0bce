#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "engine/sdk/local_backend.h"

namespace IdentityAndSocial {

// The local backend's server scripts besides "playerLogin": the game results, the spin time,
// the hand counter, the shop and the leaderboard value. Each works on the calling player's own
// records and answers a JSON object.
nlohmann::json UpdateGameResultScript(engine::ScriptContext& context, const nlohmann::json& args);
nlohmann::json SetSpinTimeScript(engine::ScriptContext& context, const nlohmann::json& args);
nlohmann::json HandCountScript(engine::ScriptContext& context, const nlohmann::json& args);
nlohmann::json BuyItemFromShopScript(engine::ScriptContext& context, const nlohmann::json& args);
nlohmann::json SendLeaderboardScript(engine::ScriptContext& context, const nlohmann::json& args);

// A JSON array kept in the player's data, or an empty one when the value is missing or damaged.
nlohmann::json StoredArray(engine::ScriptContext& context, const std::string& key);

// The games the server keeps results for: the account's stored "GamePool" when it has one,
// else the pool the app gives (one entry per catalogued game), asked for at each call.
nlohmann::json GamePoolOf(engine::ScriptContext& context);
void SetDefaultGamePool(std::function<nlohmann::json()> pool);

// Registers "playerLogin" and the scripts above with the local backend.
void RegisterServerScripts();

}  // namespace IdentityAndSocial
