/*
 * Runs the local backend against its database file and checks accounts, player data, currency,
 * leaderboards, scripts and failures. Calls answer in a later frame, so tests go through Ask,
 * which runs frames until the value or the error has come. The backend acts for whoever logged in
 * last, so tests switch players by calling LogIn again. It is made on first use, which lets a test
 * change settings_ or damage the file beforehand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/platform/data_folder.h"
#include "engine/sdk/local_backend.h"
#include "engine/sdk/local_social.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::Harness;

// The answer of one call: the value, or the error.
template <typename T>
struct Answer {
  std::optional<T> value;
  std::optional<BackendError> error;
  // Tests whether an answer is there, not what it says, so a value of false or 0 counts as done.
  bool done() const { return value || error; }
};

class BackendTest : public ::testing::Test {
 protected:
  BackendTest() { settings_.delaySeconds = 0.1f; }

  // Makes a new backend whenever there is none, so resetting backend_ and calling this again acts
  // as a restart over the same file.
  LocalBackend& Backend() {
    if (!backend_) backend_ = std::make_unique<LocalBackend>(settings_);
    return *backend_;
  }

  // Calls `call` with a done and a failed callback and runs frames until one of them ran.
  template <typename T, typename Call>
  Answer<T> Ask(Call call) {
    // Shared with both callbacks, so one that runs after this function has returned still writes
    // to live memory.
    auto answer = std::make_shared<Answer<T>>();
    call([answer](const T& v) { answer->value = v; }, [answer](const BackendError& e) { answer->error = e; });
    EXPECT_FALSE(answer->done()) << "answered inside the call";
    harness_.RunUntil([&] { return answer->done(); }, 2.0f, "backend answer");
    return *answer;
  }
  // For calls whose success carries no value: the empty callback is turned into `true`, so success
  // shows as a value and failure as an error, just as with Ask.
  template <typename Call>
  Answer<bool> AskVoid(Call call) {
    return Ask<bool>([&](auto done, auto failed) { call([done] { done(true); }, failed); });
  }

  // Creates the account if there is none and leaves this player logged in. On failure it marks the
  // test failed and returns an empty login, so the caller goes on.
  BackendLogin LogIn(const std::string& socialUser) {
    auto a = Ask<BackendLogin>([&](auto done, auto failed) {
      Backend().LoginWithSocialToken(LocalSocialNetwork::MakeToken(socialUser), true, done, failed);
    });
    EXPECT_TRUE(a.value) << (a.error ? a.error->message : "");
    return a.value.value_or(BackendLogin{});
  }

  // Leaves `socialUser` logged in, so a test that needs another player must log in again
  // afterwards.
  void SetScore(const std::string& socialUser, const std::string& name, int score) {
    LogIn(socialUser);
    AskVoid([&](auto done, auto failed) { Backend().UpdateDisplayName(name, [done](const std::string&) { done(); }, failed); });
    AskVoid([&](auto done, auto failed) { Backend().UpdateStatistics({{"wins", score}}, done, failed); });
  }

  Harness harness_;
  BackendSettings settings_;
  std::unique_ptr<LocalBackend> backend_;
};

TEST_F(BackendTest, CreatesTheAccountOnFirstLoginOnly) {
  const BackendLogin first = LogIn("alice");
  EXPECT_TRUE(first.newlyCreated);
  EXPECT_FALSE(first.playerId.empty());
  EXPECT_FALSE(first.sessionTicket.empty());
  const BackendLogin again = LogIn("alice");
  EXPECT_FALSE(again.newlyCreated);
  EXPECT_EQ(again.playerId, first.playerId);
  // The player id stays the same across logins, but each login gets a fresh ticket.
  EXPECT_NE(again.sessionTicket, first.sessionTicket);
  EXPECT_NE(LogIn("bob").playerId, first.playerId);
}

TEST_F(BackendTest, RefusesBadTokensAndUnknownAccountsWithoutCreation) {
  // An empty token, one with no parts, one whose last part is too short and one with an empty user
  // are all refused, although creating accounts is allowed.
  for (const std::string token : {"", "garbage", "local.alice.short", "local..0123456789abcdef0123456789abcdef"}) {
    auto a = Ask<BackendLogin>([&](auto done, auto failed) { Backend().LoginWithSocialToken(token, true, done, failed); });
    ASSERT_TRUE(a.error) << token;
    EXPECT_EQ(a.error->call, "LoginWithSocialToken");
  }
  auto a = Ask<BackendLogin>([&](auto done, auto failed) {
    // The token itself is well formed; it fails because carol has no account and creation is off.
    Backend().LoginWithSocialToken(LocalSocialNetwork::MakeToken("carol"), false, done, failed);
  });
  ASSERT_TRUE(a.error);
  // None of the refused logins may leave a player logged in.
  EXPECT_FALSE(Backend().IsLoggedIn());
}

TEST_F(BackendTest, AnswersOnTheMainThreadAfterTheDelay) {
  // Replaces the fixture's 0.1 s, and must come before LogIn makes the backend.
  settings_.delaySeconds = 0.5f;
  LogIn("alice");
  const auto main = std::this_thread::get_id();
  bool done = false;
  bool onMain = false;
  Backend().GetUserData({}, [&](const GameBackend::StringMap&) { done = true; onMain = std::this_thread::get_id() == main; }, nullptr);
  // The delay is 0.5 s: no answer at 0.4 s, an answer at 0.6 s in total.
  harness_.RunFor(0.4f);
  EXPECT_FALSE(done);
  harness_.RunFor(0.2f);
  EXPECT_TRUE(done);
  EXPECT_TRUE(onMain);
}

TEST_F(BackendTest, CallsBeforeLoginFail) {
  auto a = Ask<GameBackend::StringMap>([&](auto done, auto failed) { Backend().GetUserData({}, done, failed); });
  ASSERT_TRUE(a.error);
  EXPECT_EQ(a.error->message, "Not logged in");
}

TEST_F(BackendTest, KeepsUserDataAcrossRestarts) {
  LogIn("alice");
  AskVoid([&](auto done, auto failed) { Backend().UpdateUserData({{"level", "3"}, {"coins", "120"}}, done, failed); });
  // Drops the backend, so the next LogIn has to read the data back from the file.
  backend_.reset();
  LogIn("alice");
  // A key with no stored data is left out of the reply, with no error and no empty value.
  auto some = Ask<GameBackend::StringMap>([&](auto done, auto failed) { Backend().GetUserData({"level", "missing"}, done, failed); });
  ASSERT_TRUE(some.value);
  EXPECT_EQ(*some.value, (GameBackend::StringMap{{"level", "3"}}));
  // An empty key list asks for everything, here "level" and "coins".
  auto all = Ask<GameBackend::StringMap>([&](auto done, auto failed) { Backend().GetUserData({}, done, failed); });
  EXPECT_EQ(all.value->size(), 2u);
  // Another player sees none of it.
  LogIn("bob");
  auto other = Ask<GameBackend::StringMap>([&](auto done, auto failed) { Backend().GetUserData({}, done, failed); });
  EXPECT_TRUE(other.value->empty());
}

TEST_F(BackendTest, KeepsDisplayNameAndAvatar) {
  const auto login = LogIn("alice");
  // Two letters are too few, so the name is refused; the next one also has a character outside
  // ASCII and must come back unchanged.
  auto bad = Ask<std::string>([&](auto done, auto failed) { Backend().UpdateDisplayName("Al", done, failed); });
  EXPECT_TRUE(bad.error);
  auto name = Ask<std::string>([&](auto done, auto failed) { Backend().UpdateDisplayName("Alice ★", done, failed); });
  EXPECT_EQ(name.value, "Alice ★");
  AskVoid([&](auto done, auto failed) { Backend().UpdateAvatarUrl("res://avatars/2.svg", done, failed); });
  auto profile = Ask<PlayerProfile>([&](auto done, auto failed) { Backend().GetPlayerProfile(done, failed); });
  ASSERT_TRUE(profile.value);
  EXPECT_EQ(profile.value->playerId, login.playerId);
  EXPECT_EQ(profile.value->displayName, "Alice ★");
  EXPECT_EQ(profile.value->avatarUrl, "res://avatars/2.svg");
}

TEST_F(BackendTest, AddsAndSubtractsCurrencyWithinTheBalance) {
  LogIn("alice");
  auto add = [&](int amount) { return Ask<int>([&](auto d, auto f) { Backend().AddVirtualCurrency("CO", amount, d, f); }); };
  auto sub = [&](int amount) { return Ask<int>([&](auto d, auto f) { Backend().SubtractVirtualCurrency("CO", amount, d, f); }); };
  // 100 in and 30 out leaves 70. Taking 71, both negative amounts, and adding INT_MAX, which would
  // pass the int range, are each refused.
  EXPECT_EQ(add(100).value, 100);
  EXPECT_EQ(sub(30).value, 70);
  EXPECT_TRUE(sub(71).error) << "overdrawn";
  EXPECT_TRUE(add(-5).error);
  EXPECT_TRUE(sub(-5).error);
  EXPECT_TRUE(add(INT_MAX).error) << "overflow";
  auto all = Ask<GameBackend::IntMap>([&](auto d, auto f) { Backend().GetVirtualCurrencies(d, f); });
  // Still 70, so none of the refused calls touched the balance.
  EXPECT_EQ(*all.value, (GameBackend::IntMap{{"CO", 70}}));
}

TEST_F(BackendTest, RanksLeaderboardsTopAroundThePlayerAndAmongFriends) {
  const char* users[] = {"u1", "u2", "u3", "u4", "u5", "u6"};
  // Sorted, the scores are u2 60, u4 50, u6 40, u3 30, u5 20, u1 10. Positions count from 0, so u3
  // is at 3 and u1 at 5.
  const int scores[] = {10, 60, 30, 50, 20, 40};
  std::vector<std::string> ids;
  for (int i = 0; i < 6; ++i) {
    SetScore(users[i], std::string("Player ") + users[i], scores[i]);
    // SetScore returns no id, so the player logs in once more to get it.
    ids.push_back(LogIn(users[i]).playerId);
  }
  auto values = [](const GameBackend::Entries& e) {
    std::vector<int> v;
    for (const auto& x : e) v.push_back(x.value);
    return v;
  };
  auto top = Ask<GameBackend::Entries>([&](auto d, auto f) { Backend().GetLeaderboard("wins", 0, 3, d, f); });
  EXPECT_EQ(values(*top.value), (std::vector<int>{60, 50, 40}));
  EXPECT_EQ(top.value->front().displayName, "Player u2");
  // Ten entries from position 4 are asked for, but only 20 and 10 are left, so the page is short.
  auto page = Ask<GameBackend::Entries>([&](auto d, auto f) { Backend().GetLeaderboard("wins", 4, 10, d, f); });
  ASSERT_EQ(page.value->size(), 2u);
  EXPECT_EQ(page.value->front().position, 4);

  LogIn("u3");  // 30: fourth place
  // The window of three centres on the player: one above, the player, one below.
  auto around = Ask<GameBackend::Entries>([&](auto d, auto f) { Backend().GetLeaderboardAroundPlayer("wins", 3, d, f); });
  EXPECT_EQ(values(*around.value), (std::vector<int>{40, 30, 20}));
  EXPECT_EQ((*around.value)[1].position, 3);
  LogIn("u1");  // last: the window stays full
  // Nobody ranks below u1, so the window slides up to 30, 20, 10 rather than shrinking to two
  // entries.
  around = Ask<GameBackend::Entries>([&](auto d, auto f) { Backend().GetLeaderboardAroundPlayer("wins", 3, d, f); });
  EXPECT_EQ(values(*around.value), (std::vector<int>{30, 20, 10}));

  // u1 befriends u5 (20) and u2 (60). AddFriend returns its result at once, unlike the calls made
  // through Ask.
  ASSERT_TRUE(Backend().AddFriend(ids[0], ids[4]));
  ASSERT_TRUE(Backend().AddFriend(ids[0], ids[1]));
  auto friends = Ask<GameBackend::Entries>([&](auto d, auto f) { Backend().GetFriendLeaderboard("wins", 10, d, f); });
  EXPECT_EQ(values(*friends.value), (std::vector<int>{60, 20, 10}));
  // The board includes the player and ranks only this group: u1 is at 2 here, though at 5 on the
  // full board.
  EXPECT_EQ(friends.value->back().position, 2);
}

TEST_F(BackendTest, RunsRegisteredScriptsAndRollsBackOnFailure) {
  // The currency and user data change before the script may fail, so there is something to roll
  // back when it does.
  LocalBackend::RegisterScript("grant", [](ScriptContext& ctx, const nlohmann::json& args) {
    ctx.AddCurrency("CO", args.at("amount").get<int>());
    ctx.SetUserData("granted", "yes");
    if (args.value("fail", false)) ctx.Fail("refused by script");
    return nlohmann::json{{"balance", ctx.Currency("CO")}, {"player", ctx.playerId()}};
  });
  const auto login = LogIn("alice");
  auto ok = Ask<nlohmann::json>([&](auto d, auto f) { Backend().ExecuteScript("grant", {{"amount", 5}}, d, f); });
  ASSERT_TRUE(ok.value);
  EXPECT_EQ((*ok.value)["balance"], 5);
  EXPECT_EQ((*ok.value)["player"], login.playerId);

  auto refused = Ask<nlohmann::json>([&](auto d, auto f) { Backend().ExecuteScript("grant", {{"amount", 7}, {"fail", true}}, d, f); });
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->message, "refused by script");
  // A string where the script reads an int makes the JSON library throw; the caller must get that
  // as an ordinary error.
  auto wrongArgs = Ask<nlohmann::json>([&](auto d, auto f) { Backend().ExecuteScript("grant", {{"amount", "many"}}, d, f); });
  ASSERT_TRUE(wrongArgs.error);
  auto missing = Ask<nlohmann::json>([&](auto d, auto f) { Backend().ExecuteScript("nope", {}, d, f); });
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->message, "No server script named nope");

  auto balance = Ask<GameBackend::IntMap>([&](auto d, auto f) { Backend().GetVirtualCurrencies(d, f); });
  // Only the first grant of 5 counts; had the refused script kept its 7, this would be 12.
  EXPECT_EQ((*balance.value)["CO"], 5) << "a failed script left its changes";
  // Scripts are registered for the class, not for one backend, so this one would stay for later
  // tests.
  LocalBackend::UnregisterScript("grant");
}

TEST_F(BackendTest, AnyCallCanBeMadeToFailByName) {
  LogIn("alice");
  using Call = std::function<void(GameBackend&, GameBackend::Failed)>;
  // Each name must match the call it stands beside, as it is both the key in `failures` and the
  // name expected in the error. The done callbacks are null, since none of these calls should
  // succeed.
  const std::vector<std::pair<std::string, Call>> calls = {
      {"LoginWithSocialToken", [](GameBackend& b, auto f) { b.LoginWithSocialToken(LocalSocialNetwork::MakeToken("alice"), true, nullptr, f); }},
      {"GetUserData", [](GameBackend& b, auto f) { b.GetUserData({}, nullptr, f); }},
      {"UpdateUserData", [](GameBackend& b, auto f) { b.UpdateUserData({{"k", "v"}}, nullptr, f); }},
      {"GetPlayerProfile", [](GameBackend& b, auto f) { b.GetPlayerProfile(nullptr, f); }},
      {"UpdateDisplayName", [](GameBackend& b, auto f) { b.UpdateDisplayName("Alice", nullptr, f); }},
      {"UpdateAvatarUrl", [](GameBackend& b, auto f) { b.UpdateAvatarUrl("x", nullptr, f); }},
      {"GetVirtualCurrencies", [](GameBackend& b, auto f) { b.GetVirtualCurrencies(nullptr, f); }},
      {"AddVirtualCurrency", [](GameBackend& b, auto f) { b.AddVirtualCurrency("CO", 1, nullptr, f); }},
      {"SubtractVirtualCurrency", [](GameBackend& b, auto f) { b.SubtractVirtualCurrency("CO", 0, nullptr, f); }},
      {"GetStatistics", [](GameBackend& b, auto f) { b.GetStatistics({}, nullptr, f); }},
      {"UpdateStatistics", [](GameBackend& b, auto f) { b.UpdateStatistics({{"wins", 1}}, nullptr, f); }},
      {"GetLeaderboard", [](GameBackend& b, auto f) { b.GetLeaderboard("wins", 0, 10, nullptr, f); }},
      {"GetLeaderboardAroundPlayer", [](GameBackend& b, auto f) { b.GetLeaderboardAroundPlayer("wins", 10, nullptr, f); }},
      {"GetFriendLeaderboard", [](GameBackend& b, auto f) { b.GetFriendLeaderboard("wins", 10, nullptr, f); }},
      {"ExecuteScript", [](GameBackend& b, auto f) { b.ExecuteScript("none", {}, nullptr, f); }},
  };
  for (const auto& [name, call] : calls) {
    // Assigning a whole new map drops the previous name, so a single call is set to fail in each
    // round.
    Backend().settings().failures = {{name, "Service unavailable"}};
    std::vector<BackendError> errors;
    call(Backend(), [&](const BackendError& e) { errors.push_back(e); });
    // Twice the 0.1 s delay, long enough for the answer; `errors` must then hold exactly one, so
    // neither silence nor a doubled answer passes.
    harness_.RunFor(0.2f);
    ASSERT_EQ(errors.size(), 1u) << name;
    EXPECT_EQ(errors[0].call, name);
    // The set failure comes before the call's own checks: ExecuteScript names a script that is not
    // registered, yet gives this text.
    EXPECT_EQ(errors[0].message, "Service unavailable") << name;
  }
  // With no failure set, the same kind of call succeeds again.
  Backend().settings().failures.clear();
  // This also needs a login, so the failed LoginWithSocialToken in the first round must have left
  // alice logged in.
  auto a = Ask<GameBackend::StringMap>([&](auto d, auto f) { Backend().GetUserData({}, d, f); });
  EXPECT_TRUE(a.value);
}

TEST_F(BackendTest, StartsOverFromADamagedDatabase) {
  // Written before the first Backend() call, so the backend finds 4096 bytes that are no SQLite
  // database when it opens the file.
  ASSERT_TRUE(DataFolder::WriteText(settings_.databaseName, std::string(4096, 'x')));
  LogCapture log;
  // The old file is moved aside under the ".damaged" name and a new database is begun, so alice
  // counts as a new player.
  EXPECT_TRUE(LogIn("alice").newlyCreated);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
  EXPECT_TRUE(DataFolder::Exists(settings_.databaseName + ".damaged"));
}

TEST_F(BackendTest, NeverLogsTokensOrTickets) {
  // Starts before the backend is made, so the lines logged while it opens are searched as well.
  LogCapture log;
  const std::string token = LocalSocialNetwork::MakeToken("alice");
  auto a = Ask<BackendLogin>([&](auto done, auto failed) { Backend().LoginWithSocialToken(token, true, done, failed); });
  ASSERT_TRUE(a.value);
  // Without a single logged line the loop below would pass without checking anything.
  EXPECT_FALSE(log.Lines().empty());
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(a.value->sessionTicket), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace engine
