// The dots-and-boxes screen in the app: touches and captions, the thinking label, the
// computer's pace, a draw, restarts, the exit question and the back key.
#include <gtest/gtest.h>

#include <random>

#include "SubGames/dots_and_boxes/bl_player_manager.h"
#include "SubGames/dots_and_boxes/tests/bl_app_fixture.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/coins/coin_database.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace {

using namespace bl_app_test;
using D = Direction;
using QuorKit::Analytics::SystemAnalyticsHandler;

// Each drawn line is a child of LineParent, so the child count tells whether a touch drew
// something.
int Lines(DotsApp& app) { return app.board().LineParent->childCount(); }
int BoxOf(DotsApp& app, int row, int column) { return app.match().grid.GetBox({row, column}); }
std::string Caption(DotsApp& app) { return app.ui().m_TurnText->text(); }
std::string Thinking(DotsApp& app) { return app.ui().ThinkingText->text(); }

// Counts the vibrations the device is asked for while it lives.
struct VibrationCounter {
  std::vector<int> lengths;
  VibrationCounter() {
    // The hook captures this object's address, so the destructor has to remove it before the
    // object goes away, and the counter must stay where it was built.
    engine::Device::SetShakeHook([this](int ms, float) { lengths.push_back(ms); });
  }
  ~VibrationCounter() { engine::Device::SetShakeHook(nullptr); }
};

// A two-player game on 5 x 4 with the given lines drawn through the board.
void DrawLines(DotsApp& app, const std::vector<std::tuple<int, int, D>>& lines) {
  // This calls the board directly and skips the touch handling, so positions can be set up whoever
  // is to move. GetBox is dereferenced unchecked, so the coordinates must lie on the grid.
  for (const auto& [row, column, dir] : lines) app.board().DrawLine(*app.board().GetBox({row, column}), dir);
}

TEST(DotsAndBoxesScreen, TouchesDrawTheSideTheyPointAtAndTwoClosedBoxesKeepTheTurn) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(false, 54));
  app.h().RunFor(0.3f);
  ASSERT_FALSE(BLAIManager::instance->isActive);
  DrawLines(app, {{2, 1, D::Up}, {2, 1, D::Left}, {2, 1, D::Down}, {2, 2, D::Up}, {2, 2, D::Right}, {2, 2, D::Down}});
  app.h().RunFor(0.2f);
  // The mover is read from the match, not assumed, and the expectations below are written for
  // either player. The six setup lines close no box and leave only the side shared by (2, 1) and
  // (2, 2) open.
  const BLPlayerType mover = app.match().players.CurrentTurn;
  const std::string caption = Caption(app);
  EXPECT_EQ(caption, mover == BLPlayerType::Player ? "Your Turn" : "Opponent Turn");

  // A tap exactly on a dot draws nothing, even on a box's edge.
  const int lines = Lines(app);
  BLDot* dot = app.board().GetBox({2, 1})->GetDot(Corner::UpRight);
  app.h().Tap(app.board().canvas->LocalPointToScreenPoint(dot->rectTransform->anchoredPosition()));
  app.h().RunFor(0.2f);
  EXPECT_EQ(Lines(app), lines);
  EXPECT_EQ(app.match().players.CurrentTurn, mover);

  // A tap inside (2, 1) near the middle of its right edge draws the side (2, 2) shares.
  VibrationCounter vibrations;
  // The vibration counter starts just before this tap, so it holds only what the tap causes. Two
  // boxes close with one line, yet a single entry of 50 is expected.
  app.TapSide(BoxOf(app, 2, 1), D::Right);
  app.h().RunFor(0.2f);
  EXPECT_EQ(Lines(app), lines + 1);
  EXPECT_TRUE(app.match().grid.boxes[BoxOf(app, 2, 2)].isBooked);
  EXPECT_TRUE(app.match().grid.boxes[BoxOf(app, 2, 1)].isBooked);
  auto& badge = mover == BLPlayerType::Player ? app.ui().Player1Profile : app.ui().Player2Profile;
  EXPECT_EQ(badge->m_ScoreText->text(), "2");
  EXPECT_EQ(app.match().players.CurrentTurn, mover) << "closing a box keeps the turn";
  EXPECT_EQ(Caption(app), caption);
  EXPECT_EQ(vibrations.lengths, (std::vector<int>{50})) << "one short vibration for the two boxes";
  app.Shot("two_boxes");

  // A side that passes the turn turns the caption and the markers.
  app.TapSide(BoxOf(app, 0, 0), D::Up);
  app.h().RunFor(0.2f);
  EXPECT_NE(app.match().players.CurrentTurn, mover);
  EXPECT_EQ(Caption(app), mover == BLPlayerType::Player ? "Opponent Turn" : "Your Turn");
  // Exactly one marker is on, the one of the player now to move. The tapped side of (0, 0) closes
  // nothing, so that is the other player.
  EXPECT_EQ(app.ui().Player1Turn->activeSelf(), mover != BLPlayerType::Player);
  EXPECT_EQ(app.ui().Player2Turn->activeSelf(), mover == BLPlayerType::Player);
}

