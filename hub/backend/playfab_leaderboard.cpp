/*
 * Fetches leaderboards and submits a score through the game backend, but only for a logged-in
 * player. Each call first tests the login and, without one, returns at once without running either
 * callback, so a caller must not wait for an answer then. Otherwise it wraps the caller's
 * callbacks with the two local helpers and hands them to the backend.
 */
#include "hub/backend/playfab_leaderboard.h"

#include "engine/core/log.h"
#include "engine/sdk/services.h"

namespace PlayFabKit {

namespace {

// Wraps the callback because it may be empty, and calling an empty std::function throws.
engine::GameBackend::Done<LeaderboardResult> Forward(std::function<void(const LeaderboardResult&)> done) {
  return [done = std::move(done)](const LeaderboardResult& result) {
    if (done) done(result);
  };
}

// Turns a plain failure callback into the backend's error form; the error itself is not passed on
// to the caller. The prefix is kept as a bare pointer until the answer comes, so it must outlive
// the request, as a string literal does.
ErrorCallback Failure(std::function<void()> failed, const char* prefix = nullptr) {
  return [failed = std::move(failed), prefix](const Error& error) {
    if (prefix) engine::Log::Info(prefix + error.message);
    if (failed) failed();
  };
}

}  // namespace

void PlayfabLeaderboard::GetGlobalLeaderboard(int count, std::function<void(const LeaderboardResult&)> leaderboardResult,
                                              std::function<void()> OnFailedToLoad, const std::string& leaderboardName) {
  if (!IsLoggedIn()) return;
  engine::Services::Backend().GetLeaderboard(leaderboardName, 0, count, Forward(std::move(leaderboardResult)),
                                             Failure(std::move(OnFailedToLoad)));
}

void PlayfabLeaderboard::GetFriendsLeaderboard(int count, std::function<void(const LeaderboardResult&)> leaderboardResult,
                                               std::function<void()> OnFailedToLoad, const std::string& leaderboardName) {
  if (!IsLoggedIn()) return;
  // The prefix is joined directly to the message, so its trailing space matters: the message "no
  // friends" is logged as "567 no friends".
  engine::Services::Backend().GetFriendLeaderboard(leaderboardName, count, Forward(std::move(leaderboardResult)),
                                                   Failure(std::move(OnFailedToLoad), "567 "));
}

void PlayfabLeaderboard::GetLeaderboardAroundPlayer(int count, std::function<void(const LeaderboardResult&)> leaderboardResult,
                                                    std::function<void()> OnFailedToLoad, const std::string& leaderboardName) {
  if (!IsLoggedIn()) return;
  engine::Services::Backend().GetLeaderboardAroundPlayer(leaderboardName, count, Forward(std::move(leaderboardResult)),
                                                         Failure(std::move(OnFailedToLoad)));
}

void PlayfabLeaderboard::SendLeaderboard(int value, std::function<void()> onSucess, std::function<void()> onFailed) {
  if (!IsLoggedIn()) return;
  // The score goes to a server script as an object such as {"value": 7}. Whatever the script
  // returns is ignored: an answer without an error counts as success.
  engine::Services::Backend().ExecuteScript(
      "SendLeaderboard", {{"value", value}},
      [onSucess = std::move(onSucess)](const ScriptResult&) {
        if (onSucess) onSucess();
      },
      Failure(std::move(onFailed)));
}

}  // namespace PlayFabKit
