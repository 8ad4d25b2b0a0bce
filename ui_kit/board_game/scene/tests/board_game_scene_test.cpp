// The board games' one set-up path over the app's real persistent scene: a stand-in board game
// built with it starts matches for guests, two people and a logged-in player with a stake, and
// answers the hub's buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/persistent_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/settings_popup.h"
#include "identity/identity_scene.h"
#include "identity/player_profile.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace {

using namespace engine;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;
using QuorKit::UI::UserProfileHandler;
using QuorUI::BoardGameMatch;

// Where the screenshot is written; the build has to define QUOR_SCREENS_DIR.
const std::string kScreens = QUOR_SCREENS_DIR;
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kOffer = "MatchmakingCanvas/MatchMaking/WatchAdsPanel/Window";
// Joins the canvas name given in BuildKitGame, the "Screen" made by BuildBoardGameScreen and the
// home spec's default name; changing one of them breaks every lookup under this path.
constexpr const char* kHome = "KitCanvas/Screen/Home";

// The scene paths must match the ones registered in Kit::Options. The single game in the list is
// what lets Kit open it with front().
constexpr const char* kCatalogue = R"({
  "m_PersistentScene": "Scenes/Persistent",
  "lobbies": [{"name": "MainLobby", "m_LobbyScene": "Scenes/MainLobby", "m_Orientation": "Portrait",
               "m_AnalyticsPrefix": "main"}],
  "m_MainLobby": "MainLobby",
  "m_OtherLobbies": [],
  "m_AllGames": [
    {"m_Id": "kit", "m_DisplayName": "Kit Game", "m_GameScenes": ["Scenes/Kit/Game"],
     "m_GameSceneOrientation": "Portrait", "m_AnalyticsPrefix": "kit", "m_BannerAdPosition": "BOTTOM",
     "m_InteristitialState": "GAME_END", "m_MaxPlayerCount": 2}
  ]
})";

// What the stand-in game saw.
struct Seen {
  int starts = 0, cancels = 0, backs = 0, settings = 0;
  std::vector<bool> pickerCloses;
};
Seen seen;

// The home buttons get no listeners: the tests call StartBoardGameMatch themselves. Only the
// header's two actions are counted.
void BuildKitGame(Scene&) {
  auto& screen = QuorUI::BuildBoardGameScreen("KitCanvas");
  QuorUI::BuildBoardGameHome(screen, {.title = "DOTS & BOXES", .subtitle = "Close a box to score and move again",
                                      .picture = "DotsAndBoxes/icon.svg"});
  QuorUI::BuildBoardGameHud(screen, {.onBack = [] { ++seen.backs; }, .onSettings = [] { ++seen.settings; }});
}

class Kit {
 public:
  Kit() : h_(Options()) {
    seen = {};
    // The lobby must be reached before a game can be opened; the wait gives up after 5 seconds.
    h_.RunUntil([] { return GameManager::Instance && GameManager::Instance->CurrentState == StateChangeCommand::IN_LOBBY; },
                5, "the lobby");
    GameManager::Instance->OpenGame(GameManager::Instance->AllGames()->front());
    // Gives the game scene time to load, so its header and result screens exist when the test body
    // starts.
    h_.RunFor(1.5f);
  }
  engine::testing::Harness& h() { return h_; }
  // Being logged in is the absence of the logout mark, so removing the key is enough. A test that
  // skips this call plays as a guest.
  static void LogIn() { Preferences::DeleteKey(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED); }
  // Player count and line-up stay at their defaults, 2 seats and no override; every callback only
  // records that it ran.
  static BoardGameMatch Match(bool coinMatch) {
    BoardGameMatch m;
    m.coinMatch = coinMatch;
    m.start = [] { ++seen.starts; };
    m.onCancel = [] { ++seen.cancels; };
    m.onPickerClosed = [](bool picked) { seen.pickerCloses.push_back(picked); };
    return m;
  }
  // Also false when there is no picker at all.
  bool PickerOpen() { return ScrollSnapSystem::Instance && ScrollSnapSystem::Instance->IsOpen(); }

