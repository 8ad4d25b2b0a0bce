#include <gtest/gtest.h>

#include <deque>

#include "SubGames/domino/core/tests/domino_test_util.h"

namespace {

using namespace domino_test;
using engine::Vector2;

ChainLayout Layout() {
  ChainLayout c;
  c.VerticalDiceSize = {40, 80};  // u = 20
  c.UnitLimitInHorizontal = 10;
  c.UnitLimitInVertical = 6;
  c.boardRect = {600, 600};
  return c;
}

TEST(DominoChain, ALoneNonDoubleLiesAcrossAtOneUnitAndALoneDoubleStandsAtTwo) {
  ChainLayout c = Layout();
  DiceData t = Tile(2, 5);
  const Placement p = c.AddDice(t, true);
  EXPECT_EQ(p.commonPoint, -1);
  EXPECT_EQ(p.direction, Direction::LEFT);
  EXPECT_EQ(p.destination, Vector2(20, 0));
  EXPECT_FLOAT_EQ(p.rotationZ, -90);
  EXPECT_EQ(p.orientation, DiceOrientation::Horizontal);
  EXPECT_FALSE(t.upConnected || t.lowConnected);

  ChainLayout d = Layout();
  DiceData dbl = Tile(3, 3);
  const Placement q = d.AddDice(dbl, false);
  EXPECT_EQ(q.destination, Vector2(40, 0));
  EXPECT_FLOAT_EQ(q.rotationZ, 0);
  EXPECT_EQ(q.orientation, DiceOrientation::Vertical);
}

TEST(DominoChain, ATileFitsAnEndOnlyByAValueItOffers) {
  ChainLayout c = Layout();
  DiceData first = Tile(2, 5), second = Tile(5, 6);
  EXPECT_TRUE(c.Fits(Tile(0, 0), true)) << "anything opens the chain";
  c.AddDice(first, true);
  const struct { int u, l; bool head, tail; } lone[] = {{5, 1, true, true}, {2, 2, true, true}, {3, 4, false, false}};
  for (const auto& t : lone) {
    EXPECT_EQ(c.Fits(Tile(t.u, t.l), true), t.head) << t.u << t.l;
    EXPECT_EQ(c.Fits(Tile(t.u, t.l), false), t.tail) << t.u << t.l;
  }
  c.AddDice(second, false);  // [2|5][5|6]: 2 at the head, 6 at the tail
  const struct { int u, l; bool head, tail; } ends[] = {{2, 4, true, false}, {6, 1, false, true}, {2, 6, true, true}, {5, 5, false, false}};
  for (const auto& t : ends) {
    EXPECT_EQ(c.Fits(Tile(t.u, t.l), true), t.head) << t.u << t.l;
    EXPECT_EQ(c.Fits(Tile(t.u, t.l), false), t.tail) << t.u << t.l;
  }
}

// The line [3|6] [2|3]* [2|4] [4|5] [5|6], the starred tile laid first: five non-doubles.
struct Line {
  ChainLayout c = Layout();
  std::deque<DiceData> tiles;
  std::vector<Placement> placed;
  void Lay(int u, int l, bool prepend) {
    tiles.push_back(Tile(u, l));
    placed.push_back(c.AddDice(tiles.back(), prepend));
  }
  Line() {
    Lay(2, 3, true);
    Lay(2, 4, false);
    Lay(4, 5, false);
    Lay(3, 6, true);
    Lay(5, 6, false);
  }
};

TEST(DominoChain, FiveNonDoublesMakeOneStraightLineJoinedValueToValue) {
  Line line;
  EXPECT_EQ(line.c.RunUnits(true, Direction::LEFT), 10);
  float last = -1e9f;
  for (const Vector2 at : line.c.Places) {
    EXPECT_FLOAT_EQ(at.y, 0);
    if (last > -1e9f) {
      EXPECT_FLOAT_EQ(at.x - last, 80);  // 4u: tile against tile
    }
    last = at.x;
  }
  for (const Placement& p : line.placed) EXPECT_TRUE(IsHorizontal(p.direction)) << ToString(p.direction);
  // Each joined value faces its neighbour: the free ends are 6 (head) and 6 (tail).
  EXPECT_EQ(line.c.Head()->FreeValue(), 6);
  EXPECT_EQ(line.c.Tail()->FreeValue(), 6);
  EXPECT_EQ(line.placed[1].commonPoint, 2);
  EXPECT_EQ(line.placed[3].commonPoint, 3);
  EXPECT_EQ(line.placed[1].direction, Direction::RIGHT);
  EXPECT_FALSE(line.c._rightMostDiceIsTheFirstOne);
}

TEST(DominoChain, TheSixthTileTurnsAtEitherEnd) {
  struct Case {
    bool prepend;
    Direction turn;
    Vector2 offset;  // from the end tile it joins
  } cases[] = {{true, Direction::LEFT_TOP, {-20, 60}}, {false, Direction::RIGHT_BOTTOM, {20, -60}}};
  for (const auto& c : cases) {
    Line line;
    const Vector2 end = c.prepend ? line.c.Places.front() : line.c.Places.back();
    line.Lay(6, 1, c.prepend);
    const Placement& p = line.placed.back();
    EXPECT_EQ(p.direction, c.turn);
    EXPECT_EQ(p.orientation, DiceOrientation::Vertical);
    EXPECT_EQ(p.destination - end, c.offset);
    // The joined 6 faces the line: on top going down, at the bottom going up.
    EXPECT_FLOAT_EQ(p.rotationZ, c.prepend ? 180 : 0);
  }
}

TEST(DominoChain, ADoubleStandsAcrossAHorizontalLineAndCountsOneUnit) {
  ChainLayout c = Layout();
  DiceData a = Tile(2, 5), b = Tile(2, 2), d = Tile(5, 5);
  c.AddDice(a, true);
  const Placement p = c.AddDice(b, false);  // the tail's 2
  EXPECT_EQ(p.orientation, DiceOrientation::Vertical);
  EXPECT_FLOAT_EQ(p.rotationZ, 0);
  EXPECT_EQ(p.destination, Vector2(20 + 60, 0));  // 2u + 1u from the lying tile's centre
  EXPECT_EQ(c.RunUnits(false, Direction::RIGHT), 3);
  // A double that is the innermost tile of its run counts two.
  ChainLayout e = Layout();
  e.AddDice(d, true);
  EXPECT_EQ(e.RunUnits(true, Direction::LEFT), 2);
  DiceData f = Tile(5, 1);
  const Placement q = e.AddDice(f, true);
  EXPECT_EQ(q.destination, Vector2(40 - 60, 0));
  EXPECT_EQ(e.RunUnits(true, Direction::LEFT), 4);
}

TEST(DominoChain, ADoubleLiesAcrossAVerticalRun) {
  Line line;
  line.Lay(6, 1, false);  // turns RIGHT_BOTTOM
  line.Lay(1, 1, false);
  const Placement& p = line.placed.back();
  EXPECT_EQ(p.direction, Direction::RIGHT_BOTTOM);
  EXPECT_EQ(p.orientation, DiceOrientation::Horizontal);
  const Vector2 above = *std::prev(line.c.Places.end(), 2);
  EXPECT_EQ(p.destination - above, Vector2(0, -60));
}

TEST(DominoChain, ZoomIsCappedAndTheChainIsCentred) {
  ChainLayout c = Layout();
  DiceData t = Tile(0, 1);
  const Placement p = c.AddDice(t, true);
  EXPECT_FLOAT_EQ(p.zoom, 1.8f);
  EXPECT_EQ(p.boardPosition, Vector2(-20 * 1.8f, 0));

  ChainLayout full = Layout();
  std::deque<DiceData> tiles;
  Placement last;
  for (const DicePattern& d : FullChainOrder()) {
    tiles.push_back(Tile(d.u, d.l));
    last = full.AddDice(tiles.back(), false);
    EXPECT_LE(last.zoom, 1.8f);
    const Vector2 centre((full.Xmin + full.Xmax) / 2, (full.Ymin + full.Ymax) / 2);
    EXPECT_NEAR(last.boardPosition.x, -centre.x * last.zoom, 1e-3f);
    EXPECT_NEAR(last.boardPosition.y, -centre.y * last.zoom, 1e-3f);
  }
  EXPECT_LT(last.zoom, 1.8f);
  // The fitted chain stays within the slot (its height with the allowed 50 over).
  EXPECT_LE((full.Xmax - full.Xmin) * last.zoom, 600.01f);
  EXPECT_LE((full.Ymax - full.Ymin) * last.zoom, 650.01f);
}

// Every laid tile joins its neighbour on the shared value and no two tiles cover the same ground,
// however the 28 tiles are split between the ends.
TEST(DominoChain, AFullChainSnakesWithoutOverlapsFromEitherEnd) {
  for (int split = 0; split < 4; ++split) {
    ChainLayout c = Layout();
    std::deque<DiceData> tiles;
    const auto order = FullChainOrder();
    // Lay the walk outwards from a middle tile: earlier tiles at the head, later at the tail. A
    // lone tile offers its lower value at the head, so it is laid turned.
    const int first = split * 7;
    tiles.push_back(Tile(order[first].l, order[first].u));
    c.AddDice(tiles.back(), true);
    int before = first - 1, after = first + 1;
    bool head = true;
    while (before >= 0 || after < 28) {
      if ((head && before >= 0) || after >= 28) {
        tiles.push_back(Tile(order[before].u, order[before].l));
        --before;
        const Placement p = c.AddDice(tiles.back(), true);
        EXPECT_EQ(p.commonPoint, tiles.back().lPoints);
      } else {
        tiles.push_back(Tile(order[after].u, order[after].l));
        ++after;
        const Placement p = c.AddDice(tiles.back(), false);
        EXPECT_EQ(p.commonPoint, tiles.back().uPoints);
      }
      head = !head;
    }
    ASSERT_EQ(c.Count(), 28);
    std::vector<Box> boxes;
    auto place = c.Places.begin();
    for (const DiceData* t : c.Dices) boxes.push_back(BoxOf(*place++, t->mDiceOrientation, c.Unit()));
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << "split " << split << ": tiles " << i << " and " << j;
    // Neighbours touch: their boxes meet.
    for (size_t i = 0; i + 1 < boxes.size(); ++i) {
      const Box& p = boxes[i];
      const Box& q = boxes[i + 1];
      const bool touch = p.x0 <= q.x1 + 0.01f && q.x0 <= p.x1 + 0.01f && p.y0 <= q.y1 + 0.01f && q.y0 <= p.y1 + 0.01f;
      EXPECT_TRUE(touch) << "split " << split << ": tiles " << i << " and " << i + 1 << " apart";
    }
  }
}

}  // namespace
