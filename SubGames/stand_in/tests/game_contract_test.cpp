// What every game may rely on from the hub, the UI kit, identity and live TV, one line per
// operation, checked through the app's real persistent scene and a stand-in game: a mode menu
// and a game scene that carries the board-game header, the result screen and the live banner.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/persistent_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/game_analytics.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/persistence/player_settings.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/global_settings.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "identity/authentication_manager.h"
#include "identity/identity_scene.h"
#include "identity/player_profile.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/board_game/board_game_game_over.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/board_game/board_game_profile.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"
#include "ui_kit/vibration/vibration_system.h"
#include "ui_kit/widgets/ui_builder.h"

namespace contract_test {
namespace {

using namespace engine;
using engine::testing::Harness;
using namespace QuorKit::GameManagementSystem;
using IdentityAndSocial::AuthenticationManager;
using LiveTV::LiveTVManager;
using LiveTV::LivePtr;
using LiveTV::Lives;
using QuorKit::AdsSystem::AdManager;
using QuorKit::Analytics::GameAnalytics;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;
using QuorKit::UI::UserProfileHandler;
using QuorKit::Utility::ToastNotification;
using GameModes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;
using S = StateChangeCommand;
using json = nlohmann::json;

// The smallest catalogue the hub can run on: one lobby and one game with a menu and a single game
// scene. The paths must equal those registered in Options, and the prefix "standin" becomes the
// start of the game's analytics event names.
constexpr const char* kCatalogue = R"({
  "m_PersistentScene": "Scenes/Persistent",
  "lobbies": [{"name": "MainLobby", "m_LobbyScene": "Scenes/MainLobby", "m_Orientation": "Portrait",
               "m_AnalyticsPrefix": "main"}],
  "m_MainLobby": "MainLobby",
  "m_OtherLobbies": [],
  "m_AllGames": [
    {"m_Id": "standin", "m_DisplayName": "Stand In", "m_ModeSelectionScene": "Scenes/StandIn/Menu",
     "m_GameScenes": ["Scenes/StandIn/Game"], "m_GameSceneOrientation": "Portrait", "m_AnalyticsPrefix": "standin",
     "m_BannerAdPosition": "BOTTOM", "m_InteristitialState": "GAME_END", "m_MaxPlayerCount": 4}
  ]
})";
// Repeats the path from the catalogue. The hub opens the scene by index, while the tests look it
// up by this path.
constexpr const char* kGameScene = "Scenes/StandIn/Game";
constexpr const char* kMenuScene = "Scenes/StandIn/Menu";

// The stand-in game. Its static members outlive a reload; each build of the scene makes a new
// component.
class StandInGame : public Component {
 public:
  // Counts how many components have been made since Reset. A component copies the count into
  // madeAs, so a 2 there proves that the object comes from a second build of the scene.
  static inline int built = 0;
  static inline int carried = 0;
  // Kept apart from the live itself because "no live" is also an answer: a null pointer alone
  // cannot tell whether the callback has run.
  static inline bool liveAnswered = false;
  static inline LivePtr live;
  static inline int backObserved = 0;
  int madeAs = 0;

  // Runs at each boot, since static members would otherwise carry counts and a live from one test
  // into the next.
  static void Reset() {
    built = carried = backObserved = 0;
    liveAnswered = false;
    live = nullptr;
  }

  void Awake() override { madeAs = ++built; }
  // Connects to the hub as a game would: it asks for a queued live, listens to the banner's back
  // button and lets the end panel's play-again button restart the level. Each partner is tested
  // first, so a missing one is skipped.
  void Start() override {
    if (auto* tv = LiveTVManager::Instance)
      tv->ProcessLive("standin", [](LivePtr l) {
        live = std::move(l);
        liveAnswered = true;
      });
    // The argument true includes inactive objects. The banner can be hidden when no live is
    // running and must be found all the same.
    if (auto* banner = SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true))
      backHandler_ = banner->OnBackClickObservers.Subscribe([] { ++backObserved; });
    if (auto* panel = GameEndPanel::Instance)
      playAgain_ = panel->OnPlayAgainButtonClicked.Add([] { GameManager::Instance->RestartCurrentGameLevel(); });
  }
  void OnDestroy() override {
    // The end panel belongs to the persistent scene and outlives this component. Without the
    // removal, a reload would leave the old handler next to the new one, and one click would
    // restart twice. The banner needs no such step, as it is built under this game's own root.
    if (auto* panel = GameEndPanel::Instance) panel->OnPlayAgainButtonClicked.Remove(playAgain_);
  }

 private:
  HandlerId playAgain_ = 0;
  HandlerId backHandler_ = 0;
};

// Builds the game's component and the board-game widgets that the tests look up. The banner does
// not exist yet when the component is added, which is why the component searches for it in Start
// and not in Awake.
void BuildStandInGame(Scene&) {
  auto& root = GameObject::Create("StandInGame");
  root.AddComponent<StandInGame>();
  auto& canvas = Ui::RootCanvas("StandInCanvas", 10);
  QuorUI::BuildBoardGameHeader(canvas.transform());
  QuorUI::BuildBoardGameGameOver(canvas.transform());
  LiveTV::UI::BuildLiveBanner(&root.transform());
}

// One raised state change. storedAtRaise is the manager's own state read inside the handler, which
// shows whether the new state was stored before the event went out.
struct Recorded {
  S state;
  std::string game;
  std::string lobby;
  S storedAtRaise;
};

class Contract {
 public:
  // Waits for two different things: the lobby, which arrives in simulated time, and analytics,
  // whose readiness is set by a service and needs real time. Without the second wait, a test could
  // send events before anything takes them.
  Contract() : h_(Options()) {
    h_.RunUntil([] { return GameManager::Instance && GameManager::Instance->CurrentState == S::IN_LOBBY; }, 5,
                "the lobby");
    h_.RunFor(0.5f);
    WaitReal([] { return GameAnalytics::isFirebaseAvailable.load(); }, "analytics");
  }

  Harness& h() { return h_; }
  GameManager& gm() { return *GameManager::Instance; }
  std::shared_ptr<const Game> game() { return gm().AllGames()->front(); }
  // Simulated time for a scene change and the events that follow it. Checks placed before this
  // call see what happens at once, those after it what happens later.
  void Settle() { h_.RunFor(1.5f); }
  void OpenMenu() {
    gm().OpenGame(game());
    Settle();
  }
  // LoadGameScene takes an index into the scenes of the open game, so a game has to be opened
  // first.
  void OpenGameScene() {
    OpenMenu();
    gm().LoadGameScene(0);
    Settle();
  }
  bool Loaded(const char* path) { return SceneManager::GetSceneByPath(path) != nullptr; }
  StandInGame* StandIn() { return SceneManager::FindObjectOfType<StandInGame>(); }
  std::vector<S> States() const {
    std::vector<S> out;
    for (const auto& r : states) out.push_back(r.state);
    return out;
  }
  // Frames with real time between them, for answers that come from the services' threads.
  void WaitReal(const std::function<bool()>& condition, const char* what, float seconds = 5) {
    // The deadline uses the real clock, unlike RunFor. The condition is tested before the clock,
    // so it runs at least once, and it runs again after each frame; a condition with side effects
    // repeats them.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) {
        // A non-fatal failure: the test is marked as failed but goes on with its next line.
        ADD_FAILURE() << "timed out waiting for " << what;
        return;
      }
      h_.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Reads the written events back from the data folder and returns the parameters of those with
  // the given name. A missing file counts as nothing sent.
  std::vector<json> Sent(const std::string& name) {
    std::vector<json> out;
    auto path = DataFolder::PathOf("analytics.jsonl");
    if (!path) return out;
    std::ifstream in(*path);
    for (std::string text; std::getline(in, text);) {
      // Called with exceptions turned off, so a line that cannot be parsed yields a discarded
      // value. That is not an object, and the next test skips it.
      json j = json::parse(text, nullptr, false);
      if (j.is_object() && j.value("event", "") == name) out.push_back(j.value("params", json::object()));
    }
    return out;
  }