TEST(DotsAndBoxesScreen, StraightSwipesDrawAtOnceAndSetTheFillWhileDiagonalOnesDrawNothing) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(false, 54));
  app.h().RunFor(0.3f);
  auto& board = app.board();
  auto screenOf = [&](int row, int column, engine::Vector2 offset) {
    // Offsets are in the canvas's own units with y upwards, and are converted to screen points
    // only after they have been added to the box centre.
    return board.canvas->LocalPointToScreenPoint(board.layout().BoxCentre({row, column}) + offset);
  };
  struct Case {
    int row, column;
    engine::Vector2 to;  // from the box centre
    int lines;           // drawn by the swipe
    Direction side;
    int fillOrigin;
  };
  // A swipe to the right fills from origin 0 and one to the left from origin 1, so the same kind
  // of side can be filled from either end. The offset (45, 45) has equal components and counts as
  // diagonal. The cases use different sides, so no line from one case blocks a later one.
  const Case cases[] = {{2, 1, {50, 0}, 1, D::Right, 0},
                        {3, 0, {0, -50}, 1, D::Down, 1},
                        {1, 2, {-50, 0}, 1, D::Left, 1},
                        {0, 3, {45, 45}, 0, D::None, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    const int before = Lines(app);
    app.h().Drag(screenOf(c.row, c.column, {0, 0}), screenOf(c.row, c.column, c.to), 0.2f);
    app.h().RunFor(0.1f);
    ASSERT_EQ(Lines(app), before + c.lines);
    // After a diagonal swipe LastSpawnedLine still belongs to an earlier case, so its fill says
    // nothing about this one.
    if (c.lines == 0) continue;
    EXPECT_TRUE(app.match().grid.boxes[BoxOf(app, c.row, c.column)].isDirectionBooked(c.side));
    EXPECT_EQ(board.LastSpawnedLine->fillOrigin, c.fillOrigin);
  }
}

