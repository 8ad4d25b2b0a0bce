/*
 * Checks how the computer chooses its turn, from whole turns through ThinkNewMove down to the
 * single stages of Decision. In those stages, ProcessMovesAsClass sorts candidates into first,
 * second, third and blunder lists, and HardLevelMove picks from one such list and returns the
 * points to play. The stage tests feed hand-built candidates, so they control class and path
 * directly. Board, turn and last move are static and shared, so a test that depends on them lays
 * out its position first and sets the last move afterwards, because LayOut resets it.
 */
#include <gtest/gtest.h>

#include "SubGames/beads/sixteen_beads/ai/decision.h"
#include "SubGames/beads/sixteen_beads/ai/tests/board_fixture.h"

namespace {

using namespace sixteen_test;

// Builds a plain step without a chain; tests that need a capture overwrite action, havePath and
// the path themselves.
MovePoint Step(int from, int to, MoveType type = MoveType::NORMAL) {
  MovePoint m;
  m.from = from;
  m.to = to;
  m.type = type;
  m.action = BeadAction::MOVE;
  return m;
}

std::vector<std::pair<int, int>> Moves(const std::vector<MovePoint>& list) {
  std::vector<std::pair<int, int>> out;
  for (const MovePoint& m : list) out.push_back({m.from, m.to});
  return out;
}

TEST(SixteenBeadsDecision, ComputerWithoutAMoveReportsItsLoss) {
  auto rec = std::make_shared<Recorder>();
  // 1 has only the neighbours 2 and 6, both occupied, and the landings behind them, 3 and 12, are
  // occupied as well, so Top can neither step nor capture.
  LayOut({1}, {2, 3, 6, 12}, true, rec);
  const Board before = Database::board;
  AI16Darus::ThinkNewMove();
  EXPECT_EQ(rec->calls, std::vector<std::string>{"GameOver(top)"});
  EXPECT_EQ(Database::board, before);
  EXPECT_TRUE(Database::isTopPlayerTurn);
}

TEST(SixteenBeadsDecision, ComputerPlaysALegalReplyToTheOpening) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto rec = std::make_shared<Recorder>();
    AI16Darus::StartAI(rec, DifficultyLevel::HARD);
    // Fixing the seed makes each reply repeatable, while twenty seeds let different choices be
    // tried.
    Decision::Seed(seed);
    ASSERT_TRUE(Activity::PlayerMove(27, 22));
    // Copied after Bottom's step, so it is the position the computer replies to.
    const Board before = Database::board;
    AI16Darus::ThinkNewMove();
    // Even a capture gives two points here: 17 over 22 lands on 27, where 25, 29 and 37 are
    // occupied and no further jump is possible. The check also guards the reads of moved[1].
    ASSERT_EQ(rec->moved.size(), 2u);
    const int from = rec->moved[0], to = rec->moved[1];
    EXPECT_EQ(before[from], Data::Top);
    EXPECT_EQ(before[to], Data::Empty);
    EXPECT_EQ(MathAI::ToBead(to), Data::Top);
    EXPECT_FALSE(Database::isTopPlayerTurn);
    EXPECT_EQ(Database::lastMove, rec->moved);
  }
}

TEST(SixteenBeadsDecision, CaptureGoesOnToTheEndOfItsChain) {
  // Top's 17 can take 22 and then, from 27, Bottom's 32 as well: the whole chain is one turn.
  auto rec = std::make_shared<Recorder>();
  LayOut({17}, {22, 32}, true, rec);
  AI16Darus::ThinkNewMove();
  EXPECT_EQ(rec->moved, (std::vector<uint8_t>{17, 27, 37}));
  EXPECT_EQ(MathAI::CountBeads(Data::Bottom), 0);
  // The chain is not kept as a last move, so no later step can be taken for its reversal; a plain
  // step is kept, as the opening test shows.
  EXPECT_EQ(Database::lastMove, (std::vector<uint8_t>{0, 0}));
}

