#pragma once

#include <nlohmann/json.hpp>

#include "engine/sdk/local_backend.h"

namespace IdentityAndSocial {

// The local backend's "playerLogin": the startup record from the account's stored name,
// picture address and user data. It marks the account "Configured" once it has a name and a
// picture address, so later logins skip the set-up.
nlohmann::json PlayerLoginScript(engine::ScriptContext& context, const nlohmann::json& args);
void RegisterPlayerLoginScript();

}  // namespace IdentityAndSocial