  std::vector<Recorded> states;

 private:
  Harness::Options Options() {
    Harness::Options o;
    o.boot = [this] {
      StandInGame::Reset();
      auto app = ParseAppTemplate(kCatalogue);
      // The lobby and the menu are bare scenes with one object each; the contract needs them to
      // load, not to show anything.
      SceneManager::Register("Scenes/MainLobby", [](Scene& s) { GameObject::Create(s.name()); });
      SceneManager::Register(kMenuScene, [](Scene& s) { GameObject::Create(s.name()); });
      SceneManager::Register(kGameScene, BuildStandInGame);
      SceneManager::Register("Scenes/Persistent", [app](Scene& scene) {
        QuorApp::BuildPersistentScene(scene, app);
        IdentityAndSocial::AddAuthenticationManager();
      });
      SceneManager::LoadPersistentScene("Scenes/Persistent");
      // Subscribed directly after the persistent scene is loaded, so the very first change into
      // the lobby is recorded too. Game and Lobby may be null in an event and are then stored as
      // empty strings.
      GameManager::Instance->OnGameStateChanged.Subscribe([this](GameManager* gm, const GameLifeCycleEventArgs& e) {
        states.push_back({e.StateChangeCommand, e.Game ? e.Game->Id() : "", e.Lobby ? e.Lobby->name : "", gm->CurrentState});
      });
    };
    return o;
  }
  // Declared after states on purpose: members are destroyed in reverse order, so the harness goes
  // first and a late event never reaches a destroyed list.
  Harness h_;
};

// A line of the contract: the name shown in the test report and the function that checks it on a
// freshly booted app.
struct Case {
  const char* name;
  std::function<void(Contract&)> run;
};

std::string TextOf(const Ref<Text>& text) { return text ? text->text() : "<none>"; }
// Looks at the button's own switch and ignores hidden parents. A button that does not exist counts
// as inactive.
bool Active(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }

// ---- the hub ----

void StateChangesLogTheOldStateAndRaiseTheStoredOne(Contract& c) {
  EXPECT_EQ(c.gm().CurrentGame, nullptr);
  ASSERT_NE(c.gm().MainLobby(), nullptr);
  EXPECT_EQ(c.gm().MainLobby()->name, "MainLobby");
  c.states.clear();
  LogCapture log;
  c.OpenMenu();
  EXPECT_EQ(c.gm().CurrentGame, c.game());
  // The log names the state being left, so it runs one step behind the events. Opening the menu
  // logs IN_LOBBY and GAME_OPENED, while the events carry GAME_OPENED and the menu's loaded state.
  EXPECT_TRUE(log.Contains("CurrentState :  IN_LOBBY"));
  EXPECT_TRUE(log.Contains("CurrentState :  GAME_OPENED"));
  ASSERT_EQ(c.States(), (std::vector<S>{S::GAME_OPENED, S::GAME_MODE_SELECTION_SCREEN_LOADED}));
  for (const auto& r : c.states) EXPECT_EQ(r.storedAtRaise, r.state) << ToString(r.state);
}

void RestartReloadsTheGameSceneAndKeepsWhatIsStatic(Contract& c) {
  c.OpenGameScene();
  ASSERT_NE(c.StandIn(), nullptr);
  EXPECT_EQ(c.StandIn()->madeAs, 1);
  // Leaves a mark in both places meant to survive a reload, a static member and a stored
  // preference. A field of the component would be lost.
  StandInGame::carried = 7;
  Preferences::SetInt("standin_round", 2);
  c.states.clear();
  LogCapture log;
  c.gm().RestartCurrentGameLevel();
  // Checked before a frame has run, so this event comes from the call itself. The second one,
  // after Settle, reports the finished reload.
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_SCENE_RELOADED_IMMIDIATE})) << "raised at once";
  c.Settle();
  EXPECT_TRUE(log.Contains("RestartCurrentGameLevel"));
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_SCENE_RELOADED_IMMIDIATE, S::GAME_SCENE_RELOADED}));
  ASSERT_NE(c.StandIn(), nullptr);
  // The number went from 1 to 2, so the component found now is a new one and pointers kept from
  // before the restart are no longer usable.
  EXPECT_EQ(c.StandIn()->madeAs, 2) << "every object of the scene is made anew";
  EXPECT_EQ(StandInGame::carried, 7);
  EXPECT_EQ(Preferences::GetInt("standin_round", 0), 2);
}

void RestartWithoutAGameSceneOnlyLogs(Contract& c) {
  c.OpenMenu();
  c.states.clear();
  LogCapture log;
  c.gm().RestartCurrentGameLevel();
  c.Settle();
  // The immediate event goes out even though no game scene is open, so a listener cannot take it
  // as proof that a reload will follow.
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_SCENE_RELOADED_IMMIDIATE}));
  EXPECT_TRUE(log.Contains("No Game Scene found to reload"));
  EXPECT_TRUE(c.Loaded(kMenuScene));
}

// With no game open both calls do nothing (the lobby's own back key relies on it).
void RestartAndCloseWithNoGameOpenDoNothing(Contract& c) {
  c.states.clear();
  c.gm().RestartCurrentGameLevel();
  c.gm().CloseGame();
  c.Settle();
  EXPECT_TRUE(c.states.empty());
  EXPECT_TRUE(c.Loaded("Scenes/MainLobby"));
}

void CloseGameQuitsClearsTheGameAndLoadsItsLobby(Contract& c) {
  c.OpenGameScene();
  c.states.clear();
  c.gm().CloseGame();
  // No frame has run since the call. Code that needs the game after closing it must have read it
  // before.
  EXPECT_EQ(c.gm().CurrentGame, nullptr) << "cleared at once";
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_QUIT}));
  c.Settle();
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_QUIT, S::IN_LOBBY}));
  EXPECT_TRUE(c.Loaded("Scenes/MainLobby"));
  EXPECT_FALSE(c.Loaded(kGameScene));
}

void GoToLobbyWithNoneLeavesTheOpenGame(Contract& c) {
  c.OpenGameScene();
  c.states.clear();
  LogCapture log;
  // A null lobby means the main one. Leaving an open game this way raises the same two events as
  // CloseGame.
  c.gm().GoToLobby(nullptr);
  c.Settle();
  EXPECT_TRUE(log.Contains("Quiting game Stand In and going to lobby MainLobby"));
  ASSERT_EQ(c.States(), (std::vector<S>{S::GAME_QUIT, S::IN_LOBBY}));
  EXPECT_EQ(c.states[1].lobby, "MainLobby");
  EXPECT_EQ(c.gm().CurrentGame, nullptr);
}