TEST(DotsAndBoxesScreen, HoldingOnADotHighlightsItsNeighboursAndItsOpenWays) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(false, 54));
  app.h().RunFor(0.3f);
  auto& board = app.board();
  DrawLines(app, {{0, 1, D::Up}});  // the segment from the top-left box's top-right dot to its right
  BLDot* dot = board.GetBox({0, 0})->GetDot(Corner::UpRight);
  const engine::Vector2 at = board.canvas->LocalPointToScreenPoint(dot->rectTransform->anchoredPosition());
  const int lines = Lines(app);
  // The pointer is pressed and held, not tapped, because the highlight lasts only until the
  // release. The frames that follow let the board see the press before anything is checked.
  engine::Input::InjectPointer(at, true);
  app.h().RunFrames(3);
  EXPECT_TRUE(dot->isHighLighted);
  EXPECT_EQ(dot->DotImage->color(), board.TappedDotColor);
  // The neighbour to the right is joined by the line just drawn and takes the booked colour. The
  // one below is joined by the open right side of (0, 0) and takes the free colour.
  EXPECT_EQ(dot->GetDot(D::Right)->DotImage->color(), board.BookedDotColor);
  EXPECT_EQ(dot->GetDot(D::Down)->DotImage->color(), board.FreeDotColor);
  EXPECT_TRUE(dot->isDirectionBooked(D::Up)) << "a border dot closes the way off the grid";
  ASSERT_TRUE(board.Arrow->gameObject().activeSelf());
  // The entries follow the order of Direction, as do the arrow's children. Down and Left are still
  // open: they are the right and the top side of box (0, 0).
  const bool open[] = {false, false, true, true};  // Up off the grid, Right drawn
  for (int d = 0; d < 4; ++d) EXPECT_EQ(board.Arrow->GetChild(d)->gameObject().activeSelf(), open[d]) << d;
  app.Shot("dot_highlight");
  engine::Input::InjectPointer(at, false);
  app.h().RunFrames(2);
  EXPECT_EQ(Lines(app), lines) << "a release on a dot draws nothing";
  EXPECT_FALSE(dot->isHighLighted);
  EXPECT_EQ(dot->DotImage->color(), board.DotDefaultColor);
  EXPECT_EQ(dot->GetDot(D::Right)->DotImage->color(), board.DotDefaultColor);
  EXPECT_FALSE(board.Arrow->gameObject().activeSelf());
  // Clearing the highlight must reset only colours and arrows. If it also reset the booked ways, a
  // border dot would offer a line that leaves the grid.
  EXPECT_TRUE(dot->isDirectionBooked(D::Up)) << "the way off the grid stays closed";
}

TEST(DotsAndBoxesScreen, TheThinkingLabelCyclesItsFourTextsEveryHalfSecond) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(false, 54));
  app.h().RunFor(0.3f);
  app.ui().StartThinking(0.2f);
  app.h().RunFor(0.1f);
  EXPECT_FALSE(app.ui().isThinkingShown());
  // This makes 0.25 s since the start, just after the label appears at 0.2 s. The loop then reads
  // every half second, at 0.25, 0.75, 1.25 and so on, each time about 0.05 s after a change of
  // text. The fifth reading shows that the texts start over.
  app.h().RunFor(0.15f);
  ASSERT_TRUE(app.ui().isThinkingShown());
  for (const char* text : {"Thinking", "Thinking.", "Thinking..", "Thinking...", "Thinking"}) {
    EXPECT_EQ(Thinking(app), text);
    app.h().RunFor(0.5f);
  }
  app.ui().StopThinking();
  EXPECT_FALSE(app.ui().isThinkingShown());
  // A pending label is cancelled before it shows.
  app.ui().StartThinking(0.2f);
  app.ui().StopThinking();
  // The wait runs past the 0.2 s delay, so a label that was still pending would have shown by now.
  app.h().RunFor(0.4f);
  EXPECT_FALSE(app.ui().isThinkingShown());
}

