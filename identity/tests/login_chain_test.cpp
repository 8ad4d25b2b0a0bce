// The login chain driven as a player would: the login panel's buttons, the local social
// network and backend set per test, the probe page on the loopback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/sdk/local_backend.h"
#include "engine/sdk/local_social.h"
#include "hub/backend/playfab_inventory_and_shop.h"
#include "hub/backend/playfab_leaderboard.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/backend/playfab_virtual_currency.h"
#include "identity/server_scripts.h"
#include "identity/tests/identity_fixture.h"

namespace identity_test {
namespace {

using S = QuorKit::GameManagementSystem::StateChangeCommand;
using U = PlayerProfileUpdateType;

// Counts the recorded changes into the lobby state, each comparison adding 0 or 1. Tests expect 1
// throughout, the load made while the fixture starts, so a 2 means a login path loaded the lobby
// again.
int LobbyLoads(app_test::App& app) {
  int n = 0;
  for (const auto& s : app.states) n += s.state == S::IN_LOBBY;
  return n;
}

TEST(LoginChain, TheRunStartsAsAGuestInTheLobbyAndTheGuestButtonLoadsNoSecondLobby) {
  IdentityApp a;
  EXPECT_EQ(LobbyLoads(a.app()), 1);
  EXPECT_TRUE(a.am().HasLobbyLoaded);
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
  EXPECT_FALSE(a.profile().IsProfileReady);

  a.am().ShowLoginPanel();
  a.h().RunFrames(1);
  ASSERT_TRUE(a.h().Tap(kGuestButton));
  a.app().Settle();
  EXPECT_EQ(a.h().Find("LoginCanvas/LoginPanel"), nullptr) << "the guest button hides the panel";
  EXPECT_EQ(LobbyLoads(a.app()), 1);
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
}

TEST(LoginChain, OfflineAnnouncesGuestModeWithoutTheLoadingScreenAndArmsTheWatchdog) {
  IdentityApp a;
  // Set after construction, because the fixture's constructor forces the network on.
  engine::NetworkState::SetOverride(false);
  a.PressLogin();
  a.FinishChain();
  EXPECT_EQ(a.ToastText(), "No Internet Guest mode Enabled!");
  EXPECT_FALSE(a.loadingWasUp);
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
  EXPECT_TRUE(a.am().checkForConnectivity);
  EXPECT_EQ(a.h().Find("LoginCanvas/LoginPanel"), nullptr);
  EXPECT_EQ(LobbyLoads(a.app()), 1);
  // Guest mode is told by the toast alone: no profile update is raised, so listeners keep what
  // they show.
  EXPECT_TRUE(a.events.empty());
}

TEST(LoginChain, ASecondPressDuringAChainIsToldToWaitAndRunsNoSecondChain) {
  IdentityApp a;
  engine::LogCapture log;
  a.PressLogin();
  a.h().RunFrames(2);
  // Guards the test itself. If the chain had already ended, the call below would start a new one
  // instead of being refused.
  ASSERT_TRUE(a.am().engaged);
  // Called directly on the manager, without going through the panel's button.
  a.am().StartAuthentication();
  a.h().RunFor(0.3f);
  EXPECT_EQ(a.ToastText(), "Authentication engaged, please wait!");
  a.FinishChain();
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  // One social sign-in and one backend login in the log show that the refused call reached neither
  // service.
  EXPECT_EQ(log.Count("Social network: signed in as"), 1);
  EXPECT_EQ(log.Count("Backend: player"), 1);
  EXPECT_EQ(a.events, (std::vector<U>{U::ALL, U::PROFILE_PICTURE}));
}

TEST(LoginChain, AFirstLoginSetsTheAccountUpWithTheNameCutTo24AndShowsTheProfile) {
  IdentityApp a;
  a.social().identity.name = "Abcdefghij Klmnopqrst Uvwxyz1234";  // 32 characters
  engine::LogCapture log;
  a.Login();

  ASSERT_TRUE(NewFBLogin::LoginProfileInfo());
  // The cut falls inside the last word: 10 letters, a space, 10 letters, a space and "Uv" make 24.
  EXPECT_EQ(NewFBLogin::LoginProfileInfo()->Name, "Abcdefghij Klmnopqrst Uv");
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  auto& p = a.profile();
  EXPECT_TRUE(p.IsProfileReady);
  EXPECT_EQ(p.DisplayName, "Abcdefghij Klmnopqrst Uv") << "the backend account took the cut name";
  EXPECT_EQ(p.ProfilePictureUrl, "res://avatars/1.svg");
  ASSERT_NE(p.ProfilePicture, nullptr);
  EXPECT_EQ(p.ProfilePicture->size().x, 256);
  EXPECT_FALSE(p.PlayfabId.empty());
  EXPECT_EQ(p.Age, -1);
  EXPECT_TRUE(p.AllGameStats.empty());

  // The order matters as well as the count: the data update comes first, and the picture follows
  // as an update of its own.
  EXPECT_EQ(a.events, (std::vector<U>{U::ALL, U::PROFILE_PICTURE}));
  // The overlay fades in with the last screen change's text, then the chain's texts follow.
  ASSERT_EQ(a.loadingTexts.size(), 3u);
  EXPECT_EQ(a.loadingTexts[1], "Authenticating User...");
  EXPECT_EQ(a.loadingTexts[2], "Loading Game...");
  // The authenticating stage may fill at most the first fifth of the bar. The small margin allows
  // for float rounding.
  EXPECT_LE(a.MaxProgressWhile("Authenticating User..."), 0.2f + 1e-4f);
  EXPECT_GT(a.MaxProgressWhile("Loading Game..."), 0.9f);
  EXPECT_FLOAT_EQ(a.app().loading().m_Slider->value(), 1.0f);
  EXPECT_EQ(LobbyLoads(a.app()), 1) << "the lobby is already loaded";
  EXPECT_FALSE(a.am().engaged);

  const auto token = a.StoredToken();
  ASSERT_TRUE(token && !token->empty());
  // The capture began before the login, so this covers every line the chain logged. Neither the
  // stored token nor the session ticket may appear in the log.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(*token), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(p.SessionTicket), std::string::npos) << line.text;
  }
  EXPECT_TRUE(log.Contains("Player profile is ready"));
}

// A second login of the same account: the backend account is "Configured" after the first,
// so the display-name call (made to fail here) is not made again.
TEST(LoginChain, AConfiguredAccountSkipsTheSetUp) {
  IdentityApp a;
  a.Login();
  // Signing out clears the stored token, so the second login goes through the social network and
  // meets the changed name.
  a.profile().SignOut();
  a.social().identity.name = "Renamed Elsewhere";
  a.backend().failures["UpdateDisplayName"] = "refused";
  // Drops the first login's updates and the empty one raised by signing out, leaving only the
  // second login's to compare.
  a.events.clear();
  a.Login();
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  // The old name shows that the set-up was skipped. Had it run, the refused call would have failed
  // the login.
  EXPECT_EQ(a.profile().DisplayName, "Local Player");
  EXPECT_EQ(a.events, (std::vector<U>{U::ALL, U::PROFILE_PICTURE}));
}

TEST(LoginChain, AnAccountNotYetConfiguredIsSetUpAgain) {
  IdentityApp a;
  a.Login();
  a.profile().SignOut();
  a.social().identity.name = "Renamed Elsewhere";
  bool ran = false;
  Services::Backend().UpdateUserData({{"Configured", "false"}}, [&] { ran = true; }, nullptr);
  // The write is answered on a later frame. Logging in before that could still find the account
  // marked as configured and skip the set-up under test.
  a.h().RunUntil([&] { return ran; }, 2);
  a.Login();
  EXPECT_EQ(a.profile().DisplayName, "Renamed Elsewhere");
}

// One way to break the login. The setter is a plain function pointer, so the lambdas given for it
// cannot capture anything; it works on the app passed in, after construction and before the login.
// PrintTo makes a failing case show its name instead of raw bytes.
struct FailureCase {
  const char* name;
  void (*set)(IdentityApp&);
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class LoginFailure : public ::testing::TestWithParam<FailureCase> {};

// Wherever the chain breaks, the player must end in the same state: a guest, the overlay down, the
// manager free for another attempt and the watchdog armed. No update is raised, so a half-finished
// login never reaches the profile's listeners.
TEST_P(LoginFailure, LeavesAGuestInTheLobbyWithTheFailureToast) {
  IdentityApp a;
  GetParam().set(a);
  a.Login();
  EXPECT_EQ(a.ToastText(), "Could not log in to facebook!");
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
  EXPECT_FALSE(a.profile().IsProfileReady);
  EXPECT_FALSE(a.app().loading().isUp());
  EXPECT_FALSE(a.am().engaged);
  EXPECT_TRUE(a.am().checkForConnectivity);
  EXPECT_TRUE(a.events.empty());
  EXPECT_EQ(LobbyLoads(a.app()), 1);
}

// The causes follow the chain from the social login to the startup script, so a new step that can
// fail belongs here too. The last argument names each test after its case; GoogleTest accepts only
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Causes, LoginFailure,
    ::testing::Values(
        FailureCase{"SocialLoginCancelled", [](IdentityApp& a) { a.social().loginOutcome = engine::SocialLoginOutcome::Cancel; }},
        FailureCase{"SocialLoginFailed", [](IdentityApp& a) { a.social().loginOutcome = engine::SocialLoginOutcome::Fail; }},
        FailureCase{"ProfileQueryFailed", [](IdentityApp& a) { a.social().graphFails = true; }},
        FailureCase{"BackendLoginFailed", [](IdentityApp& a) { a.backend().failures["LoginWithSocialToken"] = "down"; }},
        FailureCase{"AvatarCallFailed", [](IdentityApp& a) { a.backend().failures["UpdateAvatarUrl"] = "down"; }},
        FailureCase{"StartupScriptFailed", [](IdentityApp& a) { a.backend().failures["ExecuteScript"] = "script error"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// An account without a picture address: the picture request fails at once, yet its answer
// still comes on a later frame, after the chain listens, so the loading screen closes.
TEST(LoginChain, AnEmptyPictureAddressStillEndsTheChain) {
  IdentityApp a;
  a.social().identity.pictureUrl = "";
  a.Login();
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  EXPECT_EQ(a.profile().ProfilePicture, nullptr);
  // The picture update is raised even though there is no picture, so listeners must accept a null
  // one.
  EXPECT_EQ(a.events, (std::vector<U>{U::ALL, U::PROFILE_PICTURE}));
  EXPECT_FALSE(a.app().loading().isUp());
}

TEST(LoginChain, SignOutClearsTheTokenAndRaisesOneEmptyUpdate) {
  IdentityApp a;
  a.Login();
  // Without this check the test could pass on a login that had never stored a token.
  ASSERT_TRUE(a.StoredToken());
  a.events.clear();
  a.profile().SignOut();
  EXPECT_FALSE(a.StoredToken());
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
  EXPECT_FALSE(a.profile().IsProfileReady);
  // The name stays after signing out, so IsProfileReady and the login marker, not an empty name,
  // tell whether a player is present.
  EXPECT_EQ(a.profile().DisplayName, "Local Player");
  EXPECT_FALSE(NewFBLogin::LoginProfileInfo());
  EXPECT_FALSE(Services::Social().IsLoggedIn());
  // The update carries no arguments, which the fixture's listener records as NONE.
  EXPECT_EQ(a.events, (std::vector<U>{U::NONE}));
}

// The stored-token road on an account that never got its name: the run has no social profile
// yet, so it is fetched from the kept social login before the set-up.
TEST(LoginChain, AStoredTokenOnAnUnconfiguredAccountFetchesTheSocialProfileFirst) {
  IdentityApp a;
  a.backend().failures["UpdateDisplayName"] = "down";
  a.Login();  // the token is stored, the account made, the set-up failed
  ASSERT_FALSE(AuthenticationManager::IsLoggedIn());
  ASSERT_TRUE(a.StoredToken());
  a.backend().failures.clear();
  // Forgets the social profile held in memory, as a restart would, while the token and the kept
  // social login stay in place.
  NewFBLogin::ResetForNewRun();
  // Started after the first login, whose own sign-in line would otherwise be counted below.
  engine::LogCapture log;
  a.Login();
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  EXPECT_EQ(a.profile().DisplayName, "Local Player");
  EXPECT_EQ(log.Count("Social network: signed in as"), 0) << "no interactive social login";
  EXPECT_EQ(a.events, (std::vector<U>{U::ALL, U::PROFILE_PICTURE}));
}

TEST(LoginChain, AStoredTokenWithoutAnySocialProfileSkipsTheSetUpAndStillLogsIn) {
  IdentityApp a;
  a.backend().failures["UpdateDisplayName"] = "down";
  a.Login();
  a.backend().failures.clear();
  NewFBLogin::ResetForNewRun();
  // The profile can now be neither found in memory nor fetched, which leaves the set-up without a
  // name to send.
  a.social().graphFails = true;
  a.Login();
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  EXPECT_TRUE(a.profile().IsProfileReady);
  // The empty name proves the set-up was skipped: the first login failed at naming the account,
  // and nothing has named it since. The login counts as complete all the same.
  EXPECT_EQ(a.profile().DisplayName, "");
  EXPECT_EQ(a.events, (std::vector<U>{U::ALL, U::PROFILE_PICTURE}));
  EXPECT_FALSE(a.app().loading().isUp());
}

// What a run leaves in the data folder carries the login to the next run.
TEST(LoginChain, AReturningPlayerLogsInWithTheStoredTokenAndSeesTheSameNameAndPicture) {
  // The process id keeps test processes running side by side out of each other's folder.
  const auto kept = std::filesystem::temp_directory_path() / ("quor_identity_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, since copy_file without options
  // fails on an existing target.
  std::filesystem::remove_all(kept);
  {
    // Lives in its own block so that it is destroyed before the second app is built. The files are
    // copied out while it is still alive and its data folder is known to exist.
    IdentityApp first;
    first.social().identity.name = "Returning Rita";
    first.Login();
    std::filesystem::create_directories(kept);
    for (const char* file : {"backend.db", "credentials.json", "social_login.json"})
      std::filesystem::copy_file(first.h().dataDir() / file, kept / file);
  }
  IdentityApp second;
  // Checked before the files are put in place.
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn()) << "every run starts as a guest";
  // Overwriting is allowed because the second app may already have created files of these names
  // while starting.
  for (const char* file : {"backend.db", "credentials.json", "social_login.json"})
    std::filesystem::copy_file(kept / file, second.h().dataDir() / file, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(kept);
  // A different name on the network shows where the displayed one comes from: it has to be the
  // account's stored name.
  second.social().identity.name = "Someone Else";
  engine::LogCapture log;
  second.Login();
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  EXPECT_EQ(second.profile().DisplayName, "Returning Rita");
  EXPECT_EQ(second.profile().ProfilePictureUrl, "res://avatars/1.svg");
  EXPECT_NE(second.profile().ProfilePicture, nullptr);
  EXPECT_EQ(log.Count("Social network: signed in as"), 0);
}

// The startup record carries the account's stored game pool; results and boards use it.
TEST(PlayerProfile, ReadsBoardsOfItsGamePoolAndRefusesOtherGames) {
  IdentityApp a;
  a.Login();
  int answered = 0;
  Services::Backend().UpdateUserData(
      {{"GamePool", R"([{"GameName":"Ludo","GameId":"1","LeaderBoardNames":["Wins"]}])"}, {"Age", "31"}}, [&] { ++answered; }, nullptr);
  // "Wins" is a decoy. A board looked up by its bare name would answer 99, while the right
  // statistic, "Ludo_Wins", answers 7.
  Services::Backend().UpdateStatistics({{"Ludo_Wins", 7}, {"Wins", 99}}, [&] { ++answered; }, nullptr);
  // The two writes are answered separately, so both must be counted before signing out.
  ASSERT_TRUE(a.Pump([&] { return answered == 2; }, 5, "the seeding"));
  // The pool and the age reach the profile with the startup record, so the seeded values show only
  // after a new login.
  a.profile().SignOut();
  a.Login();
  ASSERT_EQ(a.profile().GameConfigPool.size(), 1u);
  EXPECT_EQ(a.profile().Age, 31);

  std::optional<LeaderBoardResult> board;
  // A separate flag is needed because an empty board is itself a possible answer, and waiting on
  // the board alone would hide a failure as a timeout.
  bool boardAnswered = false;
  a.profile().GetLeaderBoard("1", "Wins", LeaderboardType::HALL_OF_FAME, [&](const std::optional<LeaderBoardResult>& r) {
    board = r;
    boardAnswered = true;
  });
  ASSERT_TRUE(a.Pump([&] { return boardAnswered; }, 5, "the board"));
  ASSERT_TRUE(board);
  ASSERT_EQ(board->Entries.size(), 1u);
  EXPECT_EQ(board->Entries[0].value, 7) << "the statistic is the game's name, '_' and the board's";

  engine::LogCapture log;
  // Starts empty, which tells "not answered yet" from "answered false". No frames are run before
  // the check, so the callback has to come from within the call.
  std::optional<bool> reported;
  a.profile().UpdateGameResult("99", GameResultStatus::WIN, [&](bool ok) { reported = ok; });
  EXPECT_EQ(reported, false) << "answered at once, without a backend call";
  EXPECT_TRUE(log.Contains("Game Id 99 does not exist is allowed game pool"));
  // Starts true so that only an answer without a board can turn it false; a callback that never
  // came would fail the check.
  bool unknownBoard = true;
  a.profile().GetLeaderBoard("1", "Losses", LeaderboardType::GLOBAL, [&](const auto& r) { unknownBoard = r.has_value(); });
  EXPECT_FALSE(unknownBoard);
}

TEST(LoginChain, TheGameStandsStillWhileTheSocialLoginScreenCoversIt) {
  IdentityApp a;
  a.PressLogin();
  // Pump measures its limit on the steady clock, so it can still time out while game time stands
  // still.
  ASSERT_TRUE(a.Pump([] { return engine::Time::timeScale == 0; }, 5, "the social login screen"));
  a.FinishChain();
  // Game time has to run again once the chain is over, or everything that moves by it would stay
  // frozen.
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
}

// A stored token the backend refuses and a damaged kept social login: the restore answers an
// error, and the interactive login still signs the player in.
TEST(LoginChain, ADamagedKeptSocialLoginIsLoggedAsAnErrorAndThePlayerSignsInAnyway) {
  IdentityApp a;
  // Both records are planted before the login, so the chain meets them in turn: first the stored
  // token, then the kept social login, whose token is a number where text is expected.
  ASSERT_TRUE(engine::CredentialStore::Write(NewPlayFabLogin::kTokenKey, "not-a-token"));
  ASSERT_TRUE(engine::DataFolder::WriteText(engine::LocalSocialNetwork::kLoginFile, "{\"token\": 5}"));
  engine::LogCapture log;
  a.Login();
  EXPECT_TRUE(log.Contains("Error: The kept login is damaged"));
  // The restore can end in an error or in a plain failure, each with its own log line. Damaged
  // data must take the first way.
  EXPECT_FALSE(log.Contains("Failure: Access Token could not be retrieved"));
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
}

TEST(LoginChain, AFailingStartupScriptLogsItsOwnErrorAndLeavesAGuest) {
  IdentityApp a;
  // Replaces the startup script for the whole process, not just for this app.
  engine::LocalBackend::RegisterScript(NewPlayFabLogin::kStartupScript, [](engine::ScriptContext& context, const nlohmann::json&) {
    context.Fail("No startup record for this player");
    return nlohmann::json();
  });
  engine::LogCapture log;
  a.Login();
  // Puts the real scripts back before anything is checked, so that later tests in the same process
  // log in normally.
  RegisterServerScripts();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ScriptError\nNo startup record for this player"));
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
  EXPECT_FALSE(a.profile().IsProfileReady);
}

TEST(SocialEvents, TheTutorialEventGoesOutWithItsFixedParameters) {
  IdentityApp a;
  // None of the three arguments may show up in the event: the name and the parameters checked
  // below are fixed.
  NewFBLogin::LogEvent("other", "ignored", "0");
  auto& social = static_cast<engine::LocalSocialNetwork&>(Services::Social());
  // The event arrives on a later frame, and reading the first element before then would be out of
  // range.
  ASSERT_TRUE(a.Pump([&] { return !social.appEvents().empty(); }, 5, "the app event"));
  EXPECT_EQ(social.appEvents()[0].name, "fb_mobile_tutorial_completion");
  EXPECT_EQ(social.appEvents()[0].parameters,
            (std::map<std::string, std::string>{{"fb_content_id", "tutorial_step_1"},
                                                {"fb_description", "First step in the tutorial, clicking the first button!"},
                                                {"fb_success", "1"}}));
}

// The local server's scripts answer the calls of the profile and the backend wrappers.
TEST(ServerScripts, GameResultsSpinTimeHandsShopAndLeaderboardReachTheAccount) {
  IdentityApp a;
  a.Login();
  ASSERT_EQ(a.profile().GameConfigPool.size(), a.app().gm().AllGames()->size()) << "one entry per catalogued game";
  EXPECT_EQ(a.profile().GameConfigPool[0].GameId, "full");

  std::vector<bool> reported;
  // The results are sent one at a time, each waiting for the answer to the one before. Two wins in
  // the list show that a stored record is counted up rather than replaced.
  for (auto status : {GameResultStatus::WIN, GameResultStatus::WIN, GameResultStatus::LOSE, GameResultStatus::DRAW}) {
    a.profile().UpdateGameResult("full", status, [&](bool ok) { reported.push_back(ok); });
    // Taken after the call, so the wait relies on the answer coming on a later frame and not from
    // within the call.
    const size_t before = reported.size();
    ASSERT_TRUE(a.Pump([&] { return reported.size() > before; }, 5, "a result"));
  }
  EXPECT_EQ(reported, (std::vector<bool>{true, true, true, true}));
  ASSERT_EQ(a.profile().AllGameStats.size(), 1u);
  // Refers into the profile's list, so it must not be used once the login further down has filled
  // that list anew.
  const GameStat& stat = a.profile().AllGameStats[0];
  EXPECT_EQ(stat.GameName, "full");
  EXPECT_EQ(stat.WinCount, 2);
  EXPECT_EQ(stat.LoseCount, 1);
  EXPECT_EQ(stat.DrawCount, 1);

  // The counts are the account's: the next login's startup record carries them.
  a.profile().SignOut();
  a.Login();
  ASSERT_EQ(a.profile().AllGameStats.size(), 1u);
  EXPECT_EQ(a.profile().AllGameStats[0].WinCount, 2);

  engine::LogCapture log;
  PlayFabKit::PlayfabPlayerProfile::SetSpinTime();
  PlayFabKit::PlayfabPlayerProfile::SetPlayerHandCount(7);
  PlayFabKit::PlayfabLeaderboard::SendLeaderboard(420);
  int bought = 0;
  // Gives the player the money for the purchases. The wait below includes its confirmation,
  // because a purchase that ran earlier could find too small a balance.
  PlayFabKit::PlayfabVirtualCurrency::AddVirtualCurrency("GD", 100);
  ASSERT_TRUE(a.Pump([&] { return log.Contains("FROM SERVER: {\"SpinTime\":") && log.Contains("MMMMMM : ") &&
                                  log.Contains("Virtual Currency Added"); },
                     5, "the scripts' answers"));
  // The order of the two purchases matters: the first takes 60 of the 100, and the second then
  // asks 60 of the remaining 40 and is refused.
  PlayFabKit::PlayfabInventoryAndShop::BuyItemFromShop("dice_gold", 60, [&] { ++bought; });
  PlayFabKit::PlayfabInventoryAndShop::BuyItemFromShop("dice_ruby", 60, [&] { ++bought; });
  ASSERT_TRUE(a.Pump([&] { return log.Contains(" Buying Item Done") && log.Contains("Not enough GD for dice_ruby"); }, 5,
                     "the purchases"));
  EXPECT_EQ(bought, 1) << "the second price is more than the 40 left";
  // With no earlier hand count the stored best becomes max(7, 0) = 7, so both fields agree.
  EXPECT_TRUE(log.Contains("MMMMMM : {\"CountHand\":7,\"HandCount\":7}"));

  std::optional<int> onBoard;
  Services::Backend().GetStatistics({"TotalCurrencyBased_Global"}, [&](const engine::GameBackend::IntMap& m) {
    // -1 stands for an answer without the statistic, which then fails the comparison instead of
    // timing out.
    onBoard = m.count("TotalCurrencyBased_Global") ? m.at("TotalCurrencyBased_Global") : -1;
  }, nullptr);
  ASSERT_TRUE(a.Pump([&] { return onBoard.has_value(); }, 5, "the statistic"));
  EXPECT_EQ(*onBoard, 420);
}

// The watchdog counts windows of seven probes and logs out when at most two succeeded.
void RunWindow(IdentityApp& a, const std::vector<bool>& pattern) {
  // Plays one whole window with a chosen result for each probe. The pattern needs seven entries,
  // since it is indexed from 0 to 6. The call returns in the frame that sees the window close, so
  // the caller can check the outcome at once.
  auto& am = a.am();
  engine::NetworkState::SetOverride(true);
  // First lets the current window run out with the network on. Waiting for 6 and then 0 finds a
  // true boundary; a counter that merely reads 0 could also belong to a watchdog that has not
  // started.
  a.Pump([&] { return am.tryCounter == 6; }, 10, "a window's sixth probe");
  a.Pump([&] { return am.tryCounter == 0; }, 10, "the window's end");
  int before = 0;
  a.Pump(
      [&] {
        // The window is over when the counter drops from 6 back to 0. A 0 seen at the start does
        // not count, because before is still 0 then.
        const bool closed = before == 6 && am.tryCounter == 0;
        before = am.tryCounter;
        // The counter holds the number of probes already made, which is also the index of the next
        // one: at 2, pattern[2] decides the third probe. It is set again every frame so that it is
        // in place before that probe goes out.
        engine::NetworkState::SetOverride(pattern[std::min(before, 6)]);
        return closed;
      },
      10, "the window of seven probes");
}

TEST(Watchdog, TwoSuccessesInAWindowOfSevenLogThePlayerOut) {
  IdentityApp a;
  a.Login();
  ASSERT_TRUE(AuthenticationManager::IsLoggedIn());
  // Two successes are the most that still log the player out, so this is the upper edge of the
  // rule.
  RunWindow(a, {true, true, false, false, false, false, false});
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
  // This is a lighter step than SignOut: the profile and the stored token both stay.
  EXPECT_TRUE(a.profile().IsProfileReady) << "only the marker is stored";
  EXPECT_TRUE(a.StoredToken());
}

TEST(Watchdog, ThreeSuccessesInAWindowOfSevenKeepThePlayer) {
  IdentityApp a;
  a.Login();
  // One success more than the limit. They are spread between failures to show that the total
  // counts, not an unbroken run.
  RunWindow(a, {false, true, false, true, false, true, false});
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
}

TEST(Watchdog, RestsUntilTheFirstAttemptAndWhileAChainRuns) {
  IdentityApp a;
  a.h().RunFor(1);
  // A guest who has never tried to log in causes no probes at all.
  EXPECT_EQ(a.probes, 0);
  a.PressLogin();
  // The overlay comes up only after the chain's own probe has succeeded, so from here on any
  // further probe would be the watchdog's.
  a.Pump([&] { return a.app().loading().isUp(); }, 10, "the chain past its probe");
  a.h().RunFor(0.3f);
  EXPECT_EQ(a.probes, 1) << "the chain's own probe only";
  EXPECT_FALSE(a.am().checkForConnectivity);
  a.FinishChain();
  EXPECT_TRUE(a.am().checkForConnectivity);
  const int before = a.probes;
  // At least three more probes must arrive, which shows that the watchdog keeps going and did not
  // fire just once.
  a.Pump([&] { return a.probes > before + 2; }, 10, "the watchdog's probes");
}

}  // namespace
}  // namespace identity_test