void ProfileInitFillsTheLineUpAndMovesNoCoins(Contract&) {
  CoinSystemHandler::SetCurrentCoin(321);
  // Set before ProfileInit, which fills as many seats as this says.
  MatchMakingSystem::PlayerCount = 2;
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>();
  MatchMakingSystem::Instance->ProfileInit();
  auto& line = *UserProfileHandler::Instance;
  // Seat 0 is the player under their own name; the seats after it receive opponents with a name
  // and a picture.
  EXPECT_EQ(line.PlayersName[0], line.PlayerName());
  EXPECT_FALSE(line.PlayersName[1].empty());
  EXPECT_NE(line.PlayersName[1], line.PlayersName[0]);
  EXPECT_NE(line.PlayersSprite[1], nullptr);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 321);
}

void StartGameShortOfCoinsOffersTheAdvertAndNoRunsTheCloseAction(Contract& c) {
  CoinSystemHandler::SetCurrentCoin(10);
  // The two numbers are the entry fee and the win amount. The balance of 10 is below the fee of
  // 100, which is what brings up the offer.
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{100, 180});
  MatchMakingSystem::PlayerCount = 2;
  int started = 0, closed = 0;
  auto& mm = *MatchMakingSystem::Instance;
  // The first action starts the match and the third runs when the player turns back. The empty
  // list at the end means that no seat's picture or name is replaced.
  mm.StartGame([&] { ++started; }, nullptr, [&] { ++closed; }, {});
  c.h().RunFor(0.5f);
  ASSERT_TRUE(mm.IsOfferOpen());
  EXPECT_EQ(TextOf(mm.m_RefillMsg), "Not enough coins, watch ads to get more 250 coins?");
  // Declining closes the screen, runs the close action once and leaves the coins alone.
  mm.NoButtonPressToCloseWindow();
  c.h().RunFor(0.5f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(mm.IsShown());
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 10);
}

void StartGameRevealsTakesTheFeeAndUsesTheOverrides(Contract& c) {
  CoinSystemHandler::SetCurrentCoin(1000);
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{100, 180});
  MatchMakingSystem::PlayerCount = 2;
  auto rita = Sprite::Circle(Color::Hex("#FF0000"));
  auto omar = Sprite::Circle(Color::Hex("#00FF00"));
  int started = 0;
  // The overrides are given in seat order, a picture and a name for each, and replace what the
  // line-up would otherwise hold.
  MatchMakingSystem::Instance->StartGame([&] { ++started; }, nullptr, nullptr, {{rita, "Rita"}, {omar, "Omar"}});
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1000) << "the fee goes when the opponents are revealed";
  c.h().RunUntil([&] { return started == 1; }, 20, "the reveal");
  // 1000 - 100 = 900: the fee is taken once, between the call and the start action.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 900);
  auto& line = *UserProfileHandler::Instance;
  EXPECT_EQ(line.PlayersName[0], "Rita");
  EXPECT_EQ(line.PlayersName[1], "Omar");
  // Compares the pointers, so the line-up holds the very sprite that was passed in and not a
  // redrawn one.
  EXPECT_EQ(line.PlayersSprite[1], omar);
}

void CoinAddWhenGameWinPaysTheWinAmountOnEveryCall(Contract&) {
  CoinSystemHandler::SetCurrentCoin(500);
  CoinSystemHandler::CurrrentBet = nullptr;
  MatchMakingSystem::Instance->CoinAddWhenGameWin();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 500) << "no stake set";
  // A default stake stands for a guest's and wins nothing, so the balance stays as it is.
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>();
  MatchMakingSystem::Instance->CoinAddWhenGameWin();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 500) << "a guest's stake";
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{50, 90});
  MatchMakingSystem::Instance->CoinAddWhenGameWin();
  MatchMakingSystem::Instance->CoinAddWhenGameWin();
  // 500 + 90 + 90 = 680. The caller has to make sure that a win is reported once.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 680) << "no guard against a second call";
}

void EndPanelRankFormShowsPlacesOrTheDraw(Contract& c) {
  MatchMakingSystem::PlayerCount = 3;
  MatchMakingSystem::Instance->ProfileInit();
  auto& panel = *GameEndPanel::Instance;
  // The draw form: it passes no ranking, and the last argument asks for the draw text in place of
  // the places.
  panel.ShowGameEndPanel(nullptr, false, true);
  c.h().RunFor(0.5f);
  EXPECT_TRUE(panel.IsShown());
  EXPECT_EQ(TextOf(panel.m_VardictText), "Draw");
  for (int seat = 0; seat < 3; ++seat)
    EXPECT_FALSE(panel.m_PlayerRankText[seat]->gameObject().activeInHierarchy()) << seat;

  // The list holds seat numbers in finishing order and is not indexed by seat: seat 2 came first,
  // seat 0 second and seat 1 third.
  panel.ShowGameEndPanel(std::vector<int>{2, 0, 1}, false, false);
  c.h().RunFor(0.5f);
  EXPECT_EQ(TextOf(panel.m_VardictText), "VS");
  EXPECT_EQ(TextOf(panel.m_PlayerRankText[2]), "1st");
  EXPECT_EQ(TextOf(panel.m_PlayerRankText[0]), "2nd");
  EXPECT_EQ(TextOf(panel.m_PlayerRankText[1]), "3rd");
  EXPECT_TRUE(panel.m_PlayersProfile[2]->activeSelf());
  EXPECT_FALSE(panel.m_PlayersProfile[3]->activeSelf()) << "PlayerCount seats only";
}

void EndPanelLevelFormNamesTheLevelAndItsButton(Contract& c) {
  auto& panel = *GameEndPanel::Instance;
  int next = 0;
  // This form takes whether the level was won, its number and the action for the button. One
  // button serves both outcomes and just changes its text from "Next" to "Retry".
  panel.ShowGameEndPanel(true, 4, [&] { ++next; });
  c.h().RunFor(0.5f);
  EXPECT_EQ(TextOf(panel.m_RoundEndComment), "Level 4 Completed !");
  EXPECT_EQ(TextOf(panel.m_NextButtonText), "Next");
  panel.NextLevel();
  EXPECT_EQ(next, 1);
  panel.ShowGameEndPanel(false, 4, [&] { ++next; });
  c.h().RunFor(0.5f);
  EXPECT_EQ(TextOf(panel.m_RoundEndComment), "Level 4 Failed !");
  EXPECT_EQ(TextOf(panel.m_NextButtonText), "Retry");
}