TEST(DotsAndBoxesScreen, TheComputerTakesAChainOneLineEveryFourTenthsThenMakesOneClosingMove) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(false, 54));
  app.h().RunFor(0.3f);
  // (0, 0) with three sides, (0, 1) and (0, 2) with two, (0, 3) with one.
  DrawLines(app, {{0, 0, D::Up}, {0, 0, D::Left}, {0, 0, D::Down}, {0, 1, D::Up}, {0, 1, D::Down}, {0, 2, D::Up},
                  {0, 2, D::Down}});
  // The computer is switched on only after the setup, so it does not answer the setup lines. The
  // turn is forced to the player because the next line closes nothing and so hands it to the
  // computer.
  BLAIManager::instance->isActive = true;
  app.match().players.CurrentTurn = BLPlayerType::Player;
  DrawLines(app, {{0, 3, D::Up}});
  const int start = Lines(app);
  ASSERT_TRUE(app.match().players.isEnemyTurn());
  EXPECT_EQ(Caption(app), "Opponent Turn");
  app.h().RunFor(0.3f);
  EXPECT_TRUE(app.ui().isThinkingShown()) << "the label shows 0.2 s after the turn passed";
  EXPECT_EQ(Lines(app), start);
  // The person's touch is refused while the computer plays.
  app.TapSide(BoxOf(app, 4, 3), D::Down);
  EXPECT_EQ(Lines(app), start);
  // Each capture opens the next one: the right side of (0, 0) closes it and gives (0, 1) its third
  // side, then the same happens with (0, 2). After three lines (0, 3) has only two sides, so there
  // is nothing left to take and the score is 3.
  for (int k = 1; k <= 3; ++k) {
    app.h().RunFor(0.4f);
    EXPECT_EQ(Lines(app), start + k) << "capture line " << k;
    EXPECT_FALSE(app.ui().isThinkingShown());
  }
  EXPECT_EQ(app.match().players.EnemyScore, 3);
  EXPECT_TRUE(app.match().players.isEnemyTurn());
  // The two waits bracket the closing move: nothing after 0.45 s, one line after 0.85 s. That line
  // closes no box, so the turn goes back to the person.
  app.h().RunFor(0.45f);
  EXPECT_EQ(Lines(app), start + 3) << "the closing move waits at least half a second";
  app.h().RunFor(0.4f);
  EXPECT_EQ(Lines(app), start + 4);
  EXPECT_TRUE(app.match().players.isPlayerTurn());
  EXPECT_EQ(Caption(app), "Your Turn");
  EXPECT_EQ(app.ui().Player2Profile->m_ScoreText->text(), "3");
  app.h().RunFor(1);
  EXPECT_EQ(Lines(app), start + 4) << "one closing move only";
}

TEST(DotsAndBoxesScreen, WhenTheComputerOpensItsFirstLineComesBeforeTheThinkingLabelIsDue) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(true, 65));
  // The first mover is drawn again until the computer opens, as a fresh game may have it.
  for (int i = 0; i < 64 && app.match().players.isPlayerTurn(); ++i) BLPlayerManager::instance->RandomizePlayerTurn();
  // The redraws above stop at 64, so a run that never picked the computer would fail here and not
  // in the timing checks. Redrawing is possible only while no line has been drawn, which the next
  // check confirms.
  ASSERT_TRUE(app.match().players.isEnemyTurn());
  ASSERT_EQ(Lines(app), 0);
  app.h().RunFor(0.45f);
  EXPECT_EQ(Lines(app), 0) << "an ordinary move waits at least half a second";
  app.h().RunFor(0.4f);
  EXPECT_EQ(Lines(app), 1);
  EXPECT_TRUE(app.match().players.isPlayerTurn());
  // In all 1.45 s have now passed, beyond the 1.2 s at which the label would have appeared.
  app.h().RunFor(0.6f);
  EXPECT_FALSE(app.ui().isThinkingShown()) << "the label due at 1.2 s was cancelled by the move";
}

// Lines of a 5 x 4 game whose end satisfies `wanted` (the two scores), found by playing random
// lines through the rules with `first` to move first.
std::vector<std::pair<int, D>> ScriptedGame(BLPlayerType first, const std::function<bool(int, int)>& wanted) {
  // Each seed gives one complete random game, and the first one that satisfies the condition is
  // returned. If none of the 4999 does, the result is empty, so callers have to check for that or
  // for a finished match.
  for (uint32_t seed = 1; seed < 5000; ++seed) {
    std::mt19937 rng(seed);
    // The match's own random source is fixed to the lower bound. No computer move is made here,
    // and the lines are chosen by rng alone, so a seed gives the same game each time.
    BLMatch m(5, 4, [](int min, int) { return min; });
    m.players.CurrentTurn = first;
    std::vector<std::pair<int, D>> lines;
    while (!m.IsOver()) {
      std::vector<std::pair<int, D>> free;
      // A side between two boxes is listed twice, once from each box, and is therefore picked
      // twice as often as a border side. Drawing it from either box books it in both, so both
      // entries are gone in the next round.
      for (int b = 0; b < m.grid.BoxCount(); ++b)
        for (int d = 0; d < 4; ++d)
          if (!m.grid.boxes[b].isDirectionBooked(static_cast<D>(d))) free.emplace_back(b, static_cast<D>(d));
      // The list cannot be empty while the match is not over, as an unowned box has an open side.
      // That matters because size() - 1 would wrap round for an empty list.
      const auto line = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
      m.DrawLine(line.first, line.second);
      lines.push_back(line);
    }
    if (wanted(m.players.PlayerScore, m.players.EnemyScore)) return lines;
  }
  return {};
}

