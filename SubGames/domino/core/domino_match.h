#pragma once
// A match to the terminal score, round by round, and one round played out without a screen:
// the deal, the boneyard, the moves of two bots and the round's end. The scene's components
// use the same steps with their timing; self-play, tests and benchmarks use these.

#include <array>
#include <vector>

#include "SubGames/domino/core/domino_ai.h"
#include "SubGames/domino/core/domino_chain.h"
#include "SubGames/domino/core/domino_types.h"

namespace Domino {

// What carries a match over the reloads of the game scene.
struct MatchScore {
  static constexpr int kTerminalScore = 50;
  int Round_Number = 0;  // 0 before a match's first round, then the round being played
  std::vector<Score> PlayerScoreList;
  std::vector<Score> OpponentScoreList;
  int LocalPlayerSocre = 0;
  int OppoentScore = 0;

  void ResetGame();
  // Adds the round to the winner's rows and total; true when that total reaches `terminal`.
  bool AddRoundWin(bool localPlayerWon, int points, int terminal = kTerminalScore);
};

// How a round ended.
struct RoundResult {
  bool localPlayerWon = false;
  bool blocked = false;  // the loser could not play with the boneyard empty
  int points = 0;        // pips left in the loser's hand
  int moves = 0;
  int draws = 0;
};

// One round between two sides, each choosing as the bot does. Side 0 is the player.
class Round {
 public:
  explicit Round(Range range, ChainLayout layout = {});

  std::array<DiceData, kTileCount> tiles{};
  std::vector<DiceData*> hands[2];
  std::vector<DiceData*> boneyard;  // in pool order
  ChainLayout chain;
  bool ClientPlayerTurn = false;

  // Tiles made in shuffled order, seven dealt to the player then seven to the bot, each a random
  // one of those left; then the first mover (an even draw of [0, 100) lets the bot lead).
  void Deal();
  // The side to move plays as the bot: draws until a tile fits or the boneyard is empty, then lays
  // its preferred tile. False when the round ended (blocked) instead.
  bool Move();
  bool Over() const { return over_; }
  const RoundResult& result() const { return result_; }
  // Plays to the end.
  RoundResult PlayOut();

 private:
  int Side() const { return ClientPlayerTurn ? 0 : 1; }
  void End(bool localPlayerWon, bool blocked);
  Tiles Board() const;
  Range range_;
  bool over_ = false;
  RoundResult result_;
};

// Rounds until a side reaches the terminal score; the number of rounds played.
int PlayMatch(const Range& range, MatchScore& score, const ChainLayout& layout = {});

Tiles View(const std::vector<DiceData*>& tiles);

}  // namespace Domino