void EndPanelButtonsRunTheGamesHandlers(Contract& c) {
  c.OpenGameScene();
  auto& panel = *GameEndPanel::Instance;
  int mainMenu = 0;
  const HandlerId id = panel.OnMainMenuButtonClicked.Add([&] { ++mainMenu; });
  MatchMakingSystem::PlayerCount = 2;
  panel.ShowGameEndPanel(std::vector<int>{0, 1}, false, false);
  c.h().RunFor(0.5f);
  c.states.clear();
  panel.m_PlayAgainButton->onClick.Invoke();
  c.Settle();
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_SCENE_RELOADED_IMMIDIATE, S::GAME_SCENE_RELOADED}))
      << "the stand-in's play-again handler restarts";
  EXPECT_EQ(c.StandIn()->madeAs, 2);
  panel.ShowGameEndPanel(std::vector<int>{1, 0}, false, false);
  c.h().RunFor(0.5f);
  panel.m_MainMenuButton->onClick.Invoke();
  EXPECT_EQ(mainMenu, 1);
  // The handler refers to a local counter, and the panel outlives this function, so it is removed
  // before returning.
  panel.OnMainMenuButtonClicked.Remove(id);
}

void SettingsPopupShowsTheGroupsButtonsAndReportsOpenAndClose(Contract& c) {
  struct Row {
    SettingsGroupID group;
    bool restart, mainMenu, rules, privacy, about;
  };
  // For each group, which of the five buttons it shows, in the order of the fields above. NULL_
  // shows none, but the popup itself still opens.
  const Row rows[] = {
      {SettingsGroupID::MAINLOBBY, false, false, false, true, true},
      {SettingsGroupID::GAMELOBBY, false, true, false, true, true},
      {SettingsGroupID::GAME_WITH_RULE, true, true, true, false, false},
      {SettingsGroupID::GAME_NO_RULE, true, true, false, false, false},
      {SettingsGroupID::GAME_ONLY_MENU, false, true, false, false, false},
      {SettingsGroupID::NULL_, false, false, false, false, false},
  };
  auto& popup = *SettingsPopup::Instance;
  std::vector<bool> reported;
  const HandlerId id = popup.OnPopupShow.Add([&](bool open) { reported.push_back(open); });
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.group));
    reported.clear();
    popup.Show(row.group);
    c.h().RunFor(0.4f);
    EXPECT_EQ(Active(popup.RestartButton), row.restart);
    EXPECT_EQ(Active(popup.MainMenuButton), row.mainMenu);
    EXPECT_EQ(Active(popup.RulesButton), row.rules);
    EXPECT_EQ(Active(popup.PrivacyButton), row.privacy);
    EXPECT_EQ(Active(popup.AboutButton), row.about);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    popup.Hide();
    // Read straight after Hide, so the closing report comes at once and does not wait for the
    // fade.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    c.h().RunFor(0.25f);
    EXPECT_FALSE(popup.gameObject().activeSelf()) << "hidden once the 0.2 s fade ends";
  }
  popup.OnPopupShow.Remove(id);
}

void SettingsRestartWithoutAHandlerRestartsOnceThroughTheHub(Contract& c) {
  c.OpenGameScene();
  auto& popup = *SettingsPopup::Instance;
  // The hub restarts the level itself only while nobody listens to this event, so the first half
  // needs it empty.
  ASSERT_TRUE(popup.OnRestartGame.empty());
  popup.Show(SettingsGroupID::GAME_NO_RULE);
  c.h().RunFor(0.4f);
  c.states.clear();
  popup.RestartButton->onClick.Invoke();
  // The second click arrives before a frame has run and must not cause a second restart.
  popup.RestartButton->onClick.Invoke();
  c.Settle();
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_SCENE_RELOADED_IMMIDIATE, S::GAME_SCENE_RELOADED}));

  // A game's own handler replaces the hub's restart.
  int own = 0;
  const HandlerId id = popup.OnRestartGame.Add([&] { ++own; });
  popup.Show(SettingsGroupID::GAME_NO_RULE);
  c.h().RunFor(0.4f);
  c.states.clear();
  popup.RestartButton->onClick.Invoke();
  c.Settle();
  EXPECT_EQ(own, 1);
  // No state change at all: with a handler present the hub leaves the restart entirely to the
  // game.
  EXPECT_TRUE(c.states.empty());
  popup.OnRestartGame.Remove(id);
}