 private:
  static engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    // The scenes are registered before the persistent one is loaded, since loading looks them up
    // by path. `app` is captured by value because the builder outlives this function.
    o.boot = [] {
      auto app = QuorKit::GameManagementSystem::ParseAppTemplate(kCatalogue);
      SceneManager::Register("Scenes/MainLobby", [](Scene& s) { GameObject::Create(s.name()); });
      SceneManager::Register("Scenes/Kit/Game", BuildKitGame);
      SceneManager::Register("Scenes/Persistent", [app](Scene& scene) {
        QuorApp::BuildPersistentScene(scene, app);
        IdentityAndSocial::AddAuthenticationManager();
      });
      SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  engine::testing::Harness h_;
};

// Covers the three ways past the picker; the fourth combination, logged in with a coin match, has
// its own test below.
TEST(BoardGameMatch, StartsAtOnceForNothingWithoutAStakeToPick) {
  struct Case {
    const char* name;
    bool loggedIn, coinMatch;
    int stakeAfter;  // the entry fee of CurrrentBet once started
  };
  const Case cases[] = {{"a guest against the computer", false, true, 0},
                        {"a guest's two players", false, false, 77},
                        {"a logged-in player's two players", true, false, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    if (c.loggedIn) Kit::LogIn();
    CoinSystemHandler::SetCurrentCoin(1000);
    // A recognisable old stake: 77 still there afterwards means the bet was left alone, while 0
    // means the guest's free stake replaced it.
    CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{77, 140});
    // Emptied first, so a name found after the start can only come from the line-up made on the
    // way.
    UserProfileHandler::Instance->PlayersName[1].clear();
    QuorUI::StartBoardGameMatch(Kit::Match(c.coinMatch));
    EXPECT_EQ(seen.starts, 1) << "at once";
    EXPECT_EQ(MatchMakingSystem::PlayerCount, 2);
    EXPECT_FALSE(UserProfileHandler::Instance->PlayersName[1].empty()) << "the line-up is made";
    // Half a second in which a picker opened by mistake would show up.
    kit.h().RunFor(0.5f);
    EXPECT_FALSE(kit.PickerOpen());
    EXPECT_EQ(CoinSystemHandler::CurrrentBet->EntryFee, c.stakeAfter);
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1000);
    EXPECT_EQ(seen.cancels, 0);
  }
}

TEST(BoardGameMatch, ALoggedInPlayerStakesAndTheMatchBeginsOnceTheFeeIsTaken) {
  Kit kit;
  Kit::LogIn();
  CoinSystemHandler::SetCurrentCoin(1000);
  auto match = Kit::Match(true);
  auto rita = Sprite::Circle(Color::Hex("#FF0000"));
  // Seat 0 comes first, so "Rita" must end up as the name at index 1.
  match.lineUp = {{nullptr, "Me"}, {rita, "Rita"}};
  QuorUI::StartBoardGameMatch(std::move(match));
  // Lets the picker finish opening, so that the tap lands on its panel.
  kit.h().RunFor(0.8f);
  ASSERT_TRUE(kit.PickerOpen());
  EXPECT_EQ(seen.starts, 0);
  ASSERT_TRUE(kit.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  // Checked right after the tap, with no frames run between: the picker closes as part of the pick
  // and reports true.
  EXPECT_EQ(seen.pickerCloses, std::vector<bool>{true});
  // Compares pointers, not fees: the bet must be the very record the database holds.
  EXPECT_EQ(CoinSystemHandler::CurrrentBet, CoinDatabase::Instance().GameModes().front().second) << "the shared stake record";
  ASSERT_TRUE(kit.h().RunUntil([] { return seen.starts == 1; }, 20, "the reveal"));
  // 1000 coins less the first mode's fee of 200.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 800);
  EXPECT_EQ(UserProfileHandler::Instance->PlayersName[1], "Rita");
  // One more second, to catch a second start or a late cancel.
  kit.h().RunFor(1);
  EXPECT_EQ(seen.starts, 1);
  EXPECT_EQ(seen.cancels, 0);
}

TEST(BoardGameMatch, NoMatchBeginsWhenThePlayerTurnsBackAndTheGameHearsItOnce) {
  for (const bool atTheOffer : {false, true}) {
    SCOPED_TRACE(atTheOffer ? "the not-enough-coins offer declined" : "the picker closed without a stake");
    Kit kit;
    Kit::LogIn();
    // 10 coins cannot cover the first mode's fee of 200, so the pick leads to the offer; with 1000
    // the player could pay and simply closes the picker.
    CoinSystemHandler::SetCurrentCoin(atTheOffer ? 10 : 1000);
    QuorUI::StartBoardGameMatch(Kit::Match(true));
    kit.h().RunFor(0.8f);
    ASSERT_TRUE(kit.PickerOpen());
    if (atTheOffer) {
      ASSERT_TRUE(kit.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
      kit.h().RunFor(0.5f);
      ASSERT_TRUE(MatchMakingSystem::Instance->IsOfferOpen());
      EXPECT_EQ(seen.cancels, 0) << "the close after a pick is no turning back";
      ASSERT_TRUE(kit.h().Tap(std::string(kOffer) + "/No"));
    } else {
      ASSERT_TRUE(kit.h().Tap(std::string(kPicker) + "/Close"));
    }
    // Runs on after turning back, so a second cancel or a late start would be counted.
    kit.h().RunFor(1);
    EXPECT_EQ(seen.cancels, 1);
    EXPECT_EQ(seen.starts, 0);
    // One close in both cases: {true} at the offer, where a stake had been picked, and {false} for
    // the plain close.
    EXPECT_EQ(seen.pickerCloses, std::vector<bool>{atTheOffer});
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), atTheOffer ? 10 : 1000);
  }
}

