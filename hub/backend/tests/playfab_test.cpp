/*
 * Tests the backend wrappers against a local backend that counts requests and can be told to fail.
 * The fixture installs that backend with a short answer delay, and the tests make a call, let
 * simulated time run with Settle and then check callbacks, logs, balances and request counts. Most
 * of them call LogIn first, which also resets the counts, so a later total of zero means that the
 * wrappers sent none of the counted requests. Network state, events and scripts are static and
 * shared between tests, so they are set or cleared around each use.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/engine.h"
#include "engine/net/network_state.h"
#include "engine/sdk/local_backend.h"
#include "engine/sdk/local_social.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"
#include "hub/backend/playfab_handler.h"
#include "hub/backend/playfab_inventory_and_shop.h"
#include "hub/backend/playfab_leaderboard.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/backend/playfab_virtual_currency.h"
#include "hub/coins/coin_database.h"

namespace PlayFabKit {
namespace {

using engine::BackendError;
using engine::LocalBackend;

// The local backend, counting every request that reaches it.
class CountingBackend : public LocalBackend {
 public:
  using LocalBackend::LocalBackend;
  // Keyed by method name. Reading a missing key with [] adds it with 0, which does not change the
  // total.
  std::map<std::string, int> calls;
  int total() const {
    int n = 0;
    for (const auto& [name, count] : calls) n += count;
    return n;
  }

  // This override and those below count first and then pass the request on unchanged, so a request
  // that goes on to fail is counted too.
  void GetUserData(std::vector<std::string> k, Done<StringMap> d, Failed f) override {
    ++calls["GetUserData"];
    LocalBackend::GetUserData(std::move(k), std::move(d), std::move(f));
  }
  void UpdateUserData(StringMap v, Done<> d, Failed f) override {
    ++calls["UpdateUserData"];
    LocalBackend::UpdateUserData(std::move(v), std::move(d), std::move(f));
  }
  void UpdateDisplayName(std::string n, Done<std::string> d, Failed f) override {
    ++calls["UpdateDisplayName"];
    LocalBackend::UpdateDisplayName(std::move(n), std::move(d), std::move(f));
  }
  void UpdateAvatarUrl(std::string u, Done<> d, Failed f) override {
    ++calls["UpdateAvatarUrl"];
    LocalBackend::UpdateAvatarUrl(std::move(u), std::move(d), std::move(f));
  }
  void GetVirtualCurrencies(Done<IntMap> d, Failed f) override {
    ++calls["GetVirtualCurrencies"];
    LocalBackend::GetVirtualCurrencies(std::move(d), std::move(f));
  }
  void AddVirtualCurrency(std::string c, int a, Done<int> d, Failed f) override {
    ++calls["AddVirtualCurrency"];
    LocalBackend::AddVirtualCurrency(std::move(c), a, std::move(d), std::move(f));
  }
  void SubtractVirtualCurrency(std::string c, int a, Done<int> d, Failed f) override {
    ++calls["SubtractVirtualCurrency"];
    LocalBackend::SubtractVirtualCurrency(std::move(c), a, std::move(d), std::move(f));
  }
  void UpdateStatistics(IntMap v, Done<> d, Failed f) override {
    ++calls["UpdateStatistics"];
    LocalBackend::UpdateStatistics(std::move(v), std::move(d), std::move(f));
  }
  void GetLeaderboard(std::string s, int p, int m, Done<Entries> d, Failed f) override {
    ++calls["GetLeaderboard"];
    LocalBackend::GetLeaderboard(std::move(s), p, m, std::move(d), std::move(f));
  }
  void GetFriendLeaderboard(std::string s, int m, Done<Entries> d, Failed f) override {
    ++calls["GetFriendLeaderboard"];
    LocalBackend::GetFriendLeaderboard(std::move(s), m, std::move(d), std::move(f));
  }
  void ExecuteScript(std::string n, nlohmann::json a, Done<nlohmann::json> d, Failed f) override {
    // Scripts are counted by name, as in "ExecuteScript:HandCount", while a forced failure uses
    // plain "ExecuteScript" and hits whichever script is run. The key must be built before the
    // name is moved away on the next line.
    ++calls["ExecuteScript:" + n];
    LocalBackend::ExecuteScript(std::move(n), std::move(a), std::move(d), std::move(f));
  }
};

// What a call answered, if anything.
struct Outcome {
  // With no successes and no error the call has not answered, which a single flag could not tell
  // apart from a failure.
  int successes = 0;
  std::optional<BackendError> error;
};

// Holds the harness and a counting backend for one test. The backend belongs to Services, and the
// fixture keeps only a plain pointer to reach its counts and settings, so a test must not install
// another backend and go on using that pointer.
class PlayfabTest : public ::testing::Test {
 protected:
  PlayfabTest() {
    engine::BackendSettings settings;
    // Not zero, so answers arrive after the call has returned; Settle runs for 0.3 seconds, six
    // times this delay.
    settings.delaySeconds = 0.05f;
    auto backend = std::make_unique<CountingBackend>(settings);
    // Taken before the move, which leaves the unique_ptr null.
    backend_ = backend.get();
    engine::Services::SetBackend(std::move(backend));
    // Makes the device count as online, so the reachability guards pass unless a test turns this
    // off.
    engine::NetworkState::SetOverride(true);
  }
  ~PlayfabTest() override {
    // These members are static and outlive the test, while the subscribed lambdas refer to its
    // local variables. Left in place, they would run in a later test on variables that no longer
    // exist.
    PlayfabPlayerProfile::OnSetPlayerName.Clear();
    PlayfabPlayerProfile::OnSetAvatarURL.Clear();
    PlayfabPlayerProfile::Index.clear();
  }

  void LogIn(const std::string& user = "alice") {
    bool done = false;
    backend_->LoginWithSocialToken(engine::LocalSocialNetwork::MakeToken(user), true, [&](const engine::BackendLogin&) { done = true; },
                                   [&](const BackendError& e) { FAIL() << e.message; });
    h_.RunUntil([&] { return done; }, 2, "login");
    // Drops whatever was counted up to here, so that a test sees only its own requests.
    backend_->calls.clear();
  }
  void Fail(const std::string& call, const std::string& message = "backend down") {
    // The key is the backend's method name, not the wrapper's. The failure stays set until the map
    // is cleared.
    backend_->settings().failures[call] = message;
  }
  // Long enough for any answer of the local backend.
  void Settle() { h_.RunFor(0.3f); }

  // Gives 0 for a currency the backend does not list and -1 when no answer came, so the two can be
  // told apart. It makes two balance requests, which matters to a test that counts requests
  // afterwards.
  int Balance(const std::string& code) {
    std::optional<int> balance;
    // Called without callbacks to show that the wrapper copes with none; the value itself comes
    // from the direct request below, which can read codes other than coins and XP.
    PlayfabVirtualCurrency::GetAllVirtualCurrency();
    backend_->GetVirtualCurrencies([&](const auto& b) { balance = b.count(code) ? b.at(code) : 0; }, nullptr);
    h_.RunUntil([&] { return balance.has_value(); }, 2, "balance");
    return balance.value_or(-1);
  }

  // Members are built before the constructor body runs, so the harness exists by the time the
  // backend is installed.
  engine::testing::Harness h_;
  CountingBackend* backend_ = nullptr;
};

TEST_F(PlayfabTest, AbsentUserDataKeyReadsAsMissingUntilWritten) {
  LogIn();
  std::optional<UserDataResult> first;
  PlayfabPlayerProfile::GetPlayerData({"SignUPRewardGiven"}, [&](const UserDataResult& r) { first = r; });
  Settle();
  ASSERT_TRUE(first);
  // The key is left out of the answer, not returned with an empty value, so callers must look for
  // it before reading it.
  EXPECT_FALSE(first->count("SignUPRewardGiven"));

  int written = 0;
  PlayfabPlayerProfile::SetPlayerData({{"SignUPRewardGiven", "1"}}, [&] { ++written; });
  Settle();
  EXPECT_EQ(written, 1);

  std::optional<UserDataResult> second;
  // Reads the value back through a new request, so the check covers what the backend stored and
  // not just the success callback.
  PlayfabPlayerProfile::GetPlayerData({"SignUPRewardGiven"}, [&](const UserDataResult& r) { second = r; });
  Settle();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->at("SignUPRewardGiven"), "1");
}

// There is no LogIn here on purpose. The error names the backend's own call, which shows that it
// came from the backend and not from a guard in the wrapper.
TEST_F(PlayfabTest, UnguardedReadPassesTheMissingLoginToItsCaller) {
  Outcome out;
  PlayfabPlayerProfile::GetPlayerData({"SignUPRewardGiven"}, [&](const UserDataResult&) { ++out.successes; },
                                      [&](const Error& e) { out.error = e; });
  Settle();
  EXPECT_EQ(out.successes, 0);
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->call, "GetUserData");
}

// Every forwarding wrapper hands a backend error to its error callback, and only there.
TEST_F(PlayfabTest, BackendErrorsReachOnlyTheErrorCallback) {
  // One row of the table: the backend method to break, the wrapper that depends on it and the log
  // line expected from that wrapper. GetVirtualCurrencies appears twice because two wrappers rest
  // on it.
  struct Case {
    const char* failingCall;
    std::function<void(Outcome&)> call;
    const char* logLine;  // written after the error callback, or null
  };
  const Case cases[] = {
      {"GetUserData",
       [](Outcome& o) {
         PlayfabPlayerProfile::GetPlayerData({"a"}, [&o](const UserDataResult&) { ++o.successes; }, [&o](const Error& e) { o.error = e; });
       },
       nullptr},
      {"UpdateUserData",
       [](Outcome& o) {
         PlayfabPlayerProfile::SetPlayerData({{"a", "1"}}, [&o] { ++o.successes; }, [&o](const Error& e) { o.error = e; });
       },
       "Failed To Update Player Data"},
      {"GetVirtualCurrencies",
       [](Outcome& o) {
         PlayfabVirtualCurrency::GetAllVirtualCurrency([&o](int) { ++o.successes; }, nullptr, [&o](const Error& e) { o.error = e; });
       },
       "backend down"},
      {"AddVirtualCurrency",
       [](Outcome& o) {
         PlayfabVirtualCurrency::AddVirtualCurrency("GD", 5, [&o](int) { ++o.successes; }, [&o](const Error& e) { o.error = e; });
       },
       nullptr},
      {"SubtractVirtualCurrency",
       [](Outcome& o) {
         PlayfabVirtualCurrency::SubstractVirtualCurrency("GD", 0, [&o](int) { ++o.successes; }, [&o](const Error& e) { o.error = e; });
       },
       nullptr},
      {"GetVirtualCurrencies",
       [](Outcome& o) {
         PlayfabInventoryAndShop::GetAllInventoryItem([&o](const InventoryResult&) { ++o.successes; },
                                                      [&o](const Error& e) { o.error = e; });
       },
       nullptr},
      {"GetPlayerProfile",
       [](Outcome& o) {
         PlayfabPlayerProfile::GetPlayerProfile([&o](const engine::PlayerProfile&) { ++o.successes; },
                                                [&o](const Error& e) { o.error = e; });
       },
       nullptr},
  };
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failingCall);
    // Clears the failure of the row before, so that just one method is broken at a time.
    backend_->settings().failures.clear();
    Fail(c.failingCall);
    // A new capture for each row keeps a line logged by an earlier row from satisfying this one.
    engine::LogCapture log;
    // The callbacks hold a reference to this local, so Settle must run before the loop body ends.
    Outcome out;
    c.call(out);
    // The error must not arrive inside the call, so that callers can finish their own setup before
    // a callback runs.
    EXPECT_FALSE(out.error) << "answered inside the call";
    Settle();
    EXPECT_EQ(out.successes, 0);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->message, "backend down");
    if (c.logLine) {
      EXPECT_TRUE(log.Contains(c.logLine));
    }
  }
}

TEST_F(PlayfabTest, LeaderboardFailuresRunTheFailureCallback) {
  LogIn();
  Fail("GetLeaderboard");
  Fail("GetFriendLeaderboard", "no friends");
  // SendLeaderboard runs a server script, so this is the method that has to fail for it.
  Fail("ExecuteScript");
  engine::LogCapture log;
  int failures = 0, results = 0;
  auto onResult = [&](const LeaderboardResult&) { ++results; };
  PlayfabLeaderboard::GetGlobalLeaderboard(10, onResult, [&] { ++failures; });
  PlayfabLeaderboard::GetFriendsLeaderboard(10, onResult, [&] { ++failures; });
  PlayfabLeaderboard::SendLeaderboard(7, [&] { ++results; }, [&] { ++failures; });
  Settle();
  EXPECT_EQ(results, 0);
  // One failure from each of the three calls; a callback that ran twice or not at all would change
  // the sum.
  EXPECT_EQ(failures, 3);
  // The friends read is the one that logs its error, with its prefix in front of the message.
  EXPECT_TRUE(log.Contains("567 no friends"));
}

TEST_F(PlayfabTest, LeaderboardsReadTheStatisticBoard) {
  LogIn();
  PlayfabPlayerProfile::SetPlayerName("Alice");
  // This is the default board name of the reads below, which pass none, so they find the value
  // written here.
  PlayfabPlayerProfile::UpdateStatistics("TotalCurrencyBased_Global", 420);
  // Lets the name and the score be stored before the boards are read.
  Settle();
  std::optional<LeaderboardResult> global, friends;
  PlayfabLeaderboard::GetGlobalLeaderboard(5, [&](const LeaderboardResult& r) { global = r; });
  PlayfabLeaderboard::GetFriendsLeaderboard(5, [&](const LeaderboardResult& r) { friends = r; });
  Settle();
  ASSERT_TRUE(global && friends);
  // Must stop the test on failure, since the next lines index the first entry.
  ASSERT_EQ(global->size(), 1u);
  EXPECT_EQ((*global)[0].value, 420);
  EXPECT_EQ((*global)[0].displayName, "Alice");
  EXPECT_EQ(friends->size(), 1u);
}

// Covers both guards in turn: first no login, then a login without network. A failed guard must be
// silent, so neither the result nor the error callbacks may run.
TEST_F(PlayfabTest, GuardedWrappersMakeNoRequestWithoutLoginOrNetwork) {
  int answered = 0;
  auto run = [&] {
    PlayfabPlayerProfile::SetPlayerName("Someone");
    PlayfabPlayerProfile::SetAvatarURL("res://a.png");
    PlayfabPlayerProfile::SetPlayerLikeCount("x");
    PlayfabPlayerProfile::SetPlayerHandCount(3);
    PlayfabInventoryAndShop::GetAllInventoryItem([&](const InventoryResult&) { ++answered; }, [&](const Error&) { ++answered; });
    PlayfabInventoryAndShop::GetStoreItems([&](const StoreItemsResult&) { ++answered; }, [&](const Error&) { ++answered; });
    PlayfabInventoryAndShop::BuyItemFromShop("sword", 10, [&] { ++answered; });
    PlayfabLeaderboard::GetGlobalLeaderboard(5, [&](const LeaderboardResult&) { ++answered; }, [&] { ++answered; });
    PlayfabLeaderboard::GetFriendsLeaderboard(5, [&](const LeaderboardResult&) { ++answered; }, [&] { ++answered; });
    PlayfabLeaderboard::GetLeaderboardAroundPlayer(5, [&](const LeaderboardResult&) { ++answered; }, [&] { ++answered; });
    PlayfabLeaderboard::SendLeaderboard(5, [&] { ++answered; }, [&] { ++answered; });
    // Gives a late answer time to show up; without it the zero counts would be checked too early.
    Settle();
  };
  run();
  EXPECT_EQ(backend_->total(), 0) << "not logged in";

  // Logging in needs the backend, so the network is switched off only afterwards. Just the name
  // and avatar setters are run again, as these test the network as well as the login.
  LogIn();
  engine::NetworkState::SetOverride(false);
  PlayfabPlayerProfile::SetPlayerName("Someone");
  PlayfabPlayerProfile::SetAvatarURL("res://a.png");
  Settle();
  EXPECT_EQ(backend_->total(), 0) << "logged in but unreachable";
  // Checked once at the end, which covers the callbacks of the first phase too.
  EXPECT_EQ(answered, 0);
}

TEST_F(PlayfabTest, PlayerNameIsCutToTwentyFourCharactersAndAnnounced) {
  LogIn();
  std::vector<std::string> announced;
  PlayfabPlayerProfile::OnSetPlayerName.Subscribe([&](const std::string& n) { announced.push_back(n); });
  // Thirty characters, 26 letters and 4 digits; the first 24 end at X.
  PlayfabPlayerProfile::SetPlayerName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  Settle();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], "ABCDEFGHIJKLMNOPQRSTUVWX");
  std::optional<engine::PlayerProfile> profile;
  // Reads the profile back to show that the cut name was stored as well as announced.
  PlayfabPlayerProfile::GetPlayerProfile([&](const engine::PlayerProfile& p) { profile = p; });
  Settle();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->displayName, "ABCDEFGHIJKLMNOPQRSTUVWX");

  // Characters, not bytes: a name of two-byte letters keeps 24 whole letters.
  std::string wide;
  // Each letter is the two bytes C3 A9, so 30 letters take 60 bytes and the first 24 take 48. A
  // cut at 24 bytes would keep only 12 letters.
  for (int i = 0; i < 30; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(PlayfabPlayerProfile::FirstCharacters(wide, 24), wide.substr(0, 48));
  EXPECT_EQ(PlayfabPlayerProfile::FirstCharacters("short", 24), "short");
}

TEST_F(PlayfabTest, AvatarAddressUpdateIsAnnounced) {
  LogIn();
  int announced = 0;
  // The event carries no value, so the test can only count how often it is raised.
  PlayfabPlayerProfile::OnSetAvatarURL.Subscribe([&] { ++announced; });
  PlayfabPlayerProfile::SetAvatarURL("res://avatars/3.svg");
  Settle();
  EXPECT_EQ(announced, 1);
}

// Both results are tried, since neither a win nor a loss may cause a request.
TEST_F(PlayfabTest, GameCountChangesAndSendsNothing) {
  LogIn();
  PlayfabPlayerProfile::SetPlayerGameCount(true);
  PlayfabPlayerProfile::SetPlayerGameCount(false);
  Settle();
  EXPECT_EQ(backend_->total(), 0);
}

TEST_F(PlayfabTest, CoinEngineMovesTheBackendCoinsBothWays) {
  h_.runtime();
  engine::GameObject::Create("Handler").AddComponent<PlayfabHandler>();
  h_.RunFrames(1);
  auto& handler = *PlayfabHandler::Instance();
  {
    // The capture ends with this block, so the error it looks for must come from the attempt made
    // before the login.
    engine::LogCapture log;
    handler.CoinEngine(100);
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not logged in"));
    EXPECT_EQ(backend_->total(), 0);
  }
  LogIn();
  // The sign picks the request: 100 and 0 are added and -50 is subtracted, which gives two adds,
  // one subtract and a balance of 100 - 50 + 0 = 50. Settling between the calls keeps each answer
  // apart from the next request.
  handler.CoinEngine(100);
  Settle();
  handler.CoinEngine(-50);
  Settle();
  handler.CoinEngine(0);
  Settle();
  EXPECT_EQ(backend_->calls["AddVirtualCurrency"], 2);
  EXPECT_EQ(backend_->calls["SubtractVirtualCurrency"], 1);
  EXPECT_EQ(Balance("GD"), 50);

  engine::NetworkState::SetOverride(false);
  // The requests made so far must be forgotten, or the total below could not show that the offline
  // call sent nothing.
  backend_->calls.clear();
  handler.CoinEngine(10);
  Settle();
  EXPECT_EQ(backend_->total(), 0);
}

// Checks that the first handler stays the instance when a second one is added, and that the second
// object survives without its component. Then it follows backend balances through the handler to
// the device balance and the XP listener.
TEST_F(PlayfabTest, HandlerCopiesTheBackendCoinsIntoTheDeviceBalance) {
  auto& first = engine::GameObject::Create("Handler").AddComponent<PlayfabHandler>();
  auto& second = engine::GameObject::Create("Handler2").AddComponent<PlayfabHandler>();
  h_.RunFrames(2);
  EXPECT_EQ(PlayfabHandler::Instance(), &first);
  EXPECT_NE(engine::GameObject::Find("Handler2"), nullptr) << "only the component goes";
  (void)second;

  LogIn();
  PlayfabVirtualCurrency::AddVirtualCurrency("GD", 777);
  PlayfabVirtualCurrency::AddVirtualCurrency("XP", 12);
  Settle();
  // Starts at -1, so a listener that never ran cannot be mistaken for a balance.
  int xp = -1;
  first.OnXpUpdate.Add([&](int v) { xp = v; });
  first.UpdateAllVirtualCurrency();
  Settle();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 777);
  EXPECT_EQ(xp, 12);

  // Disabled, it stops writing the balance.
  first.SetEnabled(false);
  // The backend now holds 778, so a device balance still at 777 shows that the disabled handler
  // did not copy it.
  PlayfabVirtualCurrency::AddVirtualCurrency("GD", 1);
  Settle();
  first.UpdateAllVirtualCurrency();
  Settle();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 777);
}

TEST_F(PlayfabTest, ScriptsGoByNameWithTheirArguments) {
  // Both scripts below write their arguments here, so each check has to come before the next
  // script runs.
  nlohmann::json seen;
  LocalBackend::RegisterScript("HandCount", [&](engine::ScriptContext&, const nlohmann::json& args) {
    seen = args;
    return nlohmann::json{{"ok", true}};
  });
  LocalBackend::RegisterScript("BuyItemFromShop", [&](engine::ScriptContext&, const nlohmann::json& args) {
    seen = args;
    return nlohmann::json::object();
  });
  LogIn();
  engine::LogCapture log;
  PlayfabPlayerProfile::SetPlayerHandCount(4);
  Settle();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(seen, (nlohmann::json{{"CountHand", 4}}));
  // The script's JSON answer is logged in compact form, without spaces.
  EXPECT_TRUE(log.Contains("MMMMMM : {\"ok\":true}"));
  // The balance is 1 and not 4: each call adds one, and the 4 goes only to the script.
  EXPECT_EQ(Balance("HD"), 1);

  int bought = 0;
  PlayfabInventoryAndShop::BuyItemFromShop("sword", 30, [&] { ++bought; });
  Settle();
  EXPECT_EQ(bought, 1);
  // The caller gave just the item and the price; the catalog version and the currency are filled
  // in by the wrapper.
  EXPECT_EQ(seen, (nlohmann::json{{"CatalogVersion", "1"}, {"ItemId", "sword"}, {"Price", 30}, {"VirtualCurrency", "GD"}}));
  EXPECT_TRUE(log.Contains(" Buying Item Done"));

  // A script the backend lacks answers an error.
  PlayfabPlayerProfile::SetSpinTime();
  Settle();
  EXPECT_TRUE(log.Contains("FROM SERVER :No server script named SetSpinTime"));
  // Scripts are registered on the class, not on this test's backend, and these lambdas refer to
  // the local variable seen. They must be removed before it goes out of scope, so the checks above
  // use EXPECT, which lets the test run on to here.
  LocalBackend::UnregisterScript("HandCount");
  LocalBackend::UnregisterScript("BuyItemFromShop");
}

TEST_F(PlayfabTest, PurchaseWithoutItemIdIsRefused) {
  LogIn();
  engine::LogCapture log;
  // No success callback is passed either; the refusal shows in the log, and no request may be
  // counted.
  PlayfabInventoryAndShop::BuyItemFromShop("", 10);
  Settle();
  EXPECT_TRUE(log.Contains("itemId missing"));
  EXPECT_EQ(backend_->total(), 0);
}

TEST_F(PlayfabTest, RequestsTheBackendLacksAnswerAnErrorLater) {
  LogIn();
  int errors = 0;
  PlayfabPlayerProfile::GetPlayerReadOnlyData({"a"}, [](const UserDataResult&) { FAIL(); }, [&](const Error&) { ++errors; });
  PlayfabPlayerProfile::GetFriend([](const FriendsListResult&) { FAIL(); }, [&](const Error&) { ++errors; });
  PlayfabInventoryAndShop::GetStoreItems([](const StoreItemsResult&) { FAIL(); }, [&](const Error&) { ++errors; });
  // The profile of another player is refused only after the player's own profile has come back,
  // yet the caller sees it as a late error like the rest.
  PlayfabPlayerProfile::GetPlayerProfile([](const engine::PlayerProfile&) { FAIL(); }, [&](const Error&) { ++errors; },
                                         "someone-else");
  // Checked before any time has passed, so an error callback run directly by one of the calls
  // would be caught.
  EXPECT_EQ(errors, 0) << "answered inside the call";
  Settle();
  // One error from each of the four calls.
  EXPECT_EQ(errors, 4);
}

TEST_F(PlayfabTest, PictureIndexIsKeptUpToTwentyFive) {
  // Needs no login and no Settle, since the index is kept locally and set at once. 25 is the
  // highest value taken, and 26 must leave it unchanged.
  PlayfabPlayerProfile::SetPlayerProfilePicIndexAndLogInActivity(25);
  EXPECT_EQ(PlayfabPlayerProfile::Index, "25");
  PlayfabPlayerProfile::SetPlayerProfilePicIndexAndLogInActivity(26);
  EXPECT_EQ(PlayfabPlayerProfile::Index, "25");
}

// Uses no fixture, because the splitter works on its input alone and needs no backend.
TEST(PlayfabStringSplitter, SplitsTheTextBeforeTheAtSign) {
  using V = std::vector<std::string>;
  // Empty input gives no list at all, while "@only" gives a list with one empty string. The last
  // row shows that a "|" after the first "@" splits nothing.
  const std::pair<const char*, std::optional<V>> cases[] = {
      {"", std::nullopt},
      {"a|b@c", V{"a", "b"}},
      {"single", V{"single"}},
      {"x||y", V{"x", "", "y"}},
      {"@only", V{""}},
      {"a|b@c|d@e", V{"a", "b"}},
  };
  // The input is printed on failure, to show which row went wrong.
  for (const auto& [input, expected] : cases) EXPECT_EQ(PlayfabPlayerProfile::StringSplitter(input), expected) << input;
}

}  // namespace
}  // namespace PlayFabKit