void GameStartAndEndNeedAnOpenGameAndSendTheLevel(Contract& c) {
  LogCapture log;
  // The list is static and may already hold entries, so the test compares growth and not absolute
  // size.
  const size_t started = SystemAnalyticsHandler::GamesStarted.size();
  SystemAnalyticsHandler::OnGameStarted(GameModes::GMODE_1P, -1);
  SystemAnalyticsHandler::OnGameComplete(1, GameModes::GMODE_1P, -1);
  SystemAnalyticsHandler::OnLeadComplete();
  // Each of the three calls logs this once and then stops, so nothing is recorded without an open
  // game.
  EXPECT_EQ(log.Count("Current Game is null !!! >>>>"), 3);
  EXPECT_EQ(SystemAnalyticsHandler::GamesStarted.size(), started);

  c.OpenGameScene();
  SystemAnalyticsHandler::OnGameStarted(GameModes::GMODE_2P, -1);
  // The first argument is the player's position and the last the level. A position of -1 means
  // unknown, and the event then has no "userPos" field at all.
  SystemAnalyticsHandler::OnGameComplete(-1, GameModes::GMODE_2P, 3);
  SystemAnalyticsHandler::OnLeadComplete();
  c.h().RunFor(0.2f);
  const auto start = c.Sent("standin_game_start");
  ASSERT_EQ(start.size(), 1u);
  // The fallback is 0, so a missing level could not pass for the -1 that was sent.
  EXPECT_EQ(start[0].value("level", 0), -1);
  const auto end = c.Sent("standin_game_end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].value("level", 0), 3);
  EXPECT_FALSE(end[0].contains("userPos"));
  EXPECT_EQ(SystemAnalyticsHandler::GamesStarted.size(), started + 1);
  EXPECT_FALSE(SystemAnalyticsHandler::OneClickGamePlayMode());
}

// Only the hub's own counters are sent; a game's counter ("cards") and the game count send nothing.
void OnlyTheHubsCountersAreSent(Contract& c) {
  c.OpenGameScene();
  // Counts the events written so far by their line ends. A file that does not exist yet counts as
  // zero.
  auto lines = [] {
    auto text = DataFolder::ReadText("analytics.jsonl");
    return text ? std::count(text->begin(), text->end(), '\n') : 0;
  };
  // The hub sends its own start-up event a few seconds after it starts; let it go out first, so
  // that it cannot land between the two counts below.
  c.h().RunUntil([] { return GameAnalytics::instance && !GameAnalytics::instance->IsInvoking("SendStartEvent"); }, 6,
                 "the start-up event");
  c.h().RunFor(0.2f);
  const auto before = lines();
  GameAnalytics::LogEvents(true, "cards", 1, "standin", "2p");
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(true);
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(false);
  c.h().RunFor(0.2f);
  // Neither the game's own counter nor the two game counts may add a line.
  EXPECT_EQ(lines(), before);
  GameAnalytics::LogEvents(true, "game_start", 1, "standin", "2p", "5");
  c.h().RunFor(0.2f);
  ASSERT_EQ(c.Sent("standin_game_start").size(), 1u);
  // The level goes in as the text "5" and comes out as a number.
  EXPECT_EQ(c.Sent("standin_game_start")[0].value("level", 0), 5);
}

void AdvertsLoadOnAskingAndShowOnlyWhenLoaded(Contract& c) {
  auto& ads = *AdManager::Instance;
  // The call does two jobs: it asks for an advert when none is ready and tells whether one is.
  // Repeating it each frame until it answers true is therefore the intended use.
  c.WaitReal([&] { return ads.LoadInterstitialAd(); }, "an interstitial", 8);
  c.WaitReal([&] { return ads.LoadRewardedAd(); }, "a rewarded advert", 8);
  int shown = 0, canceled = 0;
  ads.ShowRewardedAd([&] { ++shown; }, [&] { ++canceled; });
  // Adds 10 and not 1, so that a wrongly delivered second reward would show as 11 in the check
  // below.
  ads.ShowRewardedAd([&] { shown += 10; }, nullptr);  // none loaded any more: nothing happens
  c.WaitReal([&] { return shown > 0; }, "the reward", 15);
  // Leaves time for a late cancel to arrive before both counters are compared.
  c.h().RunFor(0.5f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(canceled, 0) << "the reward was earned: no cancel";

  ads.ShowInterstitialAdForced();
  c.h().RunFor(0.2f);
  EXPECT_FALSE(ads.LoadInterstitialAd()) << "shown, so a new one is being loaded";

  c.OpenGameScene();
  // The first argument asks for the bottom of the screen, which the flag checked below confirms.
  ads.LoadAndShowBannerAd(false, QuorKit::GameManagementSystem::ScreenOrientation::Portrait);
  c.WaitReal([&] { return ads.IsBannerLoaded; }, "a banner", 8);
  EXPECT_FALSE(ads.LastBannerAdPosOnTop);
}

// A game's restart record.
struct Record {
  // The defaults form the record a game gets when nothing was saved, so false has to mean "no
  // record".
  bool isvalid = false;
  int rounds = 0;
  // Names the fields that go into the saved file and come back from it; a new field has to be
  // added here as well.
  QUOR_FIELDS(isvalid, rounds)
};

// A rewarded advert closed before its reward runs the cancel action once and never the reward.
void ARewardedAdvertClosedEarlyRunsOnlyTheCancelAction(Contract& c) {
  auto& ads = *AdManager::Instance;
  c.WaitReal([&] { return ads.LoadRewardedAd(); }, "a rewarded advert", 8);
  int shown = 0, canceled = 0;
  ads.ShowRewardedAd([&] { ++shown; }, [&] { ++canceled; });
  // Long enough for the advert to be on the screen, but too short for the reward to be earned.
  c.h().RunFor(0.5f);
  ASSERT_TRUE(c.h().Tap("AdvertCanvas/Advertisement/Close"));
  c.WaitReal([&] { return canceled > 0; }, "the cancel action", 5);
  c.h().RunFor(0.5f);
  EXPECT_EQ(canceled, 1);
  EXPECT_EQ(shown, 0);
}

void SwitchesAndSettingsRecordsLiveInOneJsonFilePerKey(Contract&) {
  using MORVIK_KIT::PlayerSettings;
  // A reference to the live settings, so the toggles below change what it shows.
  auto& g = GlobalSettings::instance().globalSettingsData;
  EXPECT_TRUE(g.MusicOn && g.SFXOn && g.VibrationOn) << "all on in a new record";
  GlobalSettings::instance().ToggleMusic();
  GlobalSettings::instance().ToggleVibration();
  // The file is compared as exact text, so a toggle saves at once, in this field order and without
  // spaces. SFXOn was not touched and is written all the same.
  EXPECT_EQ(DataFolder::ReadText("GlobalSettingsData.settings").value_or(""),
            R"({"MusicOn":false,"SFXOn":true,"VibrationOn":false})");

  EXPECT_FALSE(PlayerSettings::HasKey("TICTACTOE"));
  const Record missing = PlayerSettings::Load<Record>("TICTACTOE").value_or(Record{});  // no file: the zero record
  EXPECT_FALSE(missing.isvalid);
  EXPECT_EQ(missing.rounds, 0);
  // Writes TICTACTOE.settings: the key is the file name without its ending.
  ASSERT_TRUE(PlayerSettings::Save("TICTACTOE", Record{true, 3}));
  EXPECT_TRUE(DataFolder::Exists("TICTACTOE.settings"));
  const Record back = PlayerSettings::Load<Record>("TICTACTOE").value_or(Record{});
  EXPECT_TRUE(back.isvalid);
  EXPECT_EQ(back.rounds, 3);
}

void ToastSlidesInAndHidesAfterItsDuration(Contract& c) {
  auto& toast = *ToastNotification::Instance;
  auto* strip = toast.gameObject().GetComponent<RectTransform>();
  ASSERT_NE(strip, nullptr);
  // Remembered before the first toast, as this is the place the strip must return to.
  const Vector2 resting = strip->anchoredPosition();
  toast.Show("Saved", true, -1);
  c.h().RunFor(0.3f);
  EXPECT_EQ(strip->anchoredPosition(), toast.m_TargetPoint->anchoredPosition());
  EXPECT_EQ(TextOf(toast.m_Text), "Saved");
  // 1.1 s after Show the strip is still out, and 0.6 s later it is back. This brackets the 1 s
  // hold together with the slides.
  c.h().RunFor(0.8f);
  EXPECT_EQ(strip->anchoredPosition(), toast.m_TargetPoint->anchoredPosition()) << "a negative duration is 1 s";
  c.h().RunFor(0.6f);
  EXPECT_EQ(strip->anchoredPosition(), resting);
  // Without auto-hide the duration of 0.1 s has no effect, and the strip is still out after two
  // seconds.
  toast.Show("Stays", false, 0.1f);
  c.h().RunFor(2);
  EXPECT_EQ(strip->anchoredPosition(), toast.m_TargetPoint->anchoredPosition()) << "without auto-hide";
}

void AvatarIndexComesFromItsPreference(Contract&) {
  auto& profiles = *UserProfileHandler::Instance;
  EXPECT_EQ(profiles.PlayerAvaterIndex(), 0);
  profiles.SetPlayerAvaterIndex(-1);
  // -1 is stored and returned unchanged. Code that uses the index on AvaterList has to handle it.
  EXPECT_EQ(Preferences::GetInt(UserProfileHandler::kPlayerImageIndexKey, 99), -1);
  EXPECT_EQ(profiles.PlayerAvaterIndex(), -1);
  EXPECT_FALSE(profiles.AvaterList.empty());
}

// ---- the UI kit ----

void DialogTakesOneAnswerAndIgnoresCallsWhileInactive(Contract& c) {
  auto& dialog = *ConfirmationPanel::instance;
  int yes = 0, no = 0;
  // A request made now is dropped and not kept for later: activating the dialog afterwards brings
  // nothing up.
  dialog.gameObject().SetActive(false);
  dialog.ShowConfirmationPanel("Are you sure you want to exit?", [&] { ++yes; }, [&] { ++no; }, "YES", "NO", "CONFIRM");
  dialog.gameObject().SetActive(true);
  c.h().RunFor(0.5f);
  EXPECT_FALSE(dialog.isOpen()) << "nothing shown while the dialog was inactive";

  // Starts as true so that the check also fails when the action never runs.
  bool openWhenAnswered = true;
  dialog.ShowConfirmationPanel("Are you sure you want to exit?", [&] {
    ++yes;
    // Read from inside the answer's action, where the dialog must already have stopped taking
    // input. That is what lets an action open the dialog again without being answered by the same
    // tap.
    openWhenAnswered = dialog._buttonInput;
  }, [&] { ++no; }, "YES", "NO", "CONFIRM");
  c.h().RunFor(0.5f);
  EXPECT_TRUE(dialog.isOpen());
  EXPECT_EQ(TextOf(dialog.HeadingText), "CONFIRM");
  EXPECT_EQ(TextOf(dialog.MessageText), "Are you sure you want to exit?");
  dialog.positiveBtn->onClick.Invoke();
  // Two more taps after the first answer, one on each button; both must be ignored.
  dialog.positiveBtn->onClick.Invoke();
  dialog.negativeBtn->onClick.Invoke();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_FALSE(openWhenAnswered) << "the dialog takes no more answers before the action runs";
  c.h().RunFor(1);
  EXPECT_FALSE(dialog.isOpen());
}

void SoundsAreSilentWhileMusicIsOffAndTheChannelPoolGrows(Contract&) {
  auto& audio = *AudioManager::instance;
  auto clip = AudioClip::Click();
  GlobalSettings::instance().globalSettingsData.MusicOn = false;
  // The music switch silences clips as well. The result is then null, so callers must test it
  // before using the channel.
  EXPECT_EQ(audio.PlayAudioClip(clip, 1), nullptr);
  GlobalSettings::instance().globalSettingsData.MusicOn = true;
  const size_t pool = audio.audioSources.size();
  std::vector<AudioSource*> used;
  // Plays one clip more than there are channels, with no frame in between, so no channel can
  // become free and the last clip needs a new one.
  for (size_t i = 0; i <= pool; ++i) used.push_back(audio.PlayAudioClip(CustomAudioClip{clip, 0.5f}));
  for (auto* channel : used) EXPECT_NE(channel, nullptr);
  EXPECT_EQ(audio.audioSources.size(), pool + 1) << "one channel added when all are busy";
}

void VibrationIsClampedAndOneAtATime(Contract& c) {
  auto& v = *VibrationSystem::instance;
  LogCapture log;
  v.Vibrate(VibrationSystem::DurationType::MAX);
  // Falls inside the first vibration's 600 ms and is dropped, not queued.
  v.Vibrate(VibrationSystem::DurationType::MINIMAL);
  EXPECT_EQ(log.Count("Vibrate "), 1) << "busy for the 600 ms";
  c.h().RunFor(0.7f);
  // A length above the limit is cut down to 600 ms. The waits of 0.7 s before and after it let the
  // previous vibration run out.
  v.Vibrate(5000);
  EXPECT_TRUE(log.Contains("Vibrate 600 ms"));
  c.h().RunFor(0.7f);
  GlobalSettings::instance().globalSettingsData.VibrationOn = false;
  v.Vibrate(VibrationSystem::DurationType::MEDIUM);
  // 200 ms is the medium length, so its absence from the log shows that the switch stopped it.
  EXPECT_FALSE(log.Contains("Vibrate 200 ms"));
}

void StakeCarouselHandsTheChosenStakeAndClosesAfterIt(Contract& c) {
  auto* picker = ScrollSnapSystem::Instance;
  ASSERT_NE(picker, nullptr);
  const auto& stakes = CoinDatabase::Instance().GameModes();
  ASSERT_GE(stakes.size(), 2u);
  // Exactly the first fee, so the first stake can just be paid and the second is locked. A balance
  // equal to the fee counts as enough.
  CoinSystemHandler::SetCurrentCoin(stakes[0].second->EntryFee);
  std::vector<std::string> order;
  std::shared_ptr<GameMode> picked;
  // Both callbacks write into the same list, which records their order as well as how often they
  // ran.
  picker->Open(
      [&](std::shared_ptr<GameMode> m) {
        picked = m;
        order.push_back("pick");
      },
      [&] { order.push_back("close"); });
  c.h().RunFor(0.8f);
  auto panel = [&](int i) { return picker->container->GetChild(i)->gameObject().GetComponent<ScrollablePanel>(); };
  ASSERT_EQ(picker->container->childCount(), static_cast<int>(stakes.size()));
  EXPECT_FALSE(panel(0)->Lock());
  EXPECT_TRUE(panel(1)->Lock()) << "above what the coins can pay";
  // The first stake starts in the middle of the screen, so a tap at the centre chooses it.
  c.h().Tap(Vector2{Screen::width() * 0.5f, Screen::height() * 0.5f});
  c.h().RunFor(0.8f);
  EXPECT_EQ(order, (std::vector<std::string>{"pick", "close"}));
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->EntryFee, stakes[0].second->EntryFee);
  // The choice is also stored as preferences, in addition to being handed to the callback.
  EXPECT_EQ(Preferences::GetInt("EntryFee", -1), stakes[0].second->EntryFee);
  EXPECT_EQ(Preferences::GetInt("WinAmount", -1), stakes[0].second->WinAmount);
  EXPECT_NE(picker->CurrentSelectedAreanaIcon, nullptr);
}

void HeaderBadgesNameTheLineUpAndMarkTheTurn(Contract& c) {
  c.OpenGameScene();
  auto* header = QuorUI::BoardGameHeader::Instance;
  ASSERT_NE(header, nullptr);
  auto& line = *UserProfileHandler::Instance;
  // The badges take their names from the line-up, by seat: the player from entry 0 and the
  // opponent from entry 1.
  line.PlayersName[0] = "Ana";
  line.PlayersName[1] = "Bo";
  header->PlayerProfile->SetProfile(nullptr, true);
  header->OpponentProfile->SetProfile(nullptr, true);
  EXPECT_EQ(TextOf(header->PlayerProfile->m_NameText), "Ana");
  EXPECT_EQ(TextOf(header->OpponentProfile->m_NameText), "Bo");
  header->OpponentProfile->SetScore("3");
  EXPECT_EQ(TextOf(header->OpponentProfile->m_ScoreText), "3");
  // The argument only selects between two preset colours and is not applied itself: white gives
  // SelectedColor, and the other colour tried here gives SelectedColorTwo.
  header->PlayerProfile->SetBorderColor(Color::white());
  EXPECT_EQ(header->PlayerProfile->m_BorderImage->color(), header->PlayerProfile->SelectedColor);
  header->PlayerProfile->SetBorderColor(Color::Hex("#123456"));
  EXPECT_EQ(header->PlayerProfile->m_BorderImage->color(), header->PlayerProfile->SelectedColorTwo);
  header->ProfileSetActive(false);
  EXPECT_FALSE(header->PlayerProfile->gameObject().activeSelf());
  EXPECT_FALSE(header->OpponentProfile->gameObject().activeSelf());
}

void ResultScreenShowsLaterOnAskingAndItsMenuClosesTheGame(Contract& c) {
  c.OpenGameScene();
  auto* over = QuorUI::BoardGameGameOver::Instance;
  ASSERT_NE(over, nullptr);
  int menu = 0, again = 0;
  const HandlerId m = over->OnMenuClicked.Add([&] { ++menu; });
  const HandlerId a = over->OnPlayAgainClicked.Add([&] { ++again; });
  // The delay is in seconds. The menu is still hidden at 0.5 s and visible at 1.3 s.
  over->ShowWinMenu(1.0f);
  c.h().RunFor(0.5f);
  EXPECT_FALSE(over->m_WinMenu->activeSelf());
  c.h().RunFor(0.8f);
  EXPECT_TRUE(over->m_WinMenu->activeSelf());
  over->m_WinPlayAgainButton->onClick.Invoke();
  EXPECT_EQ(again, 1);
  EXPECT_FALSE(over->m_WinMenu->activeSelf());
  // Without a delay the menu is up when the call returns.
  over->ShowLoseMenu();
  EXPECT_TRUE(over->m_LoseMenu->activeSelf());
  c.states.clear();
  // The menu button closes the game through the hub. Handlers added to OnMenuClicked are not
  // called on this path, so a game cannot rely on them for cleaning up.
  over->m_LoseMenuButton->onClick.Invoke();
  c.Settle();
  EXPECT_EQ(menu, 0) << "never run";
  ASSERT_FALSE(c.states.empty());
  EXPECT_EQ(c.states.front().state, S::GAME_QUIT);
  EXPECT_EQ(c.gm().CurrentGame, nullptr);
  (void)m;
  (void)a;
}

// ---- identity ----

void LoggedInIsTheAbsenceOfTheLogoutMarker(Contract&) {
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn()) << "every run starts as a guest";
  // The stored key marks a guest and its absence a logged-in player, so deleting it is what logs
  // in here.
  Preferences::DeleteKey("fb_logut_pressed");
  EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
  Preferences::SetInt("fb_logut_pressed", 1);
  EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
  // Without a picture the field is null, and users of it must be ready for that.
  EXPECT_EQ(IdentityAndSocial::PlayerProfile::instance->ProfilePicture, nullptr);
}

