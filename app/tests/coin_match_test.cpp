// A coin match driven like a player over the real persistent scene: the stake carousel, the
// matchmaking screen with its refill offer, a stand-in game and the game-end panel.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/tests/app_fixture.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/game_analytics.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/matchmaking/screen_art.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace app_test {
namespace {

using namespace engine;
using QuorKit::AdsSystem::AdManager;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;
using QuorKit::UI::NewMatchMakigSystem;
using json = nlohmann::json;

const std::string kScreens = QUOR_SCREENS_DIR;
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
constexpr const char* kOffer = "MatchmakingCanvas/MatchMaking/WatchAdsPanel/Window";
constexpr const char* kAdvert = "AdvertCanvas/Advertisement";

struct Line {
  std::string event;
  json params;
};

// Reads the whole log again on each call, so the counts add up over a test and a later check
// expects 2 where an earlier one expected 1. A line that is not valid JSON is skipped, because
// parse is told not to throw and gives a value that is no object. With no data folder the result
// is empty.
std::vector<Line> Sent(const std::string& name) {
  std::vector<Line> out;
  auto path = DataFolder::PathOf("analytics.jsonl");
  if (!path) return out;
  std::ifstream in(*path);
  for (std::string text; std::getline(in, text);) {
    json j = json::parse(text, nullptr, false);
    if (j.is_object() && j.value("event", "") == name) out.push_back({name, j.value("params", json::object())});
  }
  return out;
}

// The stand-in game: its menu opens the carousel, its game scene runs matchmaking and then a
// match the player ends with a tap on Win or Lose.
struct StandIn {
  // Static because the menu scene is destroyed and rebuilt while a test runs. The values also
  // outlive one App, so CoinApp resets them before each test.
  static inline bool started = false;
  static inline int menuReturns = 0;
};

class StandInMenu : public Component {
 public:
  void OpenPicker() {
    if (!ScrollSnapSystem::Instance) return;
    StandIn::started = false;
    // The first callback gets the picked stake and the second runs when the carousel closes. The
    // bet is set before the load because the game scene's Start goes straight into matchmaking. A
    // close that follows a pick finds started true and is not counted; a close without a pick adds
    // one to menuReturns.
    ScrollSnapSystem::Instance->Open(
        [](std::shared_ptr<GameMode> mode) {
          if (!mode) return;
          CoinSystemHandler::CurrrentBet = mode;
          StandIn::started = true;
          GameManager::Instance->LoadGameScene(0);
        },
        [] {
          if (!StandIn::started) ++StandIn::menuReturns;
        });
  }
};

class StandInGame : public Component {
 public:
  Ref<GameObject> controls;

  // The end panel outlives the game scene, so the ids of both handlers are kept and OnDestroy
  // removes them. Without that, each Play Again would leave an old handler behind and the next tap
  // would restart the level more than once.
  void Start() override {
    auto& panel = *GameEndPanel::Instance;
    againId_ = panel.OnPlayAgainButtonClicked.Add([] { GameManager::Instance->RestartCurrentGameLevel(); });
    menuId_ = panel.OnMainMenuButtonClicked.Add([] { GameManager::Instance->CloseGame(); });
    MatchMakingSystem::PlayerCount = 2;
    // Matchmaking also outlives this scene and may call back after the component is gone, so the
    // callback holds a checked reference instead of a bare this.
    Ref<StandInGame> self(this);
    MatchMakingSystem::Instance->StartGame(
        [self] {
          if (!self) return;
          SystemAnalyticsHandler::OnGameStarted(SystemAnalyticsHandler::GameModes::GMODE_2P);
          if (self->controls) self->controls->SetActive(true);
        },
        ScrollSnapSystem::Instance->CurrentSelectedAreanaIcon, [] { GameManager::Instance->CloseGame(); }, {});
  }
  void OnDestroy() override {
    // The panel can be gone first when the whole app is torn down, and then there is nothing left
    // to unsubscribe from.
    if (!GameEndPanel::Instance) return;
    GameEndPanel::Instance->OnPlayAgainButtonClicked.Remove(againId_);
    GameEndPanel::Instance->OnMainMenuButtonClicked.Remove(menuId_);
  }
  // Hides the buttons first so that one match cannot be ended twice, then credits a win before the
  // panel appears. Slot 0 is the player: {0, 1} puts "1st" in slot 0 after a win, and {1, 0} puts
  // it in slot 1 after a loss. A loss leaves the coins alone, since the fee has already gone.
  void End(bool won) {
    if (controls) controls->SetActive(false);
    if (won) MatchMakingSystem::Instance->CoinAddWhenGameWin();
    SystemAnalyticsHandler::OnGameComplete(won ? 1 : 2, SystemAnalyticsHandler::GameModes::GMODE_2P);
    GameEndPanel::Instance->ShowGameEndPanel(won ? std::vector<int>{0, 1} : std::vector<int>{1, 0}, won, false);
  }

