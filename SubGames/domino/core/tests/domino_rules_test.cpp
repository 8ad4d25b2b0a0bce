/*
 * Pins down the rules of the game on small hands and boards built by hand, with no drawing or
 * input involved. The first tests call the free functions directly: they set the joined flags on
 * loose tiles themselves, so a chain's ends can be described without laying anything. The later
 * ones drive a whole round through its moves, either dealt or filled by a helper, and then read
 * the chain, hands, boneyard and result it leaves. Random choices come from seeded ranges, so a
 * failing case fails the same way on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "SubGames/domino/core/tests/domino_test_util.h"

namespace {

using namespace domino_test;

TEST(DominoSet, OrdersTheTwentyEightPairsAndShufflesThemIntoAPermutation) {
  const auto ordered = OrderedPatterns();
  EXPECT_EQ(ordered[0], (DicePattern{0, 0}));
  EXPECT_EQ(ordered[6], (DicePattern{0, 6}));
  EXPECT_EQ(ordered[7], (DicePattern{1, 1}));
  EXPECT_EQ(ordered[27], (DicePattern{6, 6}));
  // Each Seeded call owns its own generator, so the two ranges with seed 3 give the same sequence
  // rather than continuing one another.
  const auto a = Shuffle(Seeded(3)), b = Shuffle(Seeded(3)), c = Shuffle(Seeded(4));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::set<std::pair<int, int>> seen;
  // A shuffle moves whole patterns and never flips one, so the smaller value stays in `u`. With
  // that fixed, 28 distinct pairs can only be the full set.
  for (const auto& p : a) {
    EXPECT_LE(p.u, p.l);
    seen.insert({p.u, p.l});
  }
  EXPECT_EQ(seen.size(), 28u);
  // Every swap stays within [k, 28): a range that always answers k leaves the order as it is.
  EXPECT_EQ(Shuffle([](int min, int) { return min; }), ordered);
}

TEST(DominoAvailability, OpenValuesAreTheChainEndsAndEveryTileFitsAnEmptyBoard) {
  DiceData lone = Tile(2, 5);
  EXPECT_TRUE(AI::AvailableDicePointsToConnect({}).empty());
  // The order matters: the head's value comes first. A lone [2|5] offers 5 at the head and 2 at
  // the tail, hence {5, 2}.
  EXPECT_EQ(AI::AvailableDicePointsToConnect({&lone}), (std::vector<int>{5, 2}));
  // A chain [3|6] [6|2] [2|2]: the middle tile is joined on both halves.
  DiceData a = Tile(3, 6), b = Tile(6, 2), c = Tile(2, 2);
  a.lowConnected = true;
  b.upConnected = b.lowConnected = true;
  c.upConnected = true;
  // The first tile is joined below, so its upper 3 is free; the last is joined above, so its lower
  // 2 is free. The 6 inside the chain is not offered.
  EXPECT_EQ(AI::AvailableDicePointsToConnect({&a, &b, &c}), (std::vector<int>{3, 2}));

  DiceData h0 = Tile(0, 1), h1 = Tile(4, 3), h2 = Tile(6, 6), h3 = Tile(2, 4);
  const Tiles hand = {&h0, &h1, &h2, &h3};
  EXPECT_EQ(AI::DraggableDiceIndexesFromPlayer(hand, {3, 2}), (std::vector<int>{1, 3}));
  // An empty list of values stands for an empty board, where every tile may go, and not for a
  // board that nothing fits.
  EXPECT_EQ(AI::DraggableDiceIndexesFromPlayer(hand, {}), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(AI::DraggableDiceIndexesFromPlayer(hand, {5}).empty());
}

TEST(DominoBot, PrefersTheHighestDoubleThenTheHighestPipSum) {
  DiceData t0 = Tile(0, 1), t1 = Tile(5, 5), t2 = Tile(4, 6), t3 = Tile(6, 6), t4 = Tile(2, 3), t5 = Tile(0, 0);
  const Tiles hand = {&t0, &t1, &t2, &t3, &t4, &t5};
  std::vector<int> order = {0, 1, 2, 3, 4, 5};
  AI::SortForBot(hand, order);
  // Being a double outranks the pip sum: [0|0] with no pips comes before [4|6] with ten. After the
  // doubles 6, 5 and 0 come the sums 10, 5 and 1.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 2, 4, 0}));
}

TEST(DominoBot, LaysAtTheHeadByTheChainItFinds) {
  DiceData lone = Tile(2, 5);
  struct Case {
    DiceData tile;
    int count;
    bool head;
  } cases[] = {
      {Tile(4, 4), 0, true},   // empty board
      {Tile(5, 6), 1, true},   // shows the lone tile's lower value
      {Tile(2, 6), 1, false},  // shows only its upper value
  };
  // The head pointer is null exactly when the count is 0, so the empty board has to be decided
  // before the head tile is read.
  for (const auto& c : cases) EXPECT_EQ(AI::BotLaysAtHead(c.tile, c.count ? &lone : nullptr, c.count), c.head);
  DiceData head = Tile(3, 6);
  head.lowConnected = true;  // free value 3
  EXPECT_TRUE(AI::BotLaysAtHead(Tile(1, 3), &head, 4));
  // Only the head tile is passed in, so false means "not at the head"; it does not show that the
  // tile fits the tail.
  EXPECT_FALSE(AI::BotLaysAtHead(Tile(1, 4), &head, 4));
}

TEST(DominoInput, ALoneTileOffersItsLowerValueAtTheHeadAndItsUpperAtTheTail) {
  DiceData lone = Tile(2, 5), dbl = Tile(4, 4);
  EXPECT_TRUE(FitOfTile(Tile(5, 6), &lone, &lone, 1).head);
  EXPECT_FALSE(FitOfTile(Tile(2, 6), &lone, &lone, 1).head);
  // Both halves of a lone double offer the same value, so a tile showing a 4 can go to either end.
  const EndFit both = FitOfTile(Tile(4, 1), &dbl, &dbl, 1);
  EXPECT_TRUE(both.head && both.both);
  // On an empty board there is no second end to choose, so the tile goes to the head and `both`
  // stays false.
  const EndFit empty = FitOfTile(Tile(0, 1), nullptr, nullptr, 0);
  EXPECT_TRUE(empty.head);
  EXPECT_FALSE(empty.both);
  DiceData head = Tile(3, 6), tail = Tile(1, 6);
  head.lowConnected = true;  // 3 free
  tail.upConnected = true;   // 6 free
  const EndFit fit = FitOfTile(Tile(3, 6), &head, &tail, 3);
  EXPECT_TRUE(fit.head && fit.both);
  // [6|0] matches the tail's free 6 but not the head's 3.
  EXPECT_FALSE(FitOfTile(Tile(6, 0), &head, &tail, 3).head);
}

TEST(DominoScoring, TheLosersPipsScoreAndTheRowsKeepTheirWidth) {
  DiceData a = Tile(6, 6), b = Tile(0, 1);
  EXPECT_EQ(ScoreOfHand({&a, &b}), 13);
  EXPECT_EQ(ScoreRowText(13), "13");
  EXPECT_EQ(ScoreRowText(5), " 5");
  EXPECT_EQ(RoundRowText(1), "(Round -  1)");
  EXPECT_EQ(RoundRowText(12), "(Round - 12)");
  EXPECT_EQ(RoundRowText(1).size(), RoundRowText(12).size());
}

TEST(DominoMatchScore, AMatchEndsWhenATotalReachesExactlyFiftyAndResetsWhole) {
  MatchScore m;
  m.Round_Number = 1;
  EXPECT_FALSE(m.AddRoundWin(true, 37));
  m.Round_Number = 2;
  EXPECT_FALSE(m.AddRoundWin(false, 49));
  m.Round_Number = 3;
  // 37 + 13 is exactly 50 and ends the match, while the bot's 49 one round earlier did not. Each
  // row keeps the round number current when it was added, so the player's rows carry 1 and 3.
  EXPECT_TRUE(m.AddRoundWin(true, 13));
  EXPECT_EQ(m.LocalPlayerSocre, 50);
  EXPECT_EQ(m.OppoentScore, 49);
  ASSERT_EQ(m.PlayerScoreList.size(), 2u);
  EXPECT_EQ(m.PlayerScoreList[1].Round, 3);
  EXPECT_TRUE(m.PlayerScoreList[1].IsScoreForLocalPlayer);
  ASSERT_EQ(m.OpponentScoreList.size(), 1u);
  EXPECT_FALSE(m.OpponentScoreList[0].IsScoreForLocalPlayer);
  m.ResetGame();
  EXPECT_EQ(m.LocalPlayerSocre + m.OppoentScore + m.Round_Number, 0);
  EXPECT_TRUE(m.PlayerScoreList.empty() && m.OpponentScoreList.empty());
}

TEST(DominoRound, DealsSevenEachAndLeavesFourteenFaceDown) {
  Round r(Seeded(9));
  r.Deal();
  ASSERT_EQ(r.hands[0].size(), 7u);
  ASSERT_EQ(r.hands[1].size(), 7u);
  ASSERT_EQ(r.boneyard.size(), 14u);
  std::set<const DiceData*> all;
  for (auto* t : r.hands[0]) EXPECT_TRUE(t->distributed && t->Tapable);
  for (auto* t : r.hands[1]) EXPECT_TRUE(t->distributed && !t->Tapable);
  for (auto* t : r.boneyard) EXPECT_FALSE(t->distributed);
  for (int s = 0; s < 2; ++s) all.insert(r.hands[s].begin(), r.hands[s].end());
  all.insert(r.boneyard.begin(), r.boneyard.end());
  // The piles hold 7 + 7 + 14 tiles, so 28 different addresses mean that no tile was dealt twice.
  EXPECT_EQ(all.size(), 28u);
}

// A round set up by hand: the player's hand, the bot's hand and the boneyard, tiles taken from
// the round's own set.
void Arrange(Round& r, std::vector<DicePattern> player, std::vector<DicePattern> bot, std::vector<DicePattern> yard,
           bool playerTurn) {
  // `k` runs on through all three piles, so each tile gets its own slot in the round's set. The
  // piles are appended to, so the round must not have been dealt, and together they must fit in
  // that set.
  int k = 0;
  auto make = [&](const std::vector<DicePattern>& ps, std::vector<DiceData*>& into, bool dealt) {
    for (const auto& p : ps) {
      r.tiles[k] = Tile(p.u, p.l);
      r.tiles[k].distributed = dealt;
      into.push_back(&r.tiles[k++]);
    }
  };
  make(player, r.hands[0], true);
  make(bot, r.hands[1], true);
  make(yard, r.boneyard, false);
  r.ClientPlayerTurn = playerTurn;
}

TEST(DominoRound, TheBotLeadsWithItsHighestDoubleAndThePlayerEmptyingTheHandScoresTheBotsPips) {
  Round r(Seeded(1));
  // The bot's opening [6|6] leaves a 6 at both ends, so the player's only tile fits and the second
  // move empties that hand.
  Arrange(r, {{6, 1}}, {{6, 6}, {0, 1}, {3, 3}}, {}, false);
  ASSERT_TRUE(r.Move());
  EXPECT_EQ(r.chain.Head()->uPoints, 6);
  EXPECT_TRUE(r.chain.Head()->IsDouble());
  ASSERT_TRUE(r.Move());
  ASSERT_TRUE(r.Over());
  EXPECT_TRUE(r.result().localPlayerWon);
  EXPECT_FALSE(r.result().blocked);
  EXPECT_EQ(r.result().points, 7);  // [0|1] and [3|3] are left
}

TEST(DominoRound, ASideThatCannotPlayWithAnEmptyBoneyardLosesTheRound) {
  Round r(Seeded(1));
  // The chain holds [5|5]; neither hand shows a 5.
  Arrange(r, {{0, 1}, {2, 2}}, {{5, 5}, {3, 4}}, {}, false);
  ASSERT_TRUE(r.Move());
  // The player has no 5 and nothing to draw. The move reports false, yet it still closes the round
  // and fills in the result.
  EXPECT_FALSE(r.Move());
  ASSERT_TRUE(r.Over());
  EXPECT_TRUE(r.result().blocked);
  EXPECT_FALSE(r.result().localPlayerWon);
  EXPECT_EQ(r.result().points, 5);  // the player's [0|1] [2|2]
}

TEST(DominoRound, TheBotDrawsFromTheBoneyardUntilATileFits) {
  Round r(Seeded(2));
  Arrange(r, {{4, 4}, {1, 2}}, {{0, 1}}, {{2, 3}, {0, 6}, {4, 5}, {3, 3}}, false);
  // Laying the tile directly bypasses Move, so it is still the bot's turn. The tile must then
  // leave the player's hand by hand, or it would be both on the board and in the hand.
  r.chain.AddDice(r.tiles[0], true);  // [4|4] on the board
  r.hands[0].erase(r.hands[0].begin());
  ASSERT_TRUE(r.Move());
  // Whatever order the draws came in, the bot stopped at [4|5], the one tile that fits.
  EXPECT_EQ(r.chain.Count(), 2);
  // Both ends of [4|4] offer a 4, so the bot's tile may be at either one; it is whichever end is
  // not the opening tile.
  const DiceData* laid = r.chain.Head() == &r.tiles[0] ? r.chain.Tail() : r.chain.Head();
  // Nine pips identify [4|5], since the other boneyard tiles have 5 or 6.
  EXPECT_EQ(laid->Pips(), 9);
  EXPECT_EQ(r.result().draws + static_cast<int>(r.boneyard.size()), 4);
  // The bot starts with [0|1], adds its draws and lays one tile. Three draws, for example, leave
  // three tiles in hand and one in the boneyard.
  EXPECT_EQ(static_cast<int>(r.hands[1].size()), 1 + r.result().draws - 1);
}

}  // namespace