// ---- live TV ----

// A live picked for watching (or made by the player) and queued for the next game, as the
// lobby's live panel does.
LivePtr Queue(const std::string& game, bool byPlayer, int viewers) {
  auto& tv = *LiveTVManager::Instance;
  auto live = std::make_shared<Lives>();
  live->GameName = game;
  live->IsCreatedByPlayer = byPlayer;
  live->ActiveViwersCount = viewers;
  // The live goes into the manager's list and onto the queue, and both hold the same object. It is
  // returned so that tests can check that a game received this very one.
  tv.Lives.push_back(live);
  tv.PushLive(live);
  return live;
}

void AWatchedLiveIsHandedOverAndFastForwardedMuted(Contract& c) {
  auto& tv = *LiveTVManager::Instance;
  tv.QueueLives.clear();
  auto live = Queue("standin", false, 42);
  c.OpenGameScene();
  ASSERT_TRUE(StandInGame::liveAnswered);
  EXPECT_EQ(StandInGame::live, live);
  EXPECT_TRUE(tv.IsInGame());
  EXPECT_EQ(tv.CurrentLive(), live);
  auto* banner = SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->IsShown());
  EXPECT_EQ(banner->viewerCount, 42);
  const auto& g = GlobalSettings::instance().globalSettingsData;
  // Together with the time spent opening the scene, this carries the test past the two seconds of
  // fast-forward.
  c.h().RunFor(1.0f);
  // Two seconds at 100 times speed: the 200 s of game time are over.
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(g.MusicOn && g.SFXOn && g.VibrationOn) << "restored after the fast-forward";
  EXPECT_FALSE(tv.IsFastForwarding());
  EXPECT_GE(Time::time, 200.0f);
}

