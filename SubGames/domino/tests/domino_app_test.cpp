// Domino through the whole app, as a player meets it: the lobby tile, a match against the bot
// played by drags and taps round by round over the scene's reloads, the match's end, play again
// and back to the lobby; and a match left by the back key that carries on when domino opens again.
#include <gtest/gtest.h>

#include "SubGames/domino/tests/domino_scene_fixture.h"
#include "app/tests/game_app_fixture.h"

namespace {

using namespace Domino;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;

constexpr const char* kNext = "DominoCanvas/Screen/RoundEndPanel/Background/Window/NextRoundButton";
constexpr const char* kDialogYes = "DialogCanvas/ConfirmationPanel/Content/Window/Yes";

// The booted app with a guest, the domino starts counted.
class DominoApp : public game_app_test::GameApp {
 public:
  DominoApp() {
    DominoGameManager::match.ResetGame();
    BoardManager::leadCount = 0;
    DominoHub::UseHub();
    auto started = DominoHub::OnGameStarted;
    DominoHub::OnGameStarted = [this, started](int level) {
      starts.push_back(level);
      started(level);
    };
  }
  ~DominoApp() { DominoHub::UseHub(); }
  void Shot(const std::string& name) { GameApp::Shot("domino_" + name); }
  bool OpenFromTheLobby() { return OpenFromLobby("domino") && AwaitRound(); }
  // A round is dealt and its first move is under way.
  bool AwaitRound() {
    return h().RunUntil([] { return BoardManager::Instance && DominoPlayerController::Instance &&
                                   !DominoPlayerController::Instance->LocalPlayer->m_PlayerDiceList.empty(); },
                       10, "a dealt round");
  }
  void WaitForAdvertToClose() { AwaitReal([&] { return !h().Find(kAdvert); }, 20, "the advert to close"); }

  // One action of the player when it is their move: a draw from the boneyard when it is out, else
  // the first usable tile, dragged onto the table or tapped, by turns. False when there was none.
  bool PlayerAction() {
    auto* board = BoardManager::Instance;
    auto* players = DominoPlayerController::Instance;
    auto* game = DominoGameManager::Instance;
    if (!board || !players || !game || board->roundOver() || !players->ClientPlayerTurn) return false;
    if (DominoDiceSlot::Instance->tileInFlight) return false;
    if (game->extraDicePanel->anchoredPosition().x < 1 && !game->m_InitialisedDiceList.empty()) {
      if (game->extraDicePanel->anchoredPosition().x > 0.5f) return false;
      h().Tap(game->m_InitialisedDiceList.front()->rect().screenCenter());
      return true;
    }
    for (auto& d : players->LocalPlayer->m_PlayerDiceList) {
      if (!d || !d->Tapable) continue;
      if (++moves % 2 == 0) {
        const engine::Vector2 table = static_cast<engine::RectTransform&>(DominoDiceSlot::Instance->transform()).screenCenter();
        h().Drag(d->rect().screenCenter(), table, 0.3f);
      } else {
        h().Tap(d->rect().screenCenter());
      }
      return true;
    }
    return false;
  }
  // Plays until the round-end panel is up.
  bool PlayRound(float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) {
      if (BoardManager::Instance && BoardManager::Instance->roundOver()) break;
      PlayerAction();
      h().RunFor(0.25f);
      if (!longChainPictured && DominoDiceSlot::Instance && DominoDiceSlot::Instance->Count() >= 12 &&
          !DominoDiceSlot::Instance->tileInFlight) {
        h().RunFor(0.6f);  // the board's zoom settles
        Shot("long_chain");
        longChainPictured = true;
      }
    }
    if (!BoardManager::Instance || !BoardManager::Instance->roundOver()) {
      Shot("stuck");
      return false;
    }
    h().RunFor(0.8f);
    WaitForAdvertToClose();
    return true;
  }
  // The round-end panel's button, then the reloaded scene's round.
  bool NextRound() {
    const engine::Ref<DominoGameManager> before(DominoGameManager::Instance);
    if (!h().Tap(kNext)) return false;
    if (!h().RunUntil([&] { return !before && DominoGameManager::Instance && InState(StateChangeCommand::GAME_SCENE_RELOADED); },
                     10, "the reload")) {
      Shot("no_reload");
      return false;
    }
    return AwaitRound();
  }

  // Plays until a match is in its second round; a first round that ends its match (it scored
  // fifty) is followed by a new match.
  bool ReachSecondRound() {
    for (int match = 0; match < 6; ++match) {
      if (!PlayRound(240)) return false;
      const bool over = BoardManager::Instance->matchOver();
      if (!NextRound()) return false;
      if (!over) return DominoGameManager::Round_Number == 2;
    }
    return false;
  }

  std::vector<int> starts;
  int moves = 0;
  bool longChainPictured = false;
};

