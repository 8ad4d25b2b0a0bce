/*
 * Checks the rules of sixteen beads in three stages: the step and jump tables against lines listed
 * by hand, then whole moves, then the board queries used to judge a move. The table tests need no
 * position, but the others work on the one static board in Database, so each lays out its position
 * or starts a game before calling anything. Moves go through Activity, which changes that board
 * and the turn and reports to a Recorder, whose call list shows whether the turn went on or
 * passed. The queries read the same board and are compared with a copy taken beforehand where they
 * might disturb it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "SubGames/beads/sixteen_beads/ai/tests/board_fixture.h"

namespace {

using namespace sixteen_test;

// The 20 lines of the board, as a player reads them off the drawing.
const std::vector<std::vector<int>> kLines = {
    {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19}, {20, 21, 22, 23, 24}, {25, 26, 27, 28, 29}, {30, 31, 32, 33, 34},
    {10, 15, 20, 25, 30}, {11, 16, 21, 26, 31}, {13, 18, 23, 28, 33}, {14, 19, 24, 29, 34},
    {2, 7, 12, 17, 22, 27, 32, 37, 42},
    {10, 16, 22, 28, 34}, {14, 18, 22, 26, 30},
    {1, 6, 12, 18, 24}, {3, 8, 12, 16, 20},
    {20, 26, 32, 38, 43}, {24, 28, 32, 36, 41},
    {1, 2, 3}, {6, 7, 8}, {36, 37, 38}, {41, 42, 43},
};

// Drops order and duplicates, so a table can be compared with neighbours gathered from several
// lines; order needs its own check.
template <typename T>
std::set<T> AsSet(const std::vector<T>& v) { return {v.begin(), v.end()}; }

TEST(SixteenBeadsTables, EveryStepAndJumpFollowsALine) {
  // Reading a missing key yields an empty set, so cells that are no point must have empty table
  // entries too.
  std::map<int, std::set<int>> moves, landings;
  std::map<int, std::set<std::pair<int, int>>> jumpedBy;
  for (const auto& line : kLines) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      moves[line[i]].insert(line[i + 1]);
      moves[line[i + 1]].insert(line[i]);
    }
    // The bound i + 2 < size avoids unsigned underflow and gives a line of three points exactly
    // one jump: 1, 2, 3 yields only 1 and 3 over 2.
    for (size_t i = 0; i + 2 < line.size(); ++i) {
      landings[line[i]].insert(line[i + 2]);
      landings[line[i + 2]].insert(line[i]);
      jumpedBy[line[i + 1]].insert({std::min(line[i], line[i + 2]), std::max(line[i], line[i + 2])});
    }
  }
  int points = 0;
  for (int p = 0; p < Data::boardSize; ++p) {
    SCOPED_TRACE(p);
    if (IsPoint(p)) ++points;
    EXPECT_EQ(AsSet(Data::wayMove[p]), moves[p]);
    EXPECT_TRUE(std::is_sorted(Data::wayMove[p].begin(), Data::wayMove[p].end()));
    EXPECT_EQ(AsSet(Data::wayCutFrom[p]), landings[p]);
    const auto& cutIt = Data::wayCutIt[p];
    // The loop below reads two entries at a time, so an odd length would run past the end; ASSERT
    // stops the test before that.
    ASSERT_EQ(cutIt.size() % 2, 0u);
    std::set<std::pair<int, int>> pairs;
    for (size_t i = 0; i < cutIt.size(); i += 2) {
      EXPECT_LT(cutIt[i], cutIt[i + 1]);
      if (i > 0) {
        // Strictly rising first points also rule out a pair listed twice, which the set comparison
        // below would not notice.
        EXPECT_LT(cutIt[i - 2], cutIt[i]) << "pairs ordered by their first point";
      }
      pairs.insert({cutIt[i], cutIt[i + 1]});
    }
    EXPECT_EQ(pairs, jumpedBy[p]);
    // The jumped point of every landing is the point between on the line.
    for (int f : Data::wayCutFrom[p]) EXPECT_TRUE(jumpedBy[MathAI::CutBeadIndex(p, f)].count({std::min(p, f), std::max(p, f)}));
  }
  // The five rows of five give 25 points and the two triangles six each, 37 in all.
  EXPECT_EQ(points, 37);
}

// The table test compares landings as sets, so their order is pinned here. Three points are not
// ascending: 10, for instance, lists 12, 22, 20.
TEST(SixteenBeadsTables, LandingListsKeepTheirOrder) {
  for (int p = 0; p < Data::boardSize; ++p) {
    const auto& l = Data::wayCutFrom[p];
    if (p == 10 || p == 16 || p == 34) continue;
    EXPECT_TRUE(std::is_sorted(l.begin(), l.end())) << p;
  }
  EXPECT_EQ(Data::wayCutFrom[10], (std::vector<int>{12, 22, 20}));
  EXPECT_EQ(Data::wayCutFrom[16], (std::vector<int>{8, 18, 28, 26}));
  EXPECT_EQ(Data::wayCutFrom[34], (std::vector<int>{24, 22, 32}));
}

TEST(SixteenBeadsRules, OpeningLetsBottomStepFromItsFrontRowOnly) {
  AI16Darus::StartAI(nullptr, DifficultyLevel::HARD);
  EXPECT_EQ(MathAI::CountBeads(Data::Top), 16);
  EXPECT_EQ(MathAI::CountBeads(Data::Bottom), 16);
  EXPECT_FALSE(Database::isTopPlayerTurn);
  EXPECT_EQ(MathAI::MoveAbleBeads(BeadAction::MOVE, Data::Bottom), (std::vector<int>{25, 26, 27, 28, 29}));
  EXPECT_TRUE(MathAI::MoveAbleBeads(BeadAction::CUT, Data::Bottom).empty());
  EXPECT_TRUE(MathAI::MoveAbleBeads(BeadAction::CUT, Data::Top).empty());
  // 27 lies on no diagonal, so with its own beads on both sides and behind it only 22 is left,
  // while 26 also has the diagonals to 20 and 22.
  EXPECT_EQ(MathAI::BeadPossibleMovePoints(27), (std::vector<int>{22}));
  EXPECT_EQ(MathAI::BeadPossibleMovePoints(26), (std::vector<int>{20, 21, 22}));
}

TEST(SixteenBeadsRules, ANewGameResetsTheTurnButKeepsThePursuitMemory) {
  LayOut({12}, {32}, true);
  Database::countMoves = 9;
  Database::lastMove = {12, 17};
  // The pursuit fields are set after LayOut, which clears them. LayOut has to do that itself
  // because StartAI leaves them alone, as the last three checks show.
  Database::isLastMoveAggressive = true;
  Database::aggressiveMoveFrom = 17;
  Database::aggressiveMoveAt = 22;
  AI16Darus::StartAI(nullptr, DifficultyLevel::EASY);
  EXPECT_FALSE(Database::isTopPlayerTurn);
  EXPECT_EQ(Database::countMoves, 0);
  EXPECT_EQ(Database::lastMove, (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(Database::Level, DifficultyLevel::EASY);
  EXPECT_EQ(Database::board, Data::newBoard);
  EXPECT_TRUE(Database::isLastMoveAggressive);
  EXPECT_EQ(Database::aggressiveMoveFrom, 17);
  EXPECT_EQ(Database::aggressiveMoveAt, 22);
}

TEST(SixteenBeadsRules, JumpsCaptureThePointBetween) {
  struct Case { int from, to, captured; };
  // The jumped point is not simply the mean of the two indices where a triangle meets the square:
  // 1 and 12 average 6.5 and give 6, but 3 and 12 average 7.5 and give 8. Both directions are
  // tried for some pairs.
  for (const Case c : {Case{1, 12, 6}, Case{12, 1, 6}, Case{3, 12, 8}, Case{32, 41, 36}, Case{41, 32, 36},
                       Case{43, 32, 38}, Case{10, 22, 16}, Case{2, 12, 7}, Case{36, 38, 37}}) {
    SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
    auto rec = std::make_shared<Recorder>();
    // The captured bead is the only enemy, so no second capture is possible and the turn must
    // pass.
    LayOut({c.captured}, {c.from}, false, rec);
    EXPECT_EQ(MathAI::CutBeadIndex(c.from, c.to), c.captured);
    EXPECT_EQ(MathAI::GetPositionBy(c.from, c.to), PositionBy::CUT);
    ASSERT_TRUE(Activity::PlayerMove(c.from, c.to));
    EXPECT_EQ(rec->cut, std::vector<int>{c.captured});
    EXPECT_EQ(MathAI::ToBead(c.captured), Data::Empty);
    EXPECT_EQ(MathAI::ToBead(c.from), Data::Empty);
    EXPECT_EQ(MathAI::ToBead(c.to), Data::Bottom);
    EXPECT_EQ(rec->calls.back(), "NextPlayer");
    EXPECT_TRUE(Database::isTopPlayerTurn);
  }
}

TEST(SixteenBeadsRules, PositionOfASecondTap) {
  // Bottom on 27 with Top on 22 and 26, Bottom on 28; 17 and 21 empty.
  struct Case { int from, to; PositionBy expected; const char* why; };
  // The order of the checks matters: tapping 21 twice gives EMPTY and 0 twice gives FORBIDDEN,
  // although origin and target are equal in both, so CURRENT needs a bead on the origin.
  const Case cases[] = {
      {21, 21, PositionBy::EMPTY, "an empty origin, even tapped twice"},
      {27, 27, PositionBy::CURRENT, "the bead itself"},
      {27, 28, PositionBy::FORBIDDEN, "a step onto an own bead"},
      {27, 22, PositionBy::FORBIDDEN, "a step onto an enemy bead"},
      {27, 17, PositionBy::CUT, "a jump over an enemy bead"},
      {27, 29, PositionBy::FORBIDDEN, "a jump over an own bead"},
      {27, 37, PositionBy::FORBIDDEN, "a jump over an empty point"},
      {27, 23, PositionBy::FORBIDDEN, "not on a line"},
      {28, 23, PositionBy::MOVE, "a step to an empty neighbour"},
      {0, 0, PositionBy::FORBIDDEN, "a cell that is no point"},
      {27, 200, PositionBy::FORBIDDEN, "beyond the board"},
  };
  LayOut({22, 26}, {27, 28}, false);
  for (const Case& c : cases) EXPECT_EQ(MathAI::GetPositionBy(c.from, c.to), c.expected) << c.why;
}

TEST(SixteenBeadsRules, RefusedTapChangesNothing) {
  auto rec = std::make_shared<Recorder>();
  LayOut({22}, {27, 28}, false, rec);
  const Board before = Database::board;
  EXPECT_FALSE(Activity::PlayerMove(27, 22));  // occupied
  // 17 is an empty neighbour of 22, so this step would be legal for Top; only the turn forbids it.
  EXPECT_FALSE(Activity::PlayerMove(22, 17));  // the side not to move
  EXPECT_FALSE(Activity::PlayerMove(27, 23));  // off the lines
  EXPECT_EQ(Database::board, before);
  EXPECT_TRUE(rec->calls.empty());
  EXPECT_FALSE(Database::isTopPlayerTurn);
}

TEST(SixteenBeadsRules, CaptureThatCanGoOnKeepsTheTurn) {
  auto rec = std::make_shared<Recorder>();
  // 32 jumps 27 to 22; from 22 it can jump 17 to 12 or 21 to 20.
  LayOut({27, 17, 21}, {32}, false, rec);
  ASSERT_TRUE(Activity::PlayerMove(32, 22));
  // No NextPlayer between the two captures: ContinueMove takes its place and carries the landings
  // the same bead may choose from.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"CutBead", "ContinueMove"}));
  EXPECT_EQ(rec->continueAt, (std::vector<int>{12, 20}));
  EXPECT_FALSE(Database::isTopPlayerTurn);
  EXPECT_EQ(MathAI::GetCounterRisks(22, Data::Bottom), (std::vector<int>{12, 20}));
  ASSERT_TRUE(Activity::PlayerMove(22, 20));
  EXPECT_EQ(rec->cut, (std::vector<int>{27, 21}));
  // Landing on 20 leaves Top's 17 out of reach, so the chain ends although an enemy bead remains.
  EXPECT_EQ(rec->calls.back(), "NextPlayer");
  EXPECT_TRUE(Database::isTopPlayerTurn);
  // countMoves counts turns, not jumps: both captures together add one.
  EXPECT_EQ(Database::countMoves, 1);
}

TEST(SixteenBeadsRules, PathsPlayWholeTurns) {
  LayOut({26, 16}, {32}, false);
  // A path needs an origin and at least one target, so a single point is refused.
  EXPECT_FALSE(Activity::MoveBead(std::vector<uint8_t>{32}));
  // 32 takes 26 on the way to 20, then 16 on the way to 12; the turn passes once, after the last
  // jump.
  ASSERT_TRUE(Activity::MoveBead(std::vector<uint8_t>{32, 20, 12}));
  EXPECT_EQ(MathAI::CountBeads(Data::Top), 0);
  EXPECT_EQ(MathAI::ToBead(12), Data::Bottom);
  EXPECT_TRUE(Database::isTopPlayerTurn);
  EXPECT_FALSE(Activity::MoveBead(12, 14));  // a jump over an empty point
  EXPECT_TRUE(Database::isTopPlayerTurn);
}

TEST(SixteenBeadsQueries, CountsOfACandidateMove) {
  // Top steps 16 -> 21, between its own 20 and Bottom's 22, and next to Bottom's 26.
  LayOut({16, 20}, {22, 26}, true);
  const Board before = Database::board;
  // The counts describe the position after the step, with 16 empty and 21 occupied, yet the move
  // is not left on the board.
  const PointInfo info = MathAI::GetBeadPointInfo(16, 21);
  EXPECT_EQ(Database::board, before);
  EXPECT_EQ(info.risk, 1);          // 16 (now empty) - 21 - 26 (Bottom)
  EXPECT_EQ(info.attack, 1);        // 20 (Top) - 21 - 22 (Bottom)
  EXPECT_EQ(info.counterRisk, 2);   // over 22 to 23, over 26 to 31
  EXPECT_EQ(info.grab, 1);          // over 16 (empty) to 11
  EXPECT_EQ(info.counterDefend, 0);
  // Each threat is two entries in a flat list, the capturing bead and then its landing point: 26
  // jumps 21 into 16.
  EXPECT_EQ(MathAI::GetRisks(16, 21, Data::Top, PositionBy::MOVE), (std::vector<int>{26, 16}));
  EXPECT_EQ(Database::board, before);
}

TEST(SixteenBeadsQueries, RiskyBeadsAndCloud) {
  // Top's 22 can be taken by 27 (landing 17) and by 21 (landing 23): listed once, first capture found.
  LayOut({22}, {27, 21}, true);
  const auto [beads, landings] = MathAI::GetRiskyBeads(Data::Top);
  EXPECT_EQ(beads, std::vector<uint8_t>{22});
  EXPECT_EQ(landings, std::vector<uint8_t>{17});
  // The cloud is the mean index of a side's beads, here (27 + 21) / 2 = 24. A side without beads
  // gives 0, as checked below, instead of a division by zero.
  EXPECT_EQ(MathAI::GetBeadsCloud(Data::Bottom), 24);
  LayOut({22}, {}, true);
  EXPECT_EQ(MathAI::GetBeadsCloud(Data::Bottom), 0);
  EXPECT_EQ(MathAI::CountBeads(Data::Bottom), 0);
}

TEST(SixteenBeadsQueries, SafetyOfAnEmptiedPointAndSingleCaptures) {
  // If Top's 17 leaves, Bottom's 27 could jump Top's 22 into 17.
  LayOut({17, 22}, {27}, true);
  // The point is judged as if it were already empty, though Top's own bead still stands on 17.
  EXPECT_FALSE(MathAI::IsSafeEmptyPointForCut(17, Data::Top));
  EXPECT_TRUE(MathAI::IsSafeEmptyPointForCut(12, Data::Top));
  // A Bottom bead landing on 12 after taking 17 could go on over 11 to 10: not a single capture.
  LayOut({17, 11}, {22}, true);
  const Board before = Database::board;
  // The side passed is the one losing the bead, not the one capturing. The arguments are the
  // landing point, then the captured bead.
  EXPECT_FALSE(MathAI::IsCutOnlyOneBead(12, 17, Data::Top));
  // Filling 10 blocks the landing behind 11, so the capture of 17 can no longer go on. The cell is
  // emptied again before the boards are compared.
  Database::board[10] = Data::Top;
  EXPECT_TRUE(MathAI::IsCutOnlyOneBead(12, 17, Data::Top));
  Database::board[10] = Data::Empty;
  EXPECT_EQ(Database::board, before);
}

}  // namespace