 private:
  HandlerId againId_ = 0, menuId_ = 0;
};

// The game's own loading screen moves straight on to its menu.
class StandInLoading : public Component {
 public:
  void Start() override { GameManager::Instance->LoadGameModeSelectionScreen(); }
};

void BuildLoading(Scene& s) { GameObject::Create("StandInLoading", s).AddComponent<StandInLoading>(); }

void BuildMenu(Scene&) {
  auto& canvas = Ui::RootCanvas("StandInMenu", 0);
  Ui::Panel(Ui::Fill("Background", canvas.transform()), Ui::Palette::Backdrop());
  auto& menu = canvas.gameObject().AddComponent<StandInMenu>();
  auto& rt = Ui::Rect("CoinMatch", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {360, 100});
  Ref<StandInMenu> ref(menu);
  Ui::TextButton(rt, "COIN MATCH", Ui::Palette::Positive()).onClick.AddListener([ref] {
    if (ref) ref->OpenPicker();
  });
}

void BuildGame(Scene&) {
  auto& canvas = Ui::RootCanvas("StandInCanvas", 0);
  auto& table = Ui::Panel(Ui::Fill("Table", canvas.transform()), Color::Hex("#1E6B3A"));
  (void)table;
  Ui::Label(Ui::Rect("Caption", canvas.transform(), {0.5f, 0.5f}, {0, 200}, {600, 80}), "Stand-in match", 40);
  auto& game = canvas.gameObject().AddComponent<StandInGame>();
  auto& controls = Ui::Fill("Controls", canvas.transform());
  Ref<StandInGame> ref(game);
  auto& win = Ui::Rect("Win", controls, {0.5f, 0.5f}, {-160, -60}, {260, 90});
  Ui::TextButton(win, "WIN", Ui::Palette::Positive()).onClick.AddListener([ref] { if (ref) ref->End(true); });
  auto& lose = Ui::Rect("Lose", controls, {0.5f, 0.5f}, {160, -60}, {260, 90});
  Ui::TextButton(lose, "LOSE", Ui::Palette::Negative()).onClick.AddListener([ref] { if (ref) ref->End(false); });
  // Win and Lose stay hidden until matchmaking runs its start callback, so no match can be ended
  // while opponents are still being searched for.
  controls.gameObject().SetActive(false);
  game.controls = &controls.gameObject();
}

// The advert network and analytics answer from their own threads in real time; let real time
// pass between frames while waiting on them.
bool AwaitReal(engine::testing::Harness& h, const std::function<bool()>& condition, float seconds, const char* what) {
  for (int i = 0; i < static_cast<int>(seconds * 200) && !condition(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    h.RunFrames(1);
  }
  EXPECT_TRUE(condition()) << "timed out waiting for " << what;
  return condition();
}

struct CoinApp : App {
  CoinApp() {
    StandIn::started = false;
    StandIn::menuReturns = 0;
    // The base class has already booted and registered bare scenes under these paths. The playable
    // ones take their place here, before a test opens the game.
    SceneManager::Register("Scenes/Full/Loading", BuildLoading);
    SceneManager::Register("Scenes/Full/Mode", BuildMenu);
    SceneManager::Register("Scenes/Full/Game0", BuildGame);
    // Analytics starts on its own thread, so it is awaited before the tests do anything whose
    // events they count.
    AwaitReal(h(), [] { return QuorKit::Analytics::GameAnalytics::isFirebaseAvailable.load(); }, 5, "analytics");
    gm().GoToLobby(nullptr);
    Settle();
  }
  void Shot(const std::string& name) { h().Screenshot(kScreens + "/" + name + ".png"); }
  // The screen can be up with the refill offer and no reveal, so this also asks whether the
  // reveal's own element parent is active.
  bool RevealRunning() {
    auto* r = NewMatchMakigSystem::Instance;
    return r && r->gameObject().activeInHierarchy() && r->m_ElementParennt && r->m_ElementParennt->activeInHierarchy();
  }
  bool MatchmakingShown() { return MatchMakingSystem::Instance && MatchMakingSystem::Instance->IsShown(); }
  void WaitForAdvertToClose() {
    h().RunUntil([this] { return !Visible(kAdvert); }, 15, "the advert to close");
  }
  // Runs a whole reveal, checking the fee is taken only once it ends.
  void RunReveal(int balanceBefore, const std::string& shot) {
    ASSERT_TRUE(h().RunUntil([this] { return RevealRunning(); }, 3, "the reveal"));
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), balanceBefore) << "no fee while opponents are searched for";
    h().RunFor(1);
    if (!shot.empty()) Shot(shot + "_search");
    ASSERT_TRUE(h().RunUntil([] { return NewMatchMakigSystem::Instance->m_Animator->GetCurrentStateInfo().IsName("Found"); },
                             5, "opponents found"));
    h().RunFor(1.4f);
    if (!shot.empty()) Shot(shot + "_found");
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), balanceBefore);
    ASSERT_TRUE(h().RunUntil([this] { return !MatchmakingShown(); }, 3, "the reveal to end"));
  }
};

