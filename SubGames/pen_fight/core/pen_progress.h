#pragma once
// The pen fight's progression without a screen: what a match adds to the progress bar at each
// player level, the alternating rise of the player's and the bot's pen levels, and the choice
// of the two pens of a match from the templates grouped by level.

#include <array>
#include <utility>
#include <vector>

namespace PenFight {

// The progress a won and a lost match add at one level.
struct WinProgress {
  int win = 0;
  int lose = 0;
};

// Rows for levels 0 to 6; levels above 6 use the last row.
inline constexpr std::array<WinProgress, 7> kWinProgresses = {
    WinProgress{100, 50}, {50, 25}, {50, 25}, {40, 20}, {25, 12}, {20, 10}, {10, 5}};

// The progress bar is full at this.
inline constexpr int kFullProgress = 100;

WinProgress WinProgressFor(int level);

struct PenLevels {
  int player = 0;
  int bot = 0;
};

// One level-up: the player's pen level rises when it equals the bot's, else the bot's does;
// both stay within 0 .. maxLevel.
PenLevels RaisePenLevel(PenLevels levels, int maxLevel);

enum class GameType { PvP = 0, PvC = 1 };

// The two templates of a match, as indices into the line-up: player 1's, then the second pen's.
// `groups` holds the template indices of each level from 0 up (none empty); a group both pens
// come from must hold two. The player's pen is taken out of its group first, so two pens drawn
// from one group always differ.
std::pair<int, int> ChoosePens(std::vector<std::vector<int>> groups, GameType type, PenLevels levels);

}  // namespace PenFight
