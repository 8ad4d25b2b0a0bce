/*
 * Checks the rules of the board and the computer's choice without a screen. Positions are given as
 * the points of beads 0 to 5, so the first three numbers are the Player's and the last three the
 * Enemy's. The computer tests hand ComputerTurn a seeded random source and check which kind of
 * step it picks. The full games at the end join the two parts, with Choose feeding MoveBead and
 * CheckForGameOver after each step.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "SubGames/beads/three_beads/core/three_beads_board.h"

namespace {

using namespace ThreeBeads;

constexpr TBPlayerType P = TBPlayerType::Player;
constexpr TBPlayerType E = TBPlayerType::Enemy;

// Copies of the returned function share one generator through the shared_ptr.
// uniform_int_distribution includes both ends, hence max - 1. Drawn values can differ between
// standard libraries, so the tests assert what holds for whichever value comes.
Range Seeded(uint32_t seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); };
}

TEST(ThreeBeadsBoard, NeighboursFollowTheEightLines) {
  for (int p = 0; p < Board::kPoints; ++p) {
    std::set<int> near;
    for (int d = 0; d < 8; ++d) {
      const auto dir = static_cast<SwipeDirection>(d);
      const int n = Board::GetPointOnDir(p, dir);
      if (n == Board::kNone) continue;
      near.insert(n);
      // Neighbourhood is symmetric: 0 down-right is 4, and 4 up-left is 0 again.
      EXPECT_EQ(Board::GetPointOnDir(n, GetOppositeDirectionOf(dir)), p);
    }
    // A corner has two straight neighbours and the centre; an edge point has three straight ones
    // and no diagonal. The set would come out smaller if two directions led to the same point.
    EXPECT_EQ(near.size(), p == 4 ? 8u : 3u) << p;
  }
  // An edge point has no diagonal neighbour: from 1 down-right is not 5.
  EXPECT_EQ(Board::GetPointOnDir(1, SwipeDirection::DownRightSwipe), Board::kNone);
  EXPECT_EQ(Board::GetPointOnDir(0, SwipeDirection::DownRightSwipe), 4);
  EXPECT_EQ(Board::GetPointOnDir(0, SwipeDirection::UpSwipe), Board::kNone);
}

TEST(ThreeBeadsBoard, LinesWinExceptTheOwnHomeRow) {
  struct Case { const char* line; std::array<int, 3> points; bool playerWins, enemyWins; };
  const Case cases[] = {
      {"row 0, the Enemy's home", {0, 1, 2}, true, false},
      {"row 1", {3, 4, 5}, true, true},
      {"row 2, the Player's home", {6, 7, 8}, false, true},
      {"column 0", {0, 3, 6}, true, true},
      {"column 1", {1, 4, 7}, true, true},
      {"column 2", {2, 5, 8}, true, true},
      {"diagonal", {0, 4, 8}, true, true},
      {"other diagonal", {6, 4, 2}, true, true},
  };
  for (const Case& c : cases) {
    // Six points remain and every other one is used: for row 0, rest is 3 to 8 and the other side
    // gets 3, 5 and 7, so no two beads share a point.
    std::vector<int> rest;
    for (int p = 0; p < 9; ++p)
      if (p != c.points[0] && p != c.points[1] && p != c.points[2]) rest.push_back(p);
    // The Player's line, the Enemy elsewhere; then the reverse.
    Board mine = Board::WithBeadsOn({c.points[0], c.points[1], c.points[2], rest[0], rest[2], rest[4]});
    EXPECT_EQ(mine.CheckForGameOver(P), c.playerWins) << c.line;
    Board theirs = Board::WithBeadsOn({rest[0], rest[2], rest[4], c.points[0], c.points[1], c.points[2]});
    EXPECT_EQ(theirs.CheckForGameOver(E), c.enemyWins) << c.line;
  }
  // Only the side that has just moved is tested.
  const Board playerLine = Board::WithBeadsOn({3, 4, 5, 0, 1, 8});
  EXPECT_TRUE(playerLine.CheckForGameOver(P));
  EXPECT_FALSE(playerLine.CheckForGameOver(E));
  // In the starting position both sides stand on their own home row, which must not count as a
  // win.
  EXPECT_FALSE(Board().CheckForGameOver(P));
  EXPECT_FALSE(Board().CheckForGameOver(E));
}

TEST(ThreeBeadsBoard, MovesOnlyTheSideToMoveOntoAnEmptyNeighbour) {
  Board b;
  EXPECT_FALSE(b.MoveBead(6, SwipeDirection::UpSwipe, E)) << "a bead of the side not to move";
  EXPECT_FALSE(b.MoveBead(6, SwipeDirection::RightSwipe, P)) << "onto an occupied point";
  EXPECT_FALSE(b.MoveBead(6, SwipeDirection::DownSwipe, P)) << "off the board";
  EXPECT_FALSE(b.MoveBead(7, SwipeDirection::UpRightSwipe, P)) << "no diagonal from an edge point";
  EXPECT_FALSE(b.MoveBead(3, SwipeDirection::UpSwipe, P)) << "no bead there";
  // The refused moves above must leave the board as it was, since the successful one below starts
  // from the same b.
  EXPECT_EQ(b.BeadAt(6), 0);
  ASSERT_TRUE(b.MoveBead(6, SwipeDirection::UpRightSwipe, P));
  EXPECT_EQ(b.BeadAt(4), 0);
  EXPECT_EQ(b.PointOf(0), 4);
  EXPECT_TRUE(b.IsEmpty(6));
}

TEST(ThreeBeadsBoard, SwipeDirectionOfAPointerMovement) {
  struct Case { float x, y; SwipeDirection d; };
  const Case cases[] = {
      {0, 1, SwipeDirection::UpSwipe},         {1, 1, SwipeDirection::UpRightSwipe},
      {1, 0, SwipeDirection::RightSwipe},      {1, -1, SwipeDirection::DownRightSwipe},
      {0, -1, SwipeDirection::DownSwipe},      {-1, -1, SwipeDirection::DownLeftSwipe},
      {-1, 0, SwipeDirection::LeftSwipe},      {-1, 1, SwipeDirection::UpLeftSwipe},
      {2, 0.5f, SwipeDirection::RightSwipe},   {0.25f, 3, SwipeDirection::UpSwipe},
      {0, 0, SwipeDirection::None},
  };
  for (const Case& c : cases) EXPECT_EQ(SwipeOf(c.x, c.y), c.d) << c.x << "," << c.y;
}

TEST(ThreeBeadsComputer, WinsBeforeItBlocksAndBlocksBeforeItWanders) {
  // The Enemy on 3 and 5 wins by stepping 1 down to 4.
  const Board win = Board::WithBeadsOn({6, 8, 7, 3, 1, 5});
  ComputerTurn ai(Seeded(1));
  auto choice = ai.Choose(win);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->Bead, 4);
  EXPECT_EQ(choice->Dir, static_cast<int>(SwipeDirection::DownSwipe));

  // The Player would make column 1 by stepping 6 up-right into 4: the Enemy on 0 steps into 4.
  const Board block = Board::WithBeadsOn({1, 7, 6, 0, 2, 5});
  // A winning step would be returned before a block is looked for, so the position must offer the
  // Enemy none.
  ASSERT_FALSE(ai.Find3MatchOfEnemy(block));
  choice = ai.Choose(block);
  ASSERT_TRUE(choice);
  // The test fixes the point reached, not the bead: going round 4 in direction order meets the
  // Enemy on 2 before the one on 0.
  EXPECT_EQ(Board::GetPointOnDir(block.PointOf(choice->Bead), static_cast<SwipeDirection>(choice->Dir)), 4);
}

TEST(ThreeBeadsComputer, WanderingStepsPreferDownAndKeepGuards) {
  // From the start every Enemy step goes down-ish: straight down for the corners' only empty
  // neighbours, or down-left/down-right from the middle.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    ComputerTurn ai(Seeded(seed));
    const auto choice = ai.Choose(Board());
    ASSERT_TRUE(choice);
    // From 0 the empty neighbours lie in directions 3 and 4, from 1 in 4, and from 2 in 4 and 5,
    // so the first preference range has a step for each bead.
    EXPECT_GE(choice->Dir, 3);
    EXPECT_LE(choice->Dir, 5);
  }
  // The Enemy on 4 stands between the Player's 0 and 8, with the Player's 3 next to it: it guards.
  const Board guarded = Board::WithBeadsOn({0, 8, 3, 4, 1, 2});
  ComputerTurn ai(Seeded(2));
  EXPECT_EQ(ai.FindRiskyPoint(guarded), std::vector<int>{3});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ComputerTurn again(Seeded(seed));
    const auto choice = again.TryToMake3Match(guarded, again.FindRiskyPoint(guarded));
    ASSERT_TRUE(choice);
    // With the guard left out, bead 4 on 1 is shut in by 0, 2 and 4, which leaves bead 5 stepping
    // from 2 down to 5.
    EXPECT_NE(choice->Bead, 3);
  }
}

TEST(ThreeBeadsComputer, BlockedComputerHasNoTurnAndDoesNotCrash) {
  // Enemy beads on 0, 1 and 3 with the Player on 2, 4, 6: every Enemy neighbour is taken.
  const Board b = Board::WithBeadsOn({2, 4, 6, 0, 1, 3});
  EXPECT_FALSE(b.CanMove(E));
  EXPECT_TRUE(b.CanMove(P));
  ComputerTurn ai(Seeded(3));
  EXPECT_FALSE(ai.Choose(b));
  EXPECT_FALSE(ComputerTurn::MakeRandomTurn(b));
}

// The computer against random Player moves: every move is legal, and every game ends with a line
// or a side that cannot move.
TEST(ThreeBeadsComputer, SeededGamesEnd) {
  int ended = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Range range = Seeded(seed);
    ComputerTurn ai(Seeded(seed + 1000));
    Board b;
    TBPlayerType toMove = range(0, 2) == 1 ? E : P;
    for (int turn = 0; turn < 400; ++turn) {
      // Tested before a move is picked: past this point Choose must find a step, and moves has at
      // least one entry to draw from.
      if (!b.CanMove(toMove)) {
        ++ended;
        break;
      }
      int point, dir;
      if (toMove == E) {
        const auto c = ai.Choose(b);
        ASSERT_TRUE(c);
        point = b.PointOf(c->Bead);
        dir = c->Dir;
      } else {
        std::vector<std::pair<int, int>> moves;
        for (int bead : b.BeadsOf(P))
          for (SwipeDirection d : b.FindNearbyEmptyPoints(b.PointOf(bead))) moves.push_back({b.PointOf(bead), static_cast<int>(d)});
        std::tie(point, dir) = moves[range(0, static_cast<int>(moves.size()))];
      }
      ASSERT_TRUE(b.MoveBead(point, static_cast<SwipeDirection>(dir), toMove));
      if (b.CheckForGameOver(toMove)) {
        ++ended;
        break;
      }
      toMove = toMove == P ? E : P;
    }
  }
  // A game still open after 400 turns adds nothing to ended, so a single endless game would make
  // this fail.
  EXPECT_EQ(ended, 200);
}

}  // namespace