void PlayScript(DotsApp& app, const std::vector<std::pair<int, D>>& lines) {
  // Every tap has to draw its line. One refused tap would change who moves next, and the final
  // scores would no longer be those of the script.
  for (const auto& [box, dir] : lines) app.TapSide(box, dir);
}

TEST(DotsAndBoxesScreen, TwoPeopleDrawTenAllAndTheEndPanelShowsTheDraw) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(false, 54));
  app.h().RunFor(0.3f);
  // The script has to begin with the same player as the running game, because the condition is on
  // each player's score and a different first mover would swap them.
  const auto lines = ScriptedGame(app.match().players.CurrentTurn, [](int p, int e) { return p == 10 && e == 10; });
  ASSERT_FALSE(lines.empty());
  const size_t completed = SystemAnalyticsHandler::GamesCompleted.size();
  for (const auto& [box, dir] : lines) {
    const BLPlayerType before = app.match().players.CurrentTurn;
    const int owned = app.match().players.PlayerScore + app.match().players.EnemyScore;
    app.TapSide(box, dir);
    ASSERT_TRUE(app.match().grid.boxes[box].isDirectionBooked(dir));
    // The turn passes exactly when the number of owned boxes did not grow. Reading it from the
    // scores checks the turn without relying on the move's own result.
    const bool passed = app.match().players.PlayerScore + app.match().players.EnemyScore == owned;
    EXPECT_EQ(app.match().players.CurrentTurn != before, passed);
    // The last line ends the game and the turn no longer matters, so the caption is checked only
    // before that.
    if (!app.match().IsOver()) {
      EXPECT_EQ(Caption(app), app.match().players.isPlayerTurn() ? "Your Turn" : "Opponent Turn");
    }
  }
  ASSERT_TRUE(app.match().IsOver());
  EXPECT_EQ(app.match().players.PlayerScore, 10);
  EXPECT_EQ(app.match().players.EnemyScore, 10);
  EXPECT_EQ(app.ui().winner, BLPlayerType::None);
  EXPECT_EQ(SystemAnalyticsHandler::GamesCompleted.size(), completed + 1);
  ASSERT_TRUE(app.AwaitEndPanel());
  EXPECT_EQ(GameEndPanel::Instance->m_VardictText->text(), "Draw");
  app.WaitForAdvertToClose();
  app.h().RunFor(1);
  app.Shot("draw_panel");
}

TEST(DotsAndBoxesScreen, TheFirstPlayerWinningATwoPlayerGameIsCountedAndPaysNothing) {
  DotsApp app(true);
  CoinSystemHandler::SetCurrentCoin(2000);
  ASSERT_TRUE(app.Open());
  // A stake left over from an earlier computer game must not pay out here.
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{100, 200});
  ASSERT_TRUE(app.ChooseGrid(false, 54));
  app.h().RunFor(0.3f);
  EXPECT_FALSE(app.h().Find(kPicker)) << "no stake for two people";
  const size_t completed = SystemAnalyticsHandler::GamesCompleted.size();
  // The result is not checked for being empty: with no lines the match would stay unfinished and
  // the next assertion would fail. The script makes the first player win, the one result for which
  // a leftover stake could pay out.
  PlayScript(app, ScriptedGame(app.match().players.CurrentTurn, [](int p, int e) { return p > e; }));
  ASSERT_TRUE(app.match().IsOver());
  EXPECT_EQ(app.ui().winner, BLPlayerType::Player);
  EXPECT_EQ(SystemAnalyticsHandler::GamesCompleted.size(), completed + 1);
  ASSERT_TRUE(app.AwaitEndPanel());
  app.WaitForAdvertToClose();
  // The balance is read only after a pause, so that a prize paid late would still be noticed.
  app.h().RunFor(2.5f);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000);
  app.Shot("two_players_end");
}

