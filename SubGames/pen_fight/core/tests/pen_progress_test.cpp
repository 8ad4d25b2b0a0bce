/*
 * Checks the progress table, the rise of the pen levels and the choice of pens. The choices run
 * over fixed seeds on a small line-up of three levels, where LevelOf tells which group a drawn pen
 * came from.
 */
#include "SubGames/pen_fight/core/pen_progress.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace PenFight {
namespace {

TEST(PenFightProgress, EachLevelAddsItsRowAndLevelsPastSixKeepTheLast) {
  struct Case {
    int level, win, lose;
  };
  // Level -1 must read the first row, and 7 and 40 the last, so a level outside the table never
  // indexes past it.
  for (const Case& c : {Case{-1, 100, 50}, Case{0, 100, 50}, Case{1, 50, 25}, Case{3, 40, 20}, Case{4, 25, 12}, Case{5, 20, 10},
                        Case{6, 10, 5}, Case{7, 10, 5}, Case{40, 10, 5}}) {
    EXPECT_EQ(WinProgressFor(c.level).win, c.win) << "level " << c.level;
    EXPECT_EQ(WinProgressFor(c.level).lose, c.lose) << "level " << c.level;
  }
}

TEST(PenFightProgress, PenLevelsRiseInTurnsPlayerFirstUpToTheTop) {
  PenLevels levels;
  // The last two rows repeat 3 and 3: further level-ups at the top change nothing.
  const PenLevels expected[] = {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {3, 3}, {3, 3}};
  for (const PenLevels& e : expected) {
    levels = RaisePenLevel(levels, 3);
    EXPECT_EQ(levels.player, e.player);
    EXPECT_EQ(levels.bot, e.bot);
  }
}

// Template indices: level 0 holds 0, 1, 2; level 1 holds 3, 4; level 2 holds 5, 6, 7.
std::vector<std::vector<int>> Groups() { return {{0, 1, 2}, {3, 4}, {5, 6, 7}}; }
// Mirrors the line-up in Groups, so the two must be changed together.
int LevelOf(int pen) { return pen < 3 ? 0 : pen < 5 ? 1 : 2; }

TEST(PenFightProgress, PensComeFromTheirSidesLevelsAndDifferWithinOneGroup) {
  struct Case {
    GameType type;
    PenLevels levels;
  };
  // The pairs 0, 0 and 1, 1 draw both pens from one group; level 1 has just two, so the second
  // draw has a single pen left. The pair 2, 1 has only the player at the top, so the rule for both
  // at the top must not apply.
  for (const Case& c : {Case{GameType::PvC, {0, 0}}, Case{GameType::PvC, {1, 0}}, Case{GameType::PvC, {2, 1}},
                        Case{GameType::PvC, {1, 1}}}) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      engine::Random::Seed(seed);
      const auto [player, bot] = ChoosePens(Groups(), c.type, c.levels);
      EXPECT_EQ(LevelOf(player), c.levels.player);
      EXPECT_EQ(LevelOf(bot), c.levels.bot);
      EXPECT_NE(player, bot);
    }
  }
}

TEST(PenFightProgress, AtTheTopTheBotTakesTheGroupAboveThePlayersDrawnOne) {
  std::set<int> playerGroups;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    engine::Random::Seed(seed);
    const auto [player, bot] = ChoosePens(Groups(), GameType::PvC, {2, 2});
    const int g = LevelOf(player);
    playerGroups.insert(g);
    // Drawing group 0 puts the bot in 1, group 1 puts it in 2, and group 2 keeps it in 2, where
    // the two pens must still differ.
    EXPECT_EQ(LevelOf(bot), std::min(g + 1, 2)) << "seed " << seed;
    EXPECT_NE(player, bot);
  }
  EXPECT_EQ(playerGroups.size(), 3u) << "every group is drawn";
}

TEST(PenFightProgress, TwoPeopleGetTwoDifferentPensOfOneGroup) {
  std::set<int> groups;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    engine::Random::Seed(seed);
    // The levels are 0 and 0, yet the last check expects all three groups: a PvP match ignores pen
    // levels.
    const auto [first, second] = ChoosePens(Groups(), GameType::PvP, {0, 0});
    EXPECT_EQ(LevelOf(first), LevelOf(second));
    EXPECT_NE(first, second);
    groups.insert(LevelOf(first));
  }
  EXPECT_EQ(groups.size(), 3u);
}

}  // namespace
}  // namespace PenFight