// One balance runs through the whole test: 2000, less the 200 fee is 1800, plus the 400 prize is
// 2200, less the second fee is 2000, and the loss leaves it there. Each later number rests on the
// starting 2000, which is why that is asserted first.
TEST(CoinMatch, AFullCoinMatchAroundAStandInGame) {
  CoinApp app;
  ASSERT_EQ(CoinSystemHandler::CurrentCoin(), 2000);
  app.Open("full");
  app.Settle();
  ASSERT_TRUE(app.Visible("StandInMenu/CoinMatch"));

  // The carousel: 2000 coins afford the first three stakes.
  ASSERT_TRUE(app.h().Tap("StandInMenu/CoinMatch"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.Visible(kPicker));
  auto* picker = ScrollSnapSystem::Instance;
  for (int i = 0; i < 5; ++i) {
    auto* panel = picker->container->GetChild(i)->gameObject().GetComponent<ScrollablePanel>();
    EXPECT_EQ(panel->Lock(), i >= 3) << "stake " << i;
  }
  EXPECT_EQ(app.Text(std::string(kPicker) + "/Row/Container/Panel0/Body/Prize"), "Prize: 400");
  app.Shot("coin_match_carousel");

  // Picking the first stake loads the game scene, which runs matchmaking for a 200 fee.
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  EXPECT_FALSE(app.Visible(kPicker));
  EXPECT_EQ(StandIn::menuReturns, 0) << "the close after a pick does not send the game back to its menu";
  ASSERT_EQ(CoinSystemHandler::CurrrentBet, CoinDatabase::Instance().GetGameMode("Stage1"));
  // The stake's fee and prize are stored by now although no coin has moved: the reveal below still
  // starts from 2000.
  EXPECT_EQ(Preferences::GetInt("EntryFee"), 200);
  EXPECT_EQ(Preferences::GetInt("WinAmount"), 400);
  app.RunReveal(2000, "coin_match_matchmaking");
  EXPECT_EQ(NewMatchMakigSystem::Instance->m_BetText->text(), "400") << "the pot is twice the fee";
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1800) << "the fee is taken when the opponents are revealed";
  ASSERT_EQ(Sent("full_game_start").size(), 1u);
  // The whole parameter object is compared, so an extra field fails the test just as a wrong level
  // does.
  EXPECT_EQ(Sent("full_game_start")[0].params, (json{{"level", -1}}));
  EXPECT_TRUE(Sent("full_game_end").empty());
  ASSERT_TRUE(app.Visible("StandInCanvas/Controls/Win"));

  // A win pays the prize and shows the panel with the player crowned.
  ASSERT_TRUE(app.h().Tap("StandInCanvas/Controls/Win"));
  // Read straight after the tap with no frames in between the two lines, since End credits the
  // prize before it shows the panel: 1800 + 400 = 2200.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2200);
  ASSERT_EQ(Sent("full_game_end").size(), 1u);
  EXPECT_EQ(Sent("full_game_end")[0].params, (json{{"level", -1}}));
  EXPECT_EQ(SystemAnalyticsHandler::GamesCompleted.size(), 1u);
  app.WaitForAdvertToClose();
  app.h().RunFor(2.2f);
  auto& panel = *GameEndPanel::Instance;
  ASSERT_TRUE(panel.IsShown());
  EXPECT_EQ(panel.m_PlayerRankText[0]->text(), "1st");
  EXPECT_EQ(panel.m_PlayerRankText[1]->text(), "2nd");
  EXPECT_EQ(panel.m_VardictText->text(), "VS");
  EXPECT_EQ(panel.m_CrownImageTransform->parent(), &panel.m_PlayersProfile[0]->transform());
  app.Shot("coin_match_game_end_win");

  // Play again reloads the game scene, which takes the fee again.
  app.states.clear();
  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/PlayAgain"));
  EXPECT_FALSE(panel.IsShown());
  app.RunReveal(2200, "");
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000);
  EXPECT_EQ(app.states, (std::vector<Recorded>{{StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE, "full", ""},
                                               {StateChangeCommand::GAME_SCENE_RELOADED, "full", ""}}));
  EXPECT_EQ(Sent("full_game_start").size(), 2u);

  // A lost match pays nothing and throws confetti for the winner.
  ASSERT_TRUE(app.h().Tap("StandInCanvas/Controls/Lose"));
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000);
  EXPECT_EQ(Sent("full_game_end").size(), 2u);
  app.WaitForAdvertToClose();
  app.h().RunFor(2.2f);
  EXPECT_EQ(panel.m_PlayerRankText[1]->text(), "1st");
  EXPECT_EQ(panel.m_CrownImageTransform->parent(), &panel.m_PlayersProfile[1]->transform());
  app.Shot("coin_match_game_end_lose");
  // Two matches have ended, but the game is still open. Session time belongs to the visit, not to
  // a match, so it appears once, after the return to the lobby.
  EXPECT_TRUE(Sent("full_session_time").empty());

  // Back to the game's lobby.
  app.states.clear();
  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/MainMenu"));
  app.Settle();
  EXPECT_EQ(app.states, (std::vector<Recorded>{{StateChangeCommand::GAME_QUIT, "full", ""},
                                               {StateChangeCommand::IN_LOBBY, "full", ""}}));
  EXPECT_FALSE(panel.IsShown());
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000);
  ASSERT_EQ(Sent("full_session_time").size(), 1u);
  EXPECT_TRUE(Sent("full_session_time")[0].params.contains("time"));
  // Leaving the game must not log another start or end, so both counts stay at the two matches
  // played.
  EXPECT_EQ(Sent("full_game_start").size(), 2u);
  EXPECT_EQ(Sent("full_game_end").size(), 2u);
}

