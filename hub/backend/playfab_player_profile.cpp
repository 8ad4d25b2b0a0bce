/*
 * Reads and changes the player's data, name, avatar, counters and statistics by passing requests
 * to the backend and wrapping the callbacks that come with them. Some setters first test login, or
 * login and network, and return silently when the test fails; the others let the backend report
 * the error. Name and avatar changes are announced through static events once the backend has
 * accepted them. Requests the backend does not offer go through AnswerUnsupported, so their errors
 * arrive later like real ones.
 */
#include "hub/backend/playfab_player_profile.h"

#include "engine/core/log.h"
#include "engine/sdk/services.h"
#include "hub/backend/playfab_virtual_currency.h"

namespace PlayFabKit {

namespace {
// Looked up on each call and never stored, so a backend installed later through Services is the
// one used.
engine::GameBackend& Backend() { return engine::Services::Backend(); }
}  // namespace

void PlayfabPlayerProfile::GetPlayerData(std::vector<std::string> _dataKeys,
                                         std::function<void(const UserDataResult&)> _playerDataResult,
                                         ErrorCallback _playerDataResultError) {
  // Both callbacks are moved into the lambdas, which keep them alive until the answer arrives, and
  // are tested there because either may be empty.
  Backend().GetUserData(
      std::move(_dataKeys),
      [done = std::move(_playerDataResult)](const UserDataResult& result) {
        if (done) done(result);
      },
      [failed = std::move(_playerDataResultError)](const Error& error) {
        if (failed) failed(error);
      });
}

void PlayfabPlayerProfile::SetPlayerData(std::map<std::string, std::string> _dataDic, std::function<void()> _playerDataSetSuccess,
                                         ErrorCallback _playerDataSetError) {
  // Our backend keeps one permission for user data: other players may read it.
  Backend().UpdateUserData(
      std::move(_dataDic),
      [done = std::move(_playerDataSetSuccess)] {
        if (done) done();
      },
      [failed = std::move(_playerDataSetError)](const Error& error) {
        // The caller's callback runs before the log line, and the line is written even when no
        // callback was given.
        if (failed) failed(error);
        engine::Log::Info("Failed To Update Player Data");
      });
}

void PlayfabPlayerProfile::SetPlayerGameCount(bool) {}

// Finds the byte where character count + 1 begins and cuts just before it. With two-byte letters
// and a count of 24, the 25th letter begins at byte 48, so 48 bytes are kept. Text with no more
// than count characters comes back whole. Characters here are code points, so a separate combining
// accent counts as one.
std::string PlayfabPlayerProfile::FirstCharacters(std::string_view text, size_t count) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have 10 as their top two bits. In the pair C3 A9, C3 masks to C0
    // and starts a character, while A9 masks to 80 and does not.
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // The counter moves only on starting bytes, since the left side is tested first. It is
    // compared before it is raised, so the match comes at the first character beyond the limit.
    if (startsCharacter && characters++ == count) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

void PlayfabPlayerProfile::SetPlayerName(const std::string& name) {
  if (!IsLoggedIn() || !IsReachable()) return;
  // Listeners get the name from the backend's answer, not the argument, and only after success.
  // With no failure callback, an error raises no event.
  Backend().UpdateDisplayName(FirstCharacters(name, kMaxNameLength),
                              [](const std::string& cut) { OnSetPlayerName.Raise(cut); }, nullptr);
}

void PlayfabPlayerProfile::SetAvatarURL(const std::string& url) {
  if (!IsLoggedIn() || !IsReachable()) return;
  Backend().UpdateAvatarUrl(url, [] { OnSetAvatarURL.Raise(); }, nullptr);
}

void PlayfabPlayerProfile::SetPlayerProfilePicIndexAndLogInActivity(int index) {
  // An index above 25 leaves the earlier value in place: 25 followed by 26 keeps "25".
  if (index <= 25) Index = std::to_string(index);
  // The login activity was marked by an empty contact e-mail update, which our backend does not
  // offer; nothing waited on its answer.
}

void PlayfabPlayerProfile::SetPlayerLikeCount(const std::string&) {
  if (!IsLoggedIn()) return;
  PlayfabVirtualCurrency::AddVirtualCurrency(kLikeCurrency, 1);
}

void PlayfabPlayerProfile::SetPlayerHandCount(int counter) {
  if (!IsLoggedIn()) return;
  // The currency grows by 1 per call whatever the counter is; the counter itself goes only to the
  // script below. The two requests do not wait for each other, so one can fail while the other
  // succeeds.
  PlayfabVirtualCurrency::AddVirtualCurrency(kHandCurrency, 1);
  Backend().ExecuteScript(
      "HandCount", {{"CountHand", counter}},
      [](const ScriptResult& result) { engine::Log::Info("MMMMMM : " + result.dump()); },
      [](const Error& error) { engine::Log::Info("MMMMMM : " + error.message); });
}

// Has no login guard and no callbacks, so success and failure show only in the log.
void PlayfabPlayerProfile::SetSpinTime() {
  Backend().ExecuteScript(
      "SetSpinTime", nlohmann::json::object(),
      [](const ScriptResult& result) { engine::Log::Info("FROM SERVER: " + result.dump()); },
      [](const Error& error) { engine::Log::Info("FROM SERVER :" + error.message); });
}

void PlayfabPlayerProfile::SetLogInActivity() {}

void PlayfabPlayerProfile::GetPlayerReadOnlyData(std::vector<std::string>, std::function<void(const UserDataResult&)>,
                                                 ErrorCallback error) {
  // The result callback is dropped, since only an error can follow.
  AnswerUnsupported("GetUserReadOnlyData", std::move(error));
}

void PlayfabPlayerProfile::GetPlayerProfile(std::function<void(const engine::PlayerProfile&)> result, ErrorCallback failure,
                                            std::string playfabId) {
  // The request carries no id, so the id can be checked only against the profile that comes back.
  // Asking for another player therefore still makes a request and then fails. The failure callback
  // is copied into both lambdas because either path may need it.
  Backend().GetPlayerProfile(
      [result = std::move(result), failure, playfabId](const engine::PlayerProfile& profile) {
        if (!playfabId.empty() && playfabId != profile.playerId) {
          if (failure) failure({"GetPlayerProfile", "The backend reads only the logged-in player's profile"});
          return;
        }
        if (result) result(profile);
      },
      [failure](const Error& error) {
        if (failure) failure(error);
      });
}

void PlayfabPlayerProfile::GetFriend(std::function<void(const FriendsListResult&)>, ErrorCallback _errorAction) {
  AnswerUnsupported("GetFriendsList", [_errorAction = std::move(_errorAction)](const Error& error) {
    if (_errorAction) _errorAction(error);
    engine::Log::Info(error.message);
  });
}

void PlayfabPlayerProfile::AddFriend(const std::string& playfabID) {
  // The id is captured by copy because the lambda runs on a later frame, when the caller's string
  // may be gone.
  AnswerUnsupported("AddFriend", [playfabID](const Error&) { engine::Log::Info("Player id not found: " + playfabID); });
}

void PlayfabPlayerProfile::UpdateStatistics(const std::string& statisticName, int value) {
  Backend().UpdateStatistics(
      {{statisticName, value}}, [] { engine::Log::Info("User statistics updated"); },
      [](const Error& error) { engine::Log::Error(GenerateErrorReport(error)); });
}

bool PlayfabPlayerProfile::IsFriend(const std::string&) { return false; }

// For "a|b@c|d@e" the head is "a|b" and the parts are "a" and "b". Without an "@", find returns
// npos and the whole input is the head.
std::optional<std::vector<std::string>> PlayfabPlayerProfile::StringSplitter(std::string_view _input) {
  if (_input.empty()) return std::nullopt;
  const std::string_view head = _input.substr(0, _input.find('@'));
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = head.find('|', start);
    // The piece is stored before the loop tests for the end, so the last one is kept and empty
    // pieces survive: "x||y" gives "x", "", "y", and "@only" gives one empty string.
    parts.emplace_back(head.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return parts;
}

}  // namespace PlayFabKit
