/*
 * Exercises the rules behind live TV by calling the manager directly and advancing the app's
 * clock, without tapping through the panels. A live starts in Lives, moves to QueueLives when
 * pushed, and becomes the current live once the game opened next asks for it by key; g_taken
 * records what each started game received. Finishing the live or closing the game ends that state.
 * The sound switches and the time scale are global, so tests that care about the switches set them
 * before a live is watched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "hub/persistence/player_settings.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/global_settings.h"
#include "lobby/live_tv/tests/live_tv_fixture.h"

namespace live_tv_test {
namespace {

using LiveTV::ExampleGameLiveTVObject;
using LiveTV::Lives;

// regex_match must cover the whole name, so only User_1000 to User_9999 pass; User_0123 and
// User_12345 do not.
bool IsBotName(const std::string& name) { return std::regex_match(name, std::regex("User_[1-9][0-9]{3}")); }

// Gives the first live of that game in list order, or null when none is listed at the moment, so
// callers need to have run the clock first.
LivePtr Listed(App& app, const std::string& game) {
  for (const auto& live : app.tv().Lives)
    if (live->GameName == game) return live;
  return nullptr;
}

GlobalSettingsData Stored() {
  // Loads from storage and not from the GlobalSettings in memory, which lets tests tell a muted
  // session from what the next run would find. With nothing stored, the defaults are returned.
  auto stored = MORVIK_KIT::PlayerSettings::Load<GlobalSettingsData>(GlobalSettings::GLOBAL_SETTINGS_DANA_NAME);
  return stored ? *stored : GlobalSettingsData{};
}

void SetSwitches(bool music, bool sfx, bool vibration) {
  auto& gs = GlobalSettings::instance();
  // Changes the values in memory and then saves them, so both copies agree before a test begins.
  gs.globalSettingsData = {music, sfx, vibration};
  gs.saveGlobalSettings();
}

// Lives are offered only for games the catalogue holds: without carrom, every template, and so
// every live and every create button, is ludo's.
TEST(LiveTVSimulation, OnlyCataloguedGamesGetLives) {
  auto ludoOnly = ParseAppTemplate(R"({"m_PersistentScene": "P", "lobbies": [], "m_AllGames": [
      {"m_Id": "ludo", "m_DisplayName": "Ludo", "m_GameScenes": ["Scenes/Ludo/Game"]}]})");
  ASSERT_TRUE(ludoOnly);
  const auto configs = LiveTV::DefaultLiveTVConfigs(&ludoOnly->AllGames());
  ASSERT_EQ(configs->LiveDataObjects.size(), 1u);
  EXPECT_EQ(configs->LiveDataObjects[0]->GameName, "ludo");
  // The template must point at the catalogue's own game object, not at an equal copy.
  EXPECT_EQ(configs->LiveDataObjects[0]->game, ludoOnly->AllGames()[0]);
  // A missing catalogue is valid input and yields a configuration without templates, not a null
  // one.
  EXPECT_TRUE(LiveTV::DefaultLiveTVConfigs(nullptr)->LiveDataObjects.empty());
}

TEST(LiveTVSimulation, ListFillsTowardsTheMaximumWithBotLivesOfBothGames) {
  App app;
  auto* handler = QuorKit::UI::UserProfileHandler::Instance;
  // Recognisable names are put in the hub's line-up because making bot lives touches it. The last
  // check shows that exactly these four are back afterwards.
  handler->PlayersName = {"Me", "A", "B", "C"};
  app.h().RunFor(3);
  const auto& lives = app.tv().Lives;
  EXPECT_GE(lives.size(), 15u);
  EXPECT_LE(lives.size(), 20u);
  EXPECT_TRUE(Listed(app, "ludo"));
  EXPECT_TRUE(Listed(app, "carrom"));
  const auto& templates = app.tv().LiveTVConfig()->LiveDataObjects;
  for (const auto& live : lives) {
    // This has to be fatal: the next line uses the index to read the templates, and a negative one
    // would read outside the vector.
    ASSERT_GE(live->IndexInCofigsLiveDataObjects, 0);
    EXPECT_EQ(templates[live->IndexInCofigsLiveDataObjects]->GameName, live->GameName);
    EXPECT_GE(live->ActiveViwersCount, 50);
    EXPECT_LE(live->ActiveViwersCount, 499);
    EXPECT_FALSE(live->IsCreatedByPlayer);
    ASSERT_EQ(live->Profiles.size(), 2u);
    for (const auto& seat : live->Profiles) {
      EXPECT_TRUE(IsBotName(seat.ProfileName)) << seat.ProfileName;
      EXPECT_TRUE(seat.ProfilePic) << "bot seats take the line-up's pictures";
      EXPECT_GE(seat.Score, 0);
      EXPECT_LE(seat.Score, 9);
    }
  }
  EXPECT_EQ(handler->PlayersName, (std::vector<std::string>{"Me", "A", "B", "C"})) << "the hub's line-up is restored";
}

TEST(LiveTVSimulation, TemplateBuildsByCountAgainstMinimumAndMaximum) {
  App app;
  ExampleGameLiveTVObject data;
  data.GameName = "ludo";
  // The value goes into the live's timer unscaled, whatever the name says: 42 here must come out
  // as 42.
  data.ExpirationTimeInMiliSec = 42;
  struct Case {
    int active;
    double low, high;  // share of calls that build a live
  };
  // The cases sit on both sides of each limit, with a minimum of 10 and a maximum of 20. Counts 0
  // and 9 expect a live in about half of the calls, 10 and 19 in about a quarter, 20 and 25 in
  // none. Over 1000 calls the spread is about 0.016 at most, so a band of 0.1 either way hardly
  // ever fails by chance.
  for (const Case& c : {Case{0, 0.4, 0.6}, Case{9, 0.4, 0.6}, Case{10, 0.15, 0.35}, Case{19, 0.15, 0.35},
                        Case{20, 0, 0}, Case{25, 0, 0}}) {
    // One live repeated is enough, since the cases differ only in how many are active. With a
    // count of 0 the vector is empty.
    std::vector<LivePtr> active(c.active, std::make_shared<Lives>());
    int built = 0;
    for (int i = 0; i < 1000; ++i)
      if (auto live = data.CreateLives(active, 10, 20)) {
        ++built;
        EXPECT_FLOAT_EQ(live->LiveExpirationTimer, 42);
      }
    EXPECT_GE(built / 1000.0, c.low) << c.active << " active";
    EXPECT_LE(built / 1000.0, c.high) << c.active << " active";
  }
}

TEST(LiveTVSimulation, LivesExpireOnTheirTimerAndNoTemplateMeansNoLives) {
  App app;
  app.h().RunFor(1);
  // Copies the vector of shared pointers, so these lives can still be inspected after the manager
  // has dropped them.
  const auto first = app.tv().Lives;
  ASSERT_FALSE(first.empty());
  const float before = first.front()->LiveExpirationTimer;
  app.h().RunFor(10);
  EXPECT_NEAR(first.front()->LiveExpirationTimer, before - 10, 0.1f);
  // Together with the 10 s above, 61 s have passed since the copy was taken, which is longer than
  // any of these lives lasts. Their timers must stop at exactly 0 and not run below it.
  app.h().RunFor(51);
  for (const auto& live : first) {
    EXPECT_EQ(live->LiveExpirationTimer, 0);
    EXPECT_EQ(std::count(app.tv().Lives.begin(), app.tv().Lives.end(), live), 0) << "expired lives leave the list";
  }
  EXPECT_FALSE(app.tv().Lives.empty()) << "new ones take their place";

  // With no templates nothing new can be made, so the list only shrinks, and another 61 s outlast
  // even a live generated just before this line.
  app.tv().m_liveTVConfigs->LiveDataObjects.clear();
  app.h().RunFor(61);
  EXPECT_TRUE(app.tv().Lives.empty());
}

TEST(LiveTVSimulation, WatchedLiveIsHandedToTheGameOfItsKey) {
  App app;
  app.h().RunFor(1);
  LivePtr live = Listed(app, "ludo");
  ASSERT_TRUE(live);
  app.tv().PushLive(live);
  // Pushing moves the live from the list to the queue at once. The manager is not in a game until
  // the started game takes it.
  EXPECT_EQ(std::count(app.tv().Lives.begin(), app.tv().Lives.end(), live), 0);
  ASSERT_EQ(app.tv().QueueLives.size(), 1u);
  EXPECT_FALSE(app.tv().IsInGame());

  app.gm().OpenGame(app.game("ludo"));
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "the ludo stand-in starts"));
  EXPECT_EQ(g_taken[0].game, "ludo");
  EXPECT_EQ(g_taken[0].live, live);
  EXPECT_TRUE(app.tv().IsInGame());
  EXPECT_EQ(app.tv().CurrentLive(), live);
  EXPECT_TRUE(app.tv().QueueLives.empty());

  // A live not on offer is not queued.
  app.tv().PushLive(std::make_shared<Lives>());
  EXPECT_TRUE(app.tv().QueueLives.empty());
}

TEST(LiveTVSimulation, LiveForAnotherGameIsLostAndTheNextGameFindsNone) {
  App app;
  app.h().RunFor(1);
  LivePtr carrom = Listed(app, "carrom");
  ASSERT_TRUE(carrom);
  app.tv().PushLive(carrom);
  app.gm().OpenGame(app.game("ludo"));
  ASSERT_TRUE(app.h().RunUntil([] { return g_taken.size() == 1; }, 5, "ludo starts"));
  // A waiting live that does not fit the opened game is discarded, not kept for later, which is
  // why the queue is empty and carrom gets none afterwards.
  EXPECT_EQ(g_taken[0].live, nullptr) << "ludo starts an ordinary match";
  EXPECT_FALSE(app.tv().IsInGame());
  EXPECT_TRUE(app.tv().QueueLives.empty());

  app.gm().OpenGame(app.game("carrom"));
  ASSERT_TRUE(app.h().RunUntil([] { return g_taken.size() == 2; }, 5, "carrom starts"));
  EXPECT_EQ(g_taken[1].game, "carrom");
  EXPECT_EQ(g_taken[1].live, nullptr);
}

TEST(LiveTVSimulation, KeyMatchIsExactAndCaseSensitive) {
  App app;
  app.h().RunFor(1);
  app.tv().PushLive(Listed(app, "ludo"));
  // Starts as a non-null live so that a null afterwards proves the callback ran. A variable that
  // was null from the start would pass even if nothing had been called.
  LivePtr got = std::make_shared<Lives>();
  app.tv().ProcessLive("Ludo", [&](LivePtr l) { got = l; });
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(app.tv().IsInGame());
  got = std::make_shared<Lives>();
  // The exact key comes too late: the failed request for "Ludo" has already emptied the queue.
  app.tv().ProcessLive("ludo", [&](LivePtr l) { got = l; });
  EXPECT_EQ(got, nullptr) << "the stack was empty";
}

TEST(LiveTVSimulation, PlayerCreatedLiveSeatsThePlayerAndIsNeverListed) {
  App app;
  app.LogOut();
  auto* handler = QuorKit::UI::UserProfileHandler::Instance;
  // Avatar 2 is used so that the seat's picture can be told from the first avatar, and the bot's
  // seat must show a different one.
  handler->SetPlayerAvaterIndex(2);
  const auto& data = *app.tv().LiveTVConfig()->LiveDataObjects[0];
  app.tv().CreateNewLiveByPlayer(data);
  ASSERT_EQ(app.tv().QueueLives.size(), 1u);
  LivePtr live = app.tv().QueueLives.back();
  EXPECT_TRUE(live->IsCreatedByPlayer);
  EXPECT_EQ(live->GameName, "ludo");
  EXPECT_GE(live->ActiveViwersCount, 100);
  EXPECT_LE(live->ActiveViwersCount, 499);
  ASSERT_EQ(live->Profiles.size(), 2u);
  EXPECT_EQ(live->Profiles[0].ProfileName, handler->GuestName());
  EXPECT_EQ(live->Profiles[0].ProfilePic, handler->AvaterList[2]);
  EXPECT_TRUE(IsBotName(live->Profiles[1].ProfileName));
  EXPECT_TRUE(live->Profiles[1].ProfilePic);
  EXPECT_NE(live->Profiles[1].ProfilePic, handler->AvaterList[2]);
  // Runs the clock for longer than a live needs to reach the list, to show that a player's own
  // live stays off it.
  app.h().RunFor(1.5f);
  EXPECT_EQ(std::count(app.tv().Lives.begin(), app.tv().Lives.end(), live), 0);

  // Logged in with avatar -1: the social picture and name.
  app.LogIn();
  handler->SetPlayerAvaterIndex(-1);
  auto* profile = IdentityAndSocial::PlayerProfile::instance;
  ASSERT_NE(profile, nullptr);
  profile->DisplayName = "Asha";
  profile->ProfilePicture = engine::Sprite::Circle();
  app.tv().CreateNewLiveByPlayer(data);
  // The newest live is at the back of the queue, so this is the one made after the log-in and not
  // the guest's.
  LivePtr mine = app.tv().QueueLives.back();
  EXPECT_EQ(mine->Profiles[0].ProfileName, "Asha");
  EXPECT_EQ(mine->Profiles[0].ProfilePic, profile->ProfilePicture);
}

TEST(LiveTVSimulation, FinishingAWatchedLiveReturnsToTheLobbyAndReopensTheList) {
  App app;
  app.LogIn();
  app.h().RunFor(1);
  app.tv().ProcessLiveFinished();  // nothing current: nothing happens
  EXPECT_FALSE(app.tv().m_GameShowPanel->IsShown());

  app.tv().PushLive(Listed(app, "ludo"));
  app.gm().OpenGame(app.game("ludo"));
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "ludo starts"));
  // Gets past the two-second fast-forward, so the finish is handled at normal speed.
  app.h().RunFor(3);
  app.tv().ProcessLiveFinished();
  EXPECT_FALSE(app.tv().IsInGame());
  EXPECT_EQ(app.tv().CurrentLive(), nullptr);
  // The panel is open as soon as the call returns. The change of scene needs the extra time below.
  EXPECT_TRUE(app.tv().m_GameShowPanel->IsShown());
  app.h().RunFor(2);
  EXPECT_EQ(app.screens(), std::vector<std::string>{"Scenes/MainLobby"});
}

TEST(LiveTVSimulation, FinishingAPlayerCreatedLiveLeavesTheGameToShowItsEnd) {
  App app;
  app.tv().CreateNewLiveByPlayer(*app.tv().LiveTVConfig()->LiveDataObjects[0]);
  app.gm().OpenGame(app.game("ludo"));
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "ludo starts"));
  // The pointer is tested before its flag is read, so an ordinary match fails here without
  // dereferencing null.
  ASSERT_TRUE(g_taken[0].live && g_taken[0].live->IsCreatedByPlayer);
  EXPECT_FALSE(app.tv().IsFastForwarding()) << "the player's own match runs at normal speed";
  EXPECT_EQ(engine::Time::timeScale, 1);
  app.tv().ProcessLiveFinished();
  EXPECT_FALSE(app.tv().IsInGame());
  EXPECT_FALSE(app.tv().m_GameShowPanel->IsShown());
  app.h().RunFor(2);
  EXPECT_EQ(app.screens(), std::vector<std::string>{"Scenes/Ludo/Game"});
}

// Opens ludo with a watched live and returns once the stand-in has it.
void WatchLudo(App& app) {
  // One second gives the list time to offer a ludo live, which the next line needs.
  app.h().RunFor(1);
  app.tv().PushLive(Listed(app, "ludo"));
  app.gm().OpenGame(app.game("ludo"));
  // A fatal assertion in a helper returns from the helper only. Callers that depend on the result
  // therefore assert on the manager's state themselves.
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "ludo starts"));
}

TEST(LiveTVSimulation, WatchedLiveFastForwardsTwoSecondsMutedThenRestoresTheSwitches) {
  App app;
  // A mixed pattern, so neither switching everything on nor leaving everything off could pass for
  // restoring.
  SetSwitches(true, false, true);
  app.h().RunFor(1);
  const auto listed = app.tv().Lives;
  WatchLudo(app);
  EXPECT_TRUE(app.tv().IsFastForwarding());
  EXPECT_EQ(engine::Time::timeScale, 100);
  // A reference, not a copy: the same name shows the muted values here and the restored ones after
  // the fast-forward.
  const auto& now = GlobalSettings::instance().globalSettingsData;
  EXPECT_FALSE(now.MusicOn);
  EXPECT_FALSE(now.SFXOn);
  EXPECT_FALSE(now.VibrationOn);
  EXPECT_NE(app.h().Find("LiveTimeAdvanceCanvas/LiveTimeAdvance"), nullptr);

  // The player turns effects on during the fast-forward; it goes back to off.
  GlobalSettings::instance().ToggleSFX();
  // The steps fall on either side of the 2 s limit: 1.8 s is still inside, and 1.8 + 0.4 = 2.2 s
  // is past it. At a time scale of 100 those two seconds are 200 s of game time, enough to expire
  // the lives copied earlier.
  app.h().RunFor(1.8f);
  EXPECT_TRUE(app.tv().IsFastForwarding()) << "still within the 2 s";
  app.h().RunFor(0.4f);
  EXPECT_FALSE(app.tv().IsFastForwarding());
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_TRUE(now.MusicOn);
  EXPECT_FALSE(now.SFXOn);
  EXPECT_TRUE(now.VibrationOn);
  EXPECT_EQ(app.h().Find("LiveTimeAdvanceCanvas/LiveTimeAdvance"), nullptr);
  const auto stored = Stored();
  EXPECT_TRUE(stored.MusicOn);
  EXPECT_FALSE(stored.SFXOn);
  EXPECT_TRUE(stored.VibrationOn);

  for (const auto& live : listed) {
    if (live == g_taken[0].live) continue;  // taken off the list to be watched
    EXPECT_EQ(live->LiveExpirationTimer, 0) << "200 s of game time passed for every listed live";
  }
  EXPECT_FALSE(app.tv().Lives.empty()) << "new ones were generated";
}

// Closing the game through the hub (the back key) during a watched live ends the live with it:
// the speed and switches come back, and the next game opened plays an ordinary match.
TEST(LiveTVSimulation, ClosingTheGameDuringALiveEndsTheLive) {
  App app;
  SetSwitches(true, true, true);
  WatchLudo(app);
  ASSERT_TRUE(app.tv().IsInGame());
  app.gm().CloseGame();
  app.h().RunFor(0.1f);
  EXPECT_FALSE(app.tv().IsInGame());
  EXPECT_EQ(app.tv().CurrentLive(), nullptr);
  EXPECT_FALSE(app.tv().IsFastForwarding());
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_TRUE(GlobalSettings::instance().globalSettingsData.SFXOn);
  app.h().RunFor(2);
  app.gm().OpenGame(app.game("ludo"));
  // The first visit left one entry in g_taken, so the second start is recognised by the count
  // reaching two.
  ASSERT_TRUE(app.h().RunUntil([] { return g_taken.size() == 2; }, 5, "ludo again"));
  EXPECT_EQ(g_taken[1].live, nullptr);
  EXPECT_FALSE(app.tv().IsInGame()) << "an ordinary match";
}

TEST(LiveTVSimulation, PauseOrQuitDuringTheFastForwardStoresThePlayersOwnSwitches) {
  // Each pass builds its own app and sets the switches again, so the quit case does not depend on
  // what the pause case stored.
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    App app;
    SetSwitches(true, true, false);
    WatchLudo(app);
    ASSERT_TRUE(app.tv().IsFastForwarding());
    // Read while the game is muted: storage must still hold the player's choices, so that even a
    // sudden end of the program would not keep the mute.
    const auto during = Stored();
    EXPECT_TRUE(during.MusicOn) << "muting does not reach the settings file";
    EXPECT_TRUE(during.SFXOn);
    if (quit) {
      app.h().runtime().Quit();
    } else {
      app.h().runtime().SetPaused(true);
    }
    GlobalSettings::Reset();  // what the next run reads
    const auto stored = Stored();
    EXPECT_TRUE(stored.MusicOn);
    EXPECT_TRUE(stored.SFXOn);
    EXPECT_FALSE(stored.VibrationOn);
  }
}

TEST(LiveTVSimulation, SecondWatchDuringTheFastForwardKeepsTheFirstRememberedSwitches) {
  App app;
  SetSwitches(true, true, true);
  WatchLudo(app);
  ASSERT_TRUE(app.tv().IsFastForwarding());
  LivePtr another = Listed(app, "ludo");
  ASSERT_TRUE(another);
  app.tv().PushLive(another);
  // The second live starts while everything is muted. Remembering the switches again at this point
  // would record them all as off and restore silence. The call also shows that a null callback is
  // accepted.
  app.tv().ProcessLive("ludo", nullptr);
  app.h().RunFor(2.2f);
  EXPECT_FALSE(app.tv().IsFastForwarding());
  EXPECT_EQ(engine::Time::timeScale, 1);
  const auto& now = GlobalSettings::instance().globalSettingsData;
  EXPECT_TRUE(now.MusicOn && now.SFXOn && now.VibrationOn);
}

}  // namespace
}  // namespace live_tv_test
