// Ludo through the whole app with the real hub pieces: a watched live handed over by live TV,
// and a coin match of a logged-in player from the lobby to the end panel and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_hub.h"
#include "SubGames/ludo/ludo_player.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "identity/player_profile.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace {

using namespace Ludo;
using LiveTV::LiveTVManager;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;
using QuorKit::UI::GameEndPanel;

constexpr const char* kCollect = "RewardCanvas/RewardPanel/Window/CollectButton";
constexpr const char* kLogoutKey = IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED;

// The booted app, logged in, with the ludo hub calls counted where a test needs them.
class LudoApp {
 public:
  LudoApp() : h_(Options()) {
    LudoUiManager::isGameRestart = false;
    LudoHub::UseHub();
    auto finished = LudoHub::ProcessLiveFinished;
    LudoHub::ProcessLiveFinished = [this, finished] {
      ++liveFinished;
      finished();
    };
    auto panel = LudoHub::ShowGameEndPanel;
    LudoHub::ShowGameEndPanel = [this, panel](const std::vector<int>& ranks, bool coins, bool draw) {
      panels.push_back(ranks);
      panel(ranks, coins, draw);
    };
    engine::Preferences::DeleteKey(kLogoutKey);
    h_.RunFor(3);
    // A first run greets the player with the sign-up reward.
    if (h_.Find(kCollect)) {
      h_.Tap(kCollect);
      h_.RunFor(1.5f);
    }
  }
  ~LudoApp() {
    engine::Time::timeScale = 1;
    LudoHub::UseHub();
  }
  engine::testing::Harness& h() { return h_; }
  GameManager& hub() { return *GameManager::Instance; }
  LudoGameManager& gm() { return *LudoGameManager::instance; }
  LudoUiManager& ui() { return *LudoUiManager::instance; }
  bool InState(StateChangeCommand s) { return hub().CurrentState == s; }
  std::shared_ptr<const QuorKit::GameManagementSystem::Game> Ludo() {
    for (const auto& g : *hub().AllGames())
      if (g->Id() == "ludo") return g;
    return nullptr;
  }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / ("ludo_" + name + ".png")));
  }

  int liveFinished = 0;
  std::vector<std::vector<int>> panels;

 private:
  static engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [] { QuorApp::Boot(); };
    return o;
  }
  engine::testing::Harness h_;
};

TEST(LudoLiveTV, AWatchedLiveIsPlayedBotAgainstBotAndEndsInTheMainLobbyWithoutEndPanel) {
  LudoApp app;
  auto* tv = LiveTVManager::Instance;
  ASSERT_NE(tv, nullptr);
  LiveTV::LivePtr live;
  for (const auto& l : tv->Lives)
    if (l->GameName == "ludo") live = l;
  ASSERT_TRUE(live) << "live TV lists ludo lives";
  tv->PushLive(live);
  app.hub().OpenGame(app.Ludo());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "ludo loaded"));
  ASSERT_NE(LudoUiManager::instance, nullptr);
  EXPECT_TRUE(app.ui().OpenbyLiveTV);
  EXPECT_FALSE(app.ui().standbyUpdate);
  EXPECT_EQ(app.gm().mGameType, GameType::AI_VS_AI);
  EXPECT_EQ(app.gm().players().size(), 2u);
  EXPECT_EQ(tv->CurrentLive(), live);
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr) << "the ludo scene carries the live banner";
  EXPECT_TRUE(banner->IsShown());
  EXPECT_EQ(banner->OnBackClickObservers.size(), 1u) << "ludo listens to the banner's back";
  app.h().RunFor(3);  // past the fast-forward
  EXPECT_FALSE(tv->IsFastForwarding());
  app.Shot("live_watched");

  engine::Time::timeScale = 60;
  ASSERT_TRUE(app.h().RunUntil([&] { return app.gm().isGameOver(); }, 900, "the bots' match to end"));
  engine::Time::timeScale = 1;
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_TRUE(app.panels.empty()) << "a watched live shows no end panel";
  EXPECT_FALSE(tv->IsInGame());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the main lobby"));
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  EXPECT_FALSE(GameEndPanel::Instance && GameEndPanel::Instance->IsShown());
}

TEST(LudoLiveTV, LeavingThroughTheBannerEndsTheLiveOnce) {
  LudoApp app;
  auto* tv = LiveTVManager::Instance;
  ASSERT_NE(tv, nullptr);
  ASSERT_FALSE(tv->Lives.empty());
  LiveTV::LivePtr live;
  for (const auto& l : tv->Lives)
    if (l->GameName == "ludo") live = l;
  ASSERT_TRUE(live);
  tv->PushLive(live);
  app.hub().OpenGame(app.Ludo());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "ludo loaded"));
  app.h().RunFor(3);
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr);
  banner->OnBackClickObservers.Raise();
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_FALSE(tv->IsInGame());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the main lobby"));
  EXPECT_EQ(app.liveFinished, 1) << "the match left with the scene; nothing ends the live again";
}

}  // namespace