void AFreshWatchedLiveMutesAndSpeedsUpForItsFirstTwoSeconds(Contract& c) {
  auto& tv = *LiveTVManager::Instance;
  tv.QueueLives.clear();
  c.OpenMenu();
  Queue("standin", false, 5);
  // Called directly from the menu, where no game asks, so the test sees the fast-forward from its
  // first moment. A null callback is accepted.
  tv.ProcessLive("standin", nullptr);
  const auto& g = GlobalSettings::instance().globalSettingsData;
  EXPECT_EQ(Time::timeScale, 100.0f);
  EXPECT_FALSE(g.MusicOn || g.SFXOn || g.VibrationOn);
  // 1.9 s is just short of the two seconds and the next step to 2.1 s just past them, so the end
  // is pinned between the two.
  c.h().RunFor(1.9f);
  EXPECT_TRUE(tv.IsFastForwarding());
  c.h().RunFor(0.2f);
  EXPECT_FALSE(tv.IsFastForwarding());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(g.MusicOn && g.SFXOn && g.VibrationOn);
}

void ALiveOfAnotherGameIsDroppedAndAnEmptyStackGivesNone(Contract& c) {
  auto& tv = *LiveTVManager::Instance;
  tv.QueueLives.clear();
  // The queued name does not match the game that is opened. The game still gets its answer, a null
  // live, and need not wait for one.
  Queue("carrom", false, 9);
  c.OpenGameScene();
  EXPECT_TRUE(StandInGame::liveAnswered);
  EXPECT_EQ(StandInGame::live, nullptr);
  EXPECT_TRUE(tv.QueueLives.empty()) << "dropped";
  EXPECT_FALSE(tv.IsInGame());
  // Cleared by hand, because the flag is static and would still be true from the first answer.
  // After the reload it shows that a new question was answered.
  StandInGame::liveAnswered = false;
  c.gm().RestartCurrentGameLevel();
  c.Settle();
  EXPECT_TRUE(StandInGame::liveAnswered);
  EXPECT_EQ(StandInGame::live, nullptr);
}

void FinishingAWatchedLiveReturnsToTheMainLobby(Contract& c) {
  auto& tv = *LiveTVManager::Instance;
  tv.ProcessLiveFinished();  // nothing current: nothing happens
  tv.QueueLives.clear();
  Queue("standin", false, 3);
  c.OpenGameScene();
  ASSERT_TRUE(tv.IsInGame());
  c.states.clear();
  // Ends the live at once and starts the return to the lobby, which completes later. The banner is
  // therefore checked before Settle, while the game scene that owns it still exists.
  tv.ProcessLiveFinished();
  EXPECT_FALSE(tv.IsInGame());
  EXPECT_EQ(tv.CurrentLive(), nullptr);
  auto* banner = SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->IsShown());
  c.Settle();
  EXPECT_EQ(c.States(), (std::vector<S>{S::GAME_QUIT, S::IN_LOBBY}));
}

void FinishingThePlayersOwnLiveLeavesTheGameWhereItIs(Contract& c) {
  auto& tv = *LiveTVManager::Instance;
  tv.QueueLives.clear();
  // Created by the player and not watched. That one flag turns off both the fast-forward and the
  // return to the lobby.
  Queue("standin", true, 3);
  c.OpenGameScene();
  ASSERT_TRUE(tv.IsInGame());
  EXPECT_EQ(Time::timeScale, 1.0f) << "not fast-forwarded";
  c.states.clear();
  tv.ProcessLiveFinished();
  c.Settle();
  // No state change was raised, so the player goes on with the match after the live has ended.
  EXPECT_TRUE(c.states.empty());
  EXPECT_TRUE(c.Loaded(kGameScene));
}