TEST(DotsAndBoxesScreen, ARestartReplaysAGuestComputerGameOnTheSameGridWithoutAChoice) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(true, 76));
  app.h().RunFor(1.5f);
  ASSERT_TRUE(app.h().Tap("DotsAndBoxesCanvas/Screen/BoardGameHeader/SettingButton"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap("PopupCanvas/SettingsPopup/Window/Items/Restart"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  // The reload replaces the board, so the instance is tested before it is used. The match then
  // appears without a tap on a grid button, with the 7 x 6 size of the game before.
  ASSERT_TRUE(app.h().RunUntil([&] { return BLBoardManager::instance && app.board().match(); }, 1, "a new grid"));
  EXPECT_EQ(app.match().grid.Row(), 7);
  EXPECT_EQ(app.match().grid.Column(), 6);
  EXPECT_TRUE(app.board().matchStarted);
  EXPECT_TRUE(BLUIManager::isAIMode);
  EXPECT_FALSE(BLUIManager::isGameRestart) << "the restart is consumed by the reloaded scene";
  EXPECT_FALSE(app.h().Find(kHome));
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->EntryFee, 0);
}

TEST(DotsAndBoxesScreen, ALoggedInPlayerStakesCoinsOnEveryGridAndARestartAsksForAStakeAgain) {
  DotsApp app(true);
  CoinSystemHandler::SetCurrentCoin(2000);
  // This running total is kept by the test itself and compared with the stored balance after each
  // game, so a fee or prize booked twice shows up at once.
  int coins = 2000;
  for (const int code : {54, 65, 76}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(app.OpenFromTheLobby());
    ASSERT_TRUE(app.ChooseGrid(true, code));
    app.h().RunFor(0.6f);
    ASSERT_TRUE(app.h().Find(kPicker)) << "the stake carousel is up";
    EXPECT_TRUE(app.h().Find(kHome)) << "nothing starts before a stake";
    if (code == 54) app.Shot("stake_picker");
    ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
    app.h().RunFor(1.5f);
    if (code == 54) app.Shot("matchmaking");
    // Both conditions are needed: the match has to have started and the matchmaking screen has to
    // be gone, since taps are meant for the board behind it.
    ASSERT_TRUE(app.h().RunUntil([&] { return app.board().matchStarted && !MatchMakingSystem::Instance->IsShown(); }, 20,
                                 "the matchmaking reveal"));
    EXPECT_EQ(app.match().grid.BoxCount(), RowsOf(code) * ColumnsOf(code));
    const int fee = CoinSystemHandler::CurrrentBet->EntryFee;
    const int prize = CoinSystemHandler::CurrrentBet->WinAmount;
    ASSERT_GT(fee, 0);
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), coins - fee);
    ASSERT_TRUE(app.PlayByTaps(900));
    // A draw counts as not won, so no prize is expected for it. All three grids have an even
    // number of boxes, so a draw can happen.
    const bool won = app.match().players.PlayerScore > app.match().players.EnemyScore;
    ASSERT_TRUE(app.AwaitEndPanel());
    app.WaitForAdvertToClose();
    app.h().RunFor(2.5f);
    // With a fee of 100 and a prize of 200, a win would take 2000 to 2100 and a loss to 1900.
    coins += -fee + (won ? prize : 0);
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), coins) << "the fee once, and the prize once on a win";
    app.Shot(std::string(won ? "stake_won_" : "stake_lost_") + std::to_string(code));
    // The last game stays on its end panel, because the steps after the loop press the play-again
    // button there.
    if (code == 76) break;
    ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/MainMenu"));
    ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  }

  // Play again asks for a stake again; closing the carousel leaves the home screen.
  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/PlayAgain"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  // The state changes before the carousel is up, so it is awaited separately.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 5, "the carousel again"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Close"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(app.h().Find(kHome));
  EXPECT_FALSE(app.board().matchStarted);
  // The exit button on the home screen closes the game without a question.
  ASSERT_TRUE(app.h().Tap(kBack));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  EXPECT_FALSE(app.h().Find("DialogCanvas/ConfirmationPanel/Content/Window"));
}

