/*
 * Holds the rules of progression as functions that keep no state: the caller passes levels in and
 * stores what comes back. RaisePenLevel moves the pair of levels up, and ChoosePens turns that
 * pair into two pens.
 */
#include "SubGames/pen_fight/core/pen_progress.h"

#include <algorithm>

#include "engine/core/random.h"

namespace PenFight {

WinProgress WinProgressFor(int level) {
  return kWinProgresses[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kWinProgresses.size()) - 1))];
}

PenLevels RaisePenLevel(PenLevels levels, int maxLevel) {
  // From 0 and 0 the pair goes to 1 and 0, then 1 and 1. When both are at maxLevel the player's
  // step is clamped away, so the pair stays put.
  if (levels.player == levels.bot)
    ++levels.player;
  else
    ++levels.bot;
  levels.player = std::clamp(levels.player, 0, maxLevel);
  levels.bot = std::clamp(levels.bot, 0, maxLevel);
  return levels;
}

namespace {

// A uniform draw from the group, taken out of it.
int TakeRandom(std::vector<int>& group) {
  // The group must not be empty, since the draw is used as an index at once.
  const int at = engine::Random::Range(0, static_cast<int>(group.size()));
  const int pen = group[static_cast<size_t>(at)];
  group.erase(group.begin() + at);
  return pen;
}

int PickRandom(const std::vector<int>& group) {
  return group[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(group.size())))];
}

}  // namespace

// The groups come by value, so taking a pen out changes this copy and not the caller's lists.
std::pair<int, int> ChoosePens(std::vector<std::vector<int>> groups, GameType type, PenLevels levels) {
  const int maxLevel = static_cast<int>(groups.size()) - 1;
  if (type == GameType::PvP) {
    auto& group = groups[static_cast<size_t>(engine::Random::Range(0, maxLevel + 1))];
    const int first = TakeRandom(group);
    return {first, PickRandom(group)};
  }
  // With both sides at the top, the player's group is drawn from all levels and the bot's is the
  // next one up. If the top group itself is drawn, both pens come from it.
  if (levels.player == maxLevel && levels.bot == maxLevel) {
    const int g = engine::Random::Range(0, maxLevel + 1);
    const int first = TakeRandom(groups[static_cast<size_t>(g)]);
    return {first, PickRandom(groups[static_cast<size_t>(std::min(g + 1, maxLevel))])};
  }
  const int first = TakeRandom(groups[static_cast<size_t>(levels.player)]);
  return {first, PickRandom(groups[static_cast<size_t>(levels.bot)])};
}

}  // namespace PenFight