TEST(DominoInTheApp, AMatchAgainstTheBotIsPlayedToFiftyOverReloadsAndLeftForTheLobby) {
  DominoApp app;
  ASSERT_TRUE(app.OpenFromTheLobby());
  app.h().RunFor(1.5f);
  app.Shot("board");
  EXPECT_EQ(app.starts, std::vector<int>{0});
  int rounds = 0;
  bool pictured = false;
  for (;;) {
    ASSERT_LT(rounds, 30) << "a match ends";
    ASSERT_TRUE(app.PlayRound(240)) << "round " << rounds + 1 << " ends";
    ++rounds;
    const int player = DominoPlayerController::LocalPlayerSocre, bot = DominoPlayerController::OppoentScore;
    EXPECT_EQ(BoardManager::leadCount, rounds);
    if (BoardManager::Instance->matchOver()) break;
    if (!pictured) {
      app.Shot("round_end_in_app");
      pictured = true;
    }
    ASSERT_TRUE(app.NextRound());
    // The match carries over the reload: totals, rows and the round number.
    EXPECT_EQ(DominoGameManager::Round_Number, rounds + 1);
    EXPECT_EQ(BoardManager::Instance->PlayerScoreText->text(), std::to_string(player));
    EXPECT_EQ(BoardManager::Instance->OpponentScoreText->text(), std::to_string(bot));
    if (rounds == 1) {
      app.h().RunFor(3);
      app.Shot("second_round");
    }
  }
  EXPECT_EQ(BoardManager::Instance->NextRoundButtonText->text(), "Play Again");
  const bool won = BoardManager::Instance->WinLoseAnimator->GetBool("WonLocalPlayer");
  const int winnerTotal = std::stoi((won ? BoardManager::Instance->TotalScoreRoundEndLocalPlayerText
                                         : BoardManager::Instance->TotalScoreRoundEndAIText)->text());
  EXPECT_GE(winnerTotal, 50);
  EXPECT_EQ(DominoGameManager::Round_Number, 0) << "the finished match is cleared";
  app.Shot("match_end");
  // One start for the match and one for every next round.
  EXPECT_EQ(app.starts.size(), static_cast<size_t>(rounds));

  // Play again: a new match from its first round, counted once.
  ASSERT_TRUE(app.NextRound());
  EXPECT_EQ(DominoGameManager::Round_Number, 1);
  EXPECT_EQ(BoardManager::Instance->PlayerScoreText->text(), "0");
  EXPECT_EQ(app.starts.size(), static_cast<size_t>(rounds) + 1);
  EXPECT_EQ(app.starts.back(), 0);

  // The exit button asks first; yes goes back to the lobby and ends the match.
  ASSERT_TRUE(app.h().Tap("DominoCanvas/Screen/TopBar/Exit"));
  app.h().RunFor(0.6f);
  app.Shot("exit_question");
  ASSERT_TRUE(app.h().Tap(kDialogYes));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  EXPECT_EQ(DominoGameManager::Round_Number, 0);
  EXPECT_EQ(DominoGameManager::Instance, nullptr);
}

TEST(DominoInTheApp, AMatchLeftByTheBackKeyGoesOnWhenDominoOpensAgain) {
  DominoApp app;
  ASSERT_TRUE(app.OpenFromTheLobby());
  ASSERT_TRUE(app.ReachSecondRound());
  const int player = DominoPlayerController::LocalPlayerSocre, bot = DominoPlayerController::OppoentScore;
  const auto rows = DominoGameManager::PlayerScoreList.size() + DominoGameManager::OpponentScoreList.size();
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap(kDialogYes));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  const size_t starts = app.starts.size();
  ASSERT_TRUE(app.OpenFromTheLobby());
  EXPECT_EQ(DominoGameManager::Round_Number, 3);
  EXPECT_EQ(DominoPlayerController::LocalPlayerSocre, player);
  EXPECT_EQ(DominoPlayerController::OppoentScore, bot);
  EXPECT_EQ(DominoGameManager::PlayerScoreList.size() + DominoGameManager::OpponentScoreList.size(), rows);
  EXPECT_EQ(BoardManager::Instance->PlayerScoreText->text(), std::to_string(player));
  EXPECT_EQ(app.starts.size(), starts) << "no new match is reported";
}


namespace settings {

TEST(DominoInTheApp, TheSettingsRestartStartsANewMatchInAFreshScene) {
  DominoApp app;
  ASSERT_TRUE(app.OpenFromTheLobby());
  ASSERT_TRUE(app.ReachSecondRound());
  ASSERT_EQ(DominoGameManager::Round_Number, 2);
  const size_t starts = app.starts.size();
  ASSERT_TRUE(app.h().Tap("DominoCanvas/Screen/TopBar/Settings"));
  app.h().RunFor(0.6f);
  app.Shot("settings");
  const engine::Ref<DominoGameManager> before(DominoGameManager::Instance);
  ASSERT_TRUE(app.h().Tap("PopupCanvas/SettingsPopup/Window/Items/Restart"));
  ASSERT_TRUE(app.h().RunUntil([&] { return !before && DominoGameManager::Instance; }, 10, "the reload"));
  ASSERT_TRUE(app.AwaitRound());
  EXPECT_EQ(DominoGameManager::Round_Number, 1);
  EXPECT_EQ(DominoPlayerController::LocalPlayerSocre + DominoPlayerController::OppoentScore, 0);
  EXPECT_EQ(BoardManager::Instance->PlayerScoreText->text(), "0");
  EXPECT_EQ(app.starts.size(), starts + 1);
  EXPECT_EQ(app.starts.back(), 0);
}

}  // namespace settings

}  // namespace