TEST(DotsAndBoxesScreen, AStakedWinPaysThePrizeOnce) {
  DotsApp app(true);
  CoinSystemHandler::SetCurrentCoin(2000);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(true, 54));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.board().matchStarted && !MatchMakingSystem::Instance->IsShown(); }, 20,
                               "the matchmaking reveal"));
  const int fee = CoinSystemHandler::CurrrentBet->EntryFee;
  const int prize = CoinSystemHandler::CurrrentBet->WinAmount;
  ASSERT_GT(prize, 0);
  // The computer is set aside before its first line, so that the person's taps decide the game.
  BLAIManager::instance->CancelInvoke();
  // Pending calls and running routines are stopped before the flag is cleared, so no move already
  // on its way can still draw a line. With the computer inactive, taps are accepted for both
  // sides.
  BLAIManager::instance->StopAllRoutines();
  BLAIManager::instance->isActive = false;
  // The script assumes an empty grid; a line already drawn by the computer would make one of its
  // taps fail.
  ASSERT_EQ(Lines(app), 0);
  const auto lines = ScriptedGame(app.match().players.CurrentTurn, [](int p, int e) { return p > e; });
  ASSERT_FALSE(lines.empty());
  PlayScript(app, lines);
  ASSERT_TRUE(app.match().IsOver());
  EXPECT_EQ(app.ui().winner, BLPlayerType::Player);
  ASSERT_TRUE(app.AwaitEndPanel());
  app.WaitForAdvertToClose();
  app.h().RunFor(2.5f);
  // The fee left the balance before play, so the final amount is the start less the fee plus one
  // prize.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee + prize);
  app.Shot("stake_won");
}

TEST(DotsAndBoxesScreen, TheExitQuestionDuringPlayReturnsToTheHomeScreenOnYes) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(app.ChooseGrid(false, 65));
  app.h().RunFor(0.3f);
  ASSERT_TRUE(app.h().Tap(kBack));
  app.h().RunFor(0.5f);
  // While the question is open the board takes no input, so a tap on the dialog cannot also draw a
  // side. Answering no has to release the lock, which the tap on box 0 then proves.
  EXPECT_TRUE(app.board().isInputLocked);
  app.Shot("exit_question");
  ASSERT_TRUE(app.h().Tap(kDialogNo));
  app.h().RunFor(0.5f);
  EXPECT_FALSE(app.board().isInputLocked);
  app.TapSide(0, D::Up);
  EXPECT_TRUE(app.match().grid.boxes[0].isDirectionBooked(D::Up)) << "play goes on after no";
  ASSERT_TRUE(app.h().Tap(kBack));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(kDialogYes));
  // Leaving during play reloads the game's scene and does not go to the lobby, so the home screen
  // comes back with no match behind it.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(app.h().Find(kHome));
  EXPECT_FALSE(app.board().match()) << "no grid until one is chosen";
}

TEST(DotsAndBoxesScreen, TheBackKeyClosesAnOpenGridSelector) {
  DotsApp app(false);
  ASSERT_TRUE(app.Open());
  // Only the mode is tapped here. ChooseGrid would go on to pick a grid, and the selector would no
  // longer be open for the key to close.
  ASSERT_TRUE(app.h().Tap(std::string(kHome) + "/VsComputer"));
  app.h().RunFor(0.2f);
  ASSERT_TRUE(app.h().Find(kSelector));
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.2f);
  EXPECT_FALSE(app.h().Find(kSelector));
  EXPECT_TRUE(app.h().Find(kHome));
  // The key closes the selector and nothing more: the state is still that of the loaded game, with
  // neither a reload nor a return to the lobby.
  EXPECT_TRUE(app.InState(StateChangeCommand::GAME_SCENE_LOADED));
}

}  // namespace