TEST(BoardGameMatch, WithoutAStakePickerNothingBeginsAndTheGameIsToldSo) {
  Kit kit;
  Kit::LogIn();
  Destroy(ScrollSnapSystem::Instance->gameObject());
  // A frame for the destruction to take effect, so that Instance no longer gives the picker.
  kit.h().RunFrames(1);
  LogCapture log;
  QuorUI::StartBoardGameMatch(Kit::Match(true));
  // No frames run after the call: the cancel comes before StartBoardGameMatch returns.
  EXPECT_EQ(seen.cancels, 1);
  EXPECT_EQ(seen.starts, 0);
  EXPECT_TRUE(log.Contains("No stake picker"));
}

TEST(BoardGameHubLinks, EachButtonRunsItsHandlerUntilDisconnected) {
  Kit kit;
  std::vector<std::string> ran;
  // Makes a handler that appends its own name, so `ran` shows both which handlers ran and in what
  // order.
  auto record = [&ran](const char* what) { return [&ran, what] { ran.push_back(what); }; };
  const QuorUI::BoardGameHubLinks::Handlers handlers{
      .playAgain = record("playAgain"),
      .mainMenu = record("mainMenu"),
      .restart = record("restart"),
      .popupShown = [&](bool shown) { ran.push_back(shown ? "shown" : "hidden"); },
      .resultPlayAgain = record("resultPlayAgain"),
      .resultMenu = record("resultMenu")};
  // Declared after `ran` and `kit`, so it is destroyed first and its handlers come off before the
  // vector they write to is gone.
  QuorUI::BoardGameHubLinks links;
  links.Connect(handlers);
  // A second connect replaces the first instead of running everything twice.
  links.Connect(handlers);
  // Fires the six events directly, without tapping buttons, in the order the expected list names
  // them.
  auto raise = [] {
    GameEndPanel::Instance->OnPlayAgainButtonClicked.Invoke();
    GameEndPanel::Instance->OnMainMenuButtonClicked.Invoke();
    SettingsPopup::Instance->OnRestartGame.Invoke();
    SettingsPopup::Instance->OnPopupShow.Invoke(true);
    QuorUI::BoardGameGameOver::Instance->OnPlayAgainClicked.Invoke();
    QuorUI::BoardGameGameOver::Instance->OnMenuClicked.Invoke();
  };
  raise();
  // Each name once: had the second Connect added to the first, every name would appear twice.
  EXPECT_EQ(ran, (std::vector<std::string>{"playAgain", "mainMenu", "restart", "shown", "resultPlayAgain", "resultMenu"}));
  ran.clear();
  links.Disconnect();
  raise();
  EXPECT_TRUE(ran.empty());
}

TEST(BoardGameScene, TheHomeAndHeaderAreBuiltForAHomeScreen) {
  Kit kit;
  auto* header = QuorUI::BoardGameHeader::Instance;
  ASSERT_NE(header, nullptr);
  // BuildBoardGameHud hides the badges and the bar, while the two buttons tapped below stay
  // usable.
  EXPECT_FALSE(header->PlayerProfile->gameObject().activeSelf()) << "no line-up before a match";
  EXPECT_FALSE(header->Background->gameObject().activeSelf());
  ASSERT_TRUE(kit.h().Tap("KitCanvas/Screen/BoardGameHeader/BackButton"));
  ASSERT_TRUE(kit.h().Tap("KitCanvas/Screen/BoardGameHeader/SettingButton"));
  EXPECT_EQ(seen.backs, 1);
  EXPECT_EQ(seen.settings, 1);
  for (const char* part : {"/Art/Title", "/Art/Subtitle", "/Art/Picture", "/VsComputer", "/TwoPlayers"})
    EXPECT_NE(kit.h().Find(std::string(kHome) + part), nullptr) << part;
  Vector2 vs, two;
  ASSERT_TRUE(kit.h().ScreenPointOf(std::string(kHome) + "/VsComputer", vs));
  ASSERT_TRUE(kit.h().ScreenPointOf(std::string(kHome) + "/TwoPlayers", two));
  // Screen points grow downwards, canvas positions upwards. With the default picture size of 360
  // the first button sits at 60 - 180 - 112 = -232 and the second 130 lower at -362, which gives
  // the larger screen y.
  EXPECT_GT(two.y, vs.y) << "two players under the computer";
  EXPECT_NE(QuorUI::BoardGameGameOver::Instance, nullptr);
  kit.h().Screenshot(kScreens + "/board_game_home.png");
}

}  // namespace