TEST(SixteenBeadsDecision, RepeatedStepsWaitInTheThirdClass) {
  LayOut({12}, {});
  Database::lastMove = {12, 17};
  std::vector<MovePoint> list = {Step(17, 12), Step(12, 17), Step(12, 13)};
  std::vector<MovePoint> removed;
  Decision::RemoveRepeatedMove(list, removed);
  // A repeat is the last move taken back, here 17 to 12 after 12 to 17. The same step in the same
  // direction stays in the list.
  EXPECT_EQ(Moves(removed), (std::vector<std::pair<int, int>>{{17, 12}}));
  EXPECT_EQ(Moves(list), (std::vector<std::pair<int, int>>{{12, 17}, {12, 13}}));

  std::vector<MovePoint> third;
  const std::vector<MovePoint> first = {Step(17, 12, MoveType::BEST), Step(12, 13, MoveType::NORMAL)};
  // The repeat loses to a NORMAL step although it is rated BEST, and is put off to the third class
  // instead of being dropped.
  EXPECT_EQ(Decision::HardLevelMove(first, third, false), (std::vector<uint8_t>{12, 13}));
  EXPECT_EQ(Moves(third), (std::vector<std::pair<int, int>>{{17, 12}}));
  // In the third class a repeat competes in the lowest bucket only.
  std::vector<MovePoint> last = {Step(17, 12, MoveType::BEST)};
  // As the only candidate the repeat is still played, so the computer is not left without a move.
  EXPECT_EQ(Decision::HardLevelMove(last, last, true), (std::vector<uint8_t>{17, 12}));
  last.push_back(Step(12, 11, MoveType::GOOD));
  EXPECT_EQ(Decision::HardLevelMove(last, last, true), (std::vector<uint8_t>{12, 11}));
}

TEST(SixteenBeadsDecision, BucketsFollowClassAndChain) {
  // Resets the last move to zeros, so none of the steps below counts as a repeat.
  LayOut({}, {});
  MovePoint chain = Step(12, 22, MoveType::GOOD);
  chain.action = BeadAction::CUT;
  chain.havePath = true;
  chain.pathInfo.path = {12, 22, 32};
  std::vector<MovePoint> third;
  // The capture with a chain beats a plain step of the same type, and the result is its full path,
  // not just from and to.
  EXPECT_EQ(Decision::HardLevelMove({Step(7, 12, MoveType::GOOD), chain, Step(6, 12, MoveType::UNKNOWN)}, third, false),
            (std::vector<uint8_t>{12, 22, 32}));
  // A BLUNDER is not picked even when nothing else is there; the empty result says this class
  // offers no move.
  EXPECT_TRUE(Decision::HardLevelMove({Step(7, 12, MoveType::BLUNDER)}, third, false).empty());
}

