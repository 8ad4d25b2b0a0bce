#pragma once
// One seat of a tic-tac-toe round: who decides for it, its symbol, and the computer's decision
// routine, which spreads the search over frames so the screens keep animating.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "SubGames/line_games/tic_tac_toe/core/ttt_types.h"
#include "engine/core/routine.h"

namespace TicTacToe {

class TTTPlayer {
 public:
  PLAYER_TYPE type = PLAYER_TYPE::NO_BRAIN;
  SYMBOLS symble = SYMBOLS::NOT_ANYTHING;
  int playerIndex = -1;
  int decisionDepth = 1;
  int goalLength = 3;
  // The seat's first move of a round is a random empty cell; later ones are searched.
  bool firstAIDecision = true;

  using Answer = std::function<void(std::array<int, 2>)>;

  void Init(PLAYER_TYPE t, SYMBOLS s, int index, int depth, int goal) {
    type = t, symble = s, playerIndex = index, decisionDepth = depth, goalLength = goal;
  }
  PLAYER_TYPE GetPlayerType() const { return type; }
  SYMBOLS GetPlayerSymbol() const { return symble; }

  // Hands exactly one move {row, column} to `answer`, after 18k + 2 frames for a searched
  // decision with k occupied cells. The board is the live one: trial pieces are removed before
  // each wait. The seat is held by the routine, so a seat replaced meanwhile stays valid.
  static engine::Routine Decide(std::shared_ptr<TTTPlayer> self, Grid* board, int rows, int columns, Answer answer);
  // The move the routine hands over, decided at once: the same draws and search in the same order.
  static std::array<int, 2> DecideNow(TTTPlayer& self, Grid& board, int rows, int columns);

 private:
  // The unsearched decisions: any cell of an empty board, or a random empty cell for the seat's
  // first move of the round (clearing that flag either way); nothing when the move is searched.
  static std::optional<std::array<int, 2>> Opening(TTTPlayer& self, const Grid& board, int rows, int columns);
};

}  // namespace TicTacToe