void TheBannersConfirmedBackTellsTheGame(Contract& c) {
  auto& tv = *LiveTVManager::Instance;
  tv.QueueLives.clear();
  Queue("standin", false, 3);
  c.OpenGameScene();
  auto* banner = SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr);
  // The button just opens the confirmation. The game is told after the positive answer, and within
  // that same call.
  banner->m_BackBtn->onClick.Invoke();
  c.h().RunFor(0.5f);
  ASSERT_TRUE(ConfirmationPanel::instance->isOpen());
  EXPECT_EQ(StandInGame::backObserved, 0);
  ConfirmationPanel::instance->positiveBtn->onClick.Invoke();
  EXPECT_EQ(StandInGame::backObserved, 1);
}

void TheLiveListOpensOnlyForALoggedInPlayer(Contract& c) {
  auto& tv = *LiveTVManager::Instance;
  // The panel is reached through a reference that may be empty, so it is checked before use.
  ASSERT_TRUE(tv.m_GameShowPanel);
  tv.Show();
  c.h().RunFor(0.2f);
  EXPECT_FALSE(tv.m_GameShowPanel->IsShown()) << "a guest";
  // Removes the guest marker, after which the same call opens the list.
  Preferences::DeleteKey("fb_logut_pressed");
  tv.Show();
  c.h().RunFor(0.2f);
  EXPECT_TRUE(tv.m_GameShowPanel->IsShown());
}

// The list that decides what runs: a function above that is not entered here compiles but is never
// tested. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
const Case kCases[] = {
    {"StateChangesLogTheOldStateAndRaiseTheStoredOne", StateChangesLogTheOldStateAndRaiseTheStoredOne},
    {"RestartReloadsTheGameSceneAndKeepsWhatIsStatic", RestartReloadsTheGameSceneAndKeepsWhatIsStatic},
    {"RestartWithoutAGameSceneOnlyLogs", RestartWithoutAGameSceneOnlyLogs},
    {"RestartAndCloseWithNoGameOpenDoNothing", RestartAndCloseWithNoGameOpenDoNothing},
    {"CloseGameQuitsClearsTheGameAndLoadsItsLobby", CloseGameQuitsClearsTheGameAndLoadsItsLobby},
    {"GoToLobbyWithNoneLeavesTheOpenGame", GoToLobbyWithNoneLeavesTheOpenGame},
    {"ProfileInitFillsTheLineUpAndMovesNoCoins", ProfileInitFillsTheLineUpAndMovesNoCoins},
    {"StartGameShortOfCoinsOffersTheAdvertAndNoRunsTheCloseAction", StartGameShortOfCoinsOffersTheAdvertAndNoRunsTheCloseAction},
    {"StartGameRevealsTakesTheFeeAndUsesTheOverrides", StartGameRevealsTakesTheFeeAndUsesTheOverrides},
    {"CoinAddWhenGameWinPaysTheWinAmountOnEveryCall", CoinAddWhenGameWinPaysTheWinAmountOnEveryCall},
    {"EndPanelRankFormShowsPlacesOrTheDraw", EndPanelRankFormShowsPlacesOrTheDraw},
    {"EndPanelLevelFormNamesTheLevelAndItsButton", EndPanelLevelFormNamesTheLevelAndItsButton},
    {"EndPanelButtonsRunTheGamesHandlers", EndPanelButtonsRunTheGamesHandlers},
    {"SettingsPopupShowsTheGroupsButtonsAndReportsOpenAndClose", SettingsPopupShowsTheGroupsButtonsAndReportsOpenAndClose},
    {"SettingsRestartWithoutAHandlerRestartsOnceThroughTheHub", SettingsRestartWithoutAHandlerRestartsOnceThroughTheHub},
    {"GameStartAndEndNeedAnOpenGameAndSendTheLevel", GameStartAndEndNeedAnOpenGameAndSendTheLevel},
    {"OnlyTheHubsCountersAreSent", OnlyTheHubsCountersAreSent},
    {"AdvertsLoadOnAskingAndShowOnlyWhenLoaded", AdvertsLoadOnAskingAndShowOnlyWhenLoaded},
    {"ARewardedAdvertClosedEarlyRunsOnlyTheCancelAction", ARewardedAdvertClosedEarlyRunsOnlyTheCancelAction},
    {"SwitchesAndSettingsRecordsLiveInOneJsonFilePerKey", SwitchesAndSettingsRecordsLiveInOneJsonFilePerKey},
    {"ToastSlidesInAndHidesAfterItsDuration", ToastSlidesInAndHidesAfterItsDuration},
    {"AvatarIndexComesFromItsPreference", AvatarIndexComesFromItsPreference},
    {"DialogTakesOneAnswerAndIgnoresCallsWhileInactive", DialogTakesOneAnswerAndIgnoresCallsWhileInactive},
    {"SoundsAreSilentWhileMusicIsOffAndTheChannelPoolGrows", SoundsAreSilentWhileMusicIsOffAndTheChannelPoolGrows},
    {"VibrationIsClampedAndOneAtATime", VibrationIsClampedAndOneAtATime},
    {"StakeCarouselHandsTheChosenStakeAndClosesAfterIt", StakeCarouselHandsTheChosenStakeAndClosesAfterIt},
    {"HeaderBadgesNameTheLineUpAndMarkTheTurn", HeaderBadgesNameTheLineUpAndMarkTheTurn},
    {"ResultScreenShowsLaterOnAskingAndItsMenuClosesTheGame", ResultScreenShowsLaterOnAskingAndItsMenuClosesTheGame},
    {"LoggedInIsTheAbsenceOfTheLogoutMarker", LoggedInIsTheAbsenceOfTheLogoutMarker},
    {"AWatchedLiveIsHandedOverAndFastForwardedMuted", AWatchedLiveIsHandedOverAndFastForwardedMuted},
    {"AFreshWatchedLiveMutesAndSpeedsUpForItsFirstTwoSeconds", AFreshWatchedLiveMutesAndSpeedsUpForItsFirstTwoSeconds},
    {"ALiveOfAnotherGameIsDroppedAndAnEmptyStackGivesNone", ALiveOfAnotherGameIsDroppedAndAnEmptyStackGivesNone},
    {"FinishingAWatchedLiveReturnsToTheMainLobby", FinishingAWatchedLiveReturnsToTheMainLobby},
    {"FinishingThePlayersOwnLiveLeavesTheGameWhereItIs", FinishingThePlayersOwnLiveLeavesTheGameWhereItIs},
    {"TheBannersConfirmedBackTellsTheGame", TheBannersConfirmedBackTellsTheGame},
    {"TheLiveListOpensOnlyForALoggedInPlayer", TheLiveListOpensOnlyForALoggedInPlayer},
};

// GoogleTest finds this by the argument's namespace and uses it in failure messages; without it,
// the case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Empty, as the state lives in Contract. That object is made in the test body, so each line starts
// from a newly booted app.
class GameContract : public ::testing::TestWithParam<Case> {};

TEST_P(GameContract, Holds) {
  // Booting happens in this constructor, and the harness is taken down when the body ends, also
  // after a failed ASSERT in the case.
  Contract c;
  GetParam().run(c);
}

// Takes each test's name from its case, so a report names the broken line of the contract and not
// an index.
INSTANTIATE_TEST_SUITE_P(Lines, GameContract, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace contract_test