// The game's banner is asked for once its scene has loaded, after its matchmaking has begun; in
// landscape its strip lies where the heading is, and it must stay beneath the screen.
TEST(CoinMatch, ATopBannerArrivingDuringMatchmakingStaysBeneathItsHeading) {
  CoinApp app;
  app.Open("full");
  app.Settle();
  ASSERT_TRUE(app.h().Tap("StandInMenu/CoinMatch"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  // The banner comes in real time while the reveal moves on with the frames, so the next line
  // makes sure that matchmaking is still up when the two are compared.
  ASSERT_TRUE(AwaitReal(app.h(), [&] { return app.Visible("AdBannerCanvas/Banner"); }, 5, "the game's banner"));
  ASSERT_TRUE(app.MatchmakingShown());
  auto* heading = dynamic_cast<RectTransform*>(&app.h().Find("MatchmakingCanvas/MatchMaking/Title")->transform());
  auto* banner = dynamic_cast<RectTransform*>(&app.h().Find("AdBannerCanvas/Banner")->transform());
  ASSERT_TRUE(heading && banner);
  ASSERT_TRUE(heading->screenRect().Overlaps(banner->screenRect())) << "the case this guards: a top strip over the heading";
  // The first hit is the topmost one, so it must belong to the matchmaking canvas. Were the banner
  // drawn above the heading, it would come first here.
  const auto hits = EventSystem::RaycastAll(heading->screenCenter());
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.front()->transform().IsChildOf(app.h().Find("MatchmakingCanvas")->transform()))
      << "drawn on top of the heading: " << hits.front()->gameObject().name();
  app.Shot("coin_match_matchmaking_late_banner");
}

// The refill offer from 150 coins at the first stake: a rewarded advert adds 250, the reveal
// runs, and the fee leaves 200; the game's start runs once.
struct RefillApp : CoinApp {
  int started = 0, closed = 0;
  RefillApp() {
    CoinSystemHandler::SetCurrentCoin(150);
    CoinSystemHandler::CurrrentBet = CoinDatabase::Instance().GetGameMode("Stage1");
    MatchMakingSystem::PlayerCount = 2;
  }
  void Start() {
    MatchMakingSystem::Instance->StartGame([this] { ++started; }, QuorKit::UI::Art::Arena(0), [this] { ++closed; }, {});
    h().RunFrames(2);
  }
};

TEST(CoinMatch, RefillOfferWatchedToTheEndPaysAndStartsTheMatchOnce) {
  RefillApp app;
  // The condition itself asks for the advert, so the request is repeated on each pass until one is
  // ready. It must be there before Yes is tapped.
  AwaitReal(app.h(), [] { return AdManager::Instance->LoadRewardedAd(); }, 5, "a rewarded advert");
  app.Start();
  ASSERT_TRUE(MatchMakingSystem::Instance->IsOfferOpen());
  EXPECT_EQ(app.Text(std::string(kOffer) + "/Message"), "Not enough coins, watch ads to get more 250 coins?");
  EXPECT_FALSE(app.RevealRunning());
  app.Shot("matchmaking_refill_offer");

  ASSERT_TRUE(app.h().Tap(std::string(kOffer) + "/Yes"));
  EXPECT_TRUE(app.Visible(kAdvert));
  EXPECT_FALSE(MatchMakingSystem::Instance->IsOfferOpen());
  app.WaitForAdvertToClose();
  // The reward arrives in real time after the advert has gone. Waiting for any change from 150
  // lets the next line report a wrong amount as such, not as a timeout.
  AwaitReal(app.h(), [] { return CoinSystemHandler::CurrentCoin() != 150; }, 3, "the reward");
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 400);
  EXPECT_FALSE(MatchMakingSystem::Instance->IsOfferOpen());
  app.RunReveal(400, "");
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 200);
  // Three more seconds give a second start callback the chance to show itself before the count is
  // checked.
  app.h().RunFor(3);
  EXPECT_EQ(app.started, 1);
  EXPECT_EQ(app.closed, 0);
}

