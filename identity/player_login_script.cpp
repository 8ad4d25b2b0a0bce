/*
 * Answers the startup script on the local backend from the account's stored values, with defaults
 * for missing user data, and registers it under the name the login calls.
 */
#include "identity/player_login_script.h"

#include <charconv>
#include <optional>
#include <string>

#include "identity/new_playfab_login.h"
#include "identity/server_scripts.h"

namespace IdentityAndSocial {

namespace {

// The whole text must be a number that fits: "12" gives 12, while "12a", empty text or an overflow
// gives none, so the caller's default applies.
std::optional<int> IntOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

}  // namespace

nlohmann::json PlayerLoginScript(engine::ScriptContext& context, const nlohmann::json&) {
  const engine::PlayerProfile profile = context.Profile();
  // A missing mark differs from "true" just as another text does, so both are overwritten, while a
  // marked account is not written again.
  if (!profile.displayName.empty() && !profile.avatarUrl.empty() &&
      context.UserData(NewPlayFabLogin::kConfiguredKey) != std::optional<std::string>("true")) {
    context.SetUserData(NewPlayFabLogin::kConfiguredKey, "true");
  }
  return {
      {"DisplayName", profile.displayName},
      {"AvatarUrl", profile.avatarUrl},
      {"CountryCode", context.UserData("CountryCode").value_or("")},
      {"XP", context.Currency("XP")},
      {"Sex", IntOf(context.UserData("Sex")).value_or(2)},
      {"Age", IntOf(context.UserData("Age")).value_or(-1)},
      {"GameStats", StoredArray(context, "GameStats")},
      {"GamePool", GamePoolOf(context)},
  };
}

void RegisterPlayerLoginScript() { engine::LocalBackend::RegisterScript(NewPlayFabLogin::kStartupScript, PlayerLoginScript); }

}  // namespace IdentityAndSocial