TEST(SixteenBeadsDecision, PursuitPrefersValueThenRowNearerBottom) {
  struct Case { MovePoint oldP, newP; bool better; const char* why; };
  // A tie keeps the old candidate. Rows are index / 5, so a target on 32 (row 6) beats one on 12
  // (row 2), whereas for equal targets the origin on the lower row wins: 15 (row 3) over 21 (row
  // 4).
  const Case cases[] = {
      {Step(15, 16), Step(15, 20), true, "higher real positional value"},
      {Step(15, 20), Step(19, 24), false, "equal value, equal row, origin on the same row"},
      {Step(16, 12), Step(26, 32), true, "equal value, target on a higher row"},
      {Step(26, 32), Step(16, 12), false, "equal value, target on a lower row"},
      {Step(21, 20), Step(15, 20), true, "same target, origin on a lower row"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decision::IsBetterPoint(c.oldP, c.newP), c.better) << c.why;
}

TEST(SixteenBeadsDecision, OpeningListsSortStepsByWhereTheyGo) {
  // Bottom keeps more than six beads: the opening rules apply.
  LayOut({10, 12, 16, 20, 24}, {30, 31, 32, 33, 34, 36, 37, 38});
  std::vector<MovePoint> first, second, third, blunder;
  MovesInfo info;
  // Some of these steps could not be played: 15 and 13 hold no bead and 20 is occupied. Sorting
  // goes by the points of the candidate, so legality has to be settled earlier.
  const std::vector<MovePoint> steps = {Step(16, 21), Step(15, 20), Step(10, 11), Step(12, 7), Step(12, 17),
                                        Step(20, 25), Step(13, 12)};
  Decision::ProcessMovesAsClass(steps, {}, {}, first, second, third, blunder, info);
  EXPECT_EQ(Moves(info.mustMovingOppning), (std::vector<std::pair<int, int>>{{16, 21}}));
  EXPECT_EQ(Moves(info.gotoMostValuable), (std::vector<std::pair<int, int>>{{15, 20}}));
  // The info lists overlap and do not fix the class: 13 to 12 is listed here but ends in second,
  // while 15 to 20 is in two lists and in first.
  EXPECT_EQ(Moves(info.gotoImportents), (std::vector<std::pair<int, int>>{{15, 20}, {12, 17}, {13, 12}}));
  EXPECT_EQ(Moves(first), (std::vector<std::pair<int, int>>{{15, 20}, {12, 17}}));
  EXPECT_EQ(Moves(second), (std::vector<std::pair<int, int>>{{16, 21}, {13, 12}}));
  EXPECT_EQ(Moves(third), (std::vector<std::pair<int, int>>{{10, 11}, {12, 7}}));
  EXPECT_EQ(Moves(blunder), (std::vector<std::pair<int, int>>{{20, 25}}));

  // A risky bead's step is first class, unless one single landing threatens and it is no opening bead.
  first.clear(), second.clear(), third.clear();
  MovesInfo risky;
  // Both origins are risky and 21 is the single landing, so 11 falls back to third, while 16, an
  // opening bead, still counts as a rescue.
  Decision::ProcessMovesAsClass({Step(11, 6), Step(16, 11)}, {11, 16}, {21}, first, second, third, blunder, risky);
  EXPECT_EQ(Moves(third), (std::vector<std::pair<int, int>>{{11, 6}}));
  EXPECT_EQ(Moves(risky.moveRiskyBeads), (std::vector<std::pair<int, int>>{{16, 11}}));
}

TEST(SixteenBeadsDecision, EndGameStepsCloseInOnBottom) {
  // Three Bottom beads are too few for the opening rules, so steps are sorted by distance to
  // Bottom's mean index instead: 22 to 27 shortens it from 20 to 15, 12 to 7 lengthens it from 30
  // to 35.
  LayOut({12, 22}, {41, 42, 43});
  std::vector<MovePoint> first, second, third, blunder;
  MovesInfo info;
  // Bottom's mean index is 42: 22 -> 27 approaches it, 12 -> 7 leaves it.
  Decision::ProcessMovesAsClass({Step(22, 27), Step(12, 7)}, {}, {}, first, second, third, blunder, info);
  EXPECT_EQ(Moves(first), (std::vector<std::pair<int, int>>{{22, 27}}));
  EXPECT_EQ(Moves(second), (std::vector<std::pair<int, int>>{{12, 7}}));
}

TEST(SixteenBeadsDecision, SingleCaptureFromAValuablePointIsALastResort) {
  LayOut({20}, {16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28});
  MovePoint single = Step(20, 10, MoveType::GOOD);
  single.action = BeadAction::CUT;
  single.havePath = true;
  // Two points mean one capture. Leaving 20 for a single bead puts the move among the blunders
  // despite its GOOD type.
  single.pathInfo.path = {20, 10};
  std::vector<MovePoint> first, second, third, blunder;
  MovesInfo info;
  Decision::ProcessMovesAsClass({single}, {}, {}, first, second, third, blunder, info);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(Moves(blunder), (std::vector<std::pair<int, int>>{{20, 10}}));
}

}  // namespace