TEST(CoinMatch, RefillOfferWithoutAnAdvertStaysUpAndSaysSo) {
  RefillApp app;
  // Drops the loaded advert so that Yes has nothing to play. The offer must then stay open and a
  // toast give the reason.
  AdManager::Instance->_rewardedAd.reset();
  app.Start();
  ASSERT_TRUE(MatchMakingSystem::Instance->IsOfferOpen());
  ASSERT_TRUE(app.h().Tap(std::string(kOffer) + "/Yes"));
  EXPECT_TRUE(MatchMakingSystem::Instance->IsOfferOpen()) << "the player is not left on an invisible offer";
  EXPECT_FALSE(app.Visible(kAdvert));
  app.h().RunFor(0.3f);
  EXPECT_EQ(app.toast().m_Text->text(), MatchMakingSystem::kNoAdvertText);
  app.Shot("matchmaking_no_advert");

  ASSERT_TRUE(app.h().Tap(std::string(kOffer) + "/No"));
  EXPECT_FALSE(MatchMakingSystem::Instance->IsShown());
  EXPECT_EQ(app.closed, 1);
  // Calls the decline directly, as the screen with its No button has already closed.
  MatchMakingSystem::Instance->NoButtonPressToCloseWindow();
  EXPECT_EQ(app.closed, 1) << "a second decline does not run the close again";
  EXPECT_EQ(app.started, 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 150);
}

// Closing the advert before its end earns nothing: the balance stays at 150, the match never
// starts, and the screen closes through the close callback, which runs once.
TEST(CoinMatch, RefillAdvertClosedEarlyClosesTheScreen) {
  RefillApp app;
  AwaitReal(app.h(), [] { return AdManager::Instance->LoadRewardedAd(); }, 5, "a rewarded advert");
  app.Start();
  ASSERT_TRUE(app.h().Tap(std::string(kOffer) + "/Yes"));
  ASSERT_TRUE(app.Visible(kAdvert));
  ASSERT_TRUE(app.h().Tap(std::string(kAdvert) + "/Close"));
  AwaitReal(app.h(), [] { return !MatchMakingSystem::Instance->IsShown(); }, 3, "the screen to close");
  EXPECT_EQ(app.closed, 1);
  EXPECT_EQ(app.started, 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 150);
}

}  // namespace
}  // namespace app_test
