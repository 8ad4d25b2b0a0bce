#pragma once
// The one-shot restart record of tic-tac-toe, kept in the settings store: written before the
// scene reloads, read once when the reloaded screens start, and cleared on that read.

#include <string>

#include "SubGames/line_games/tic_tac_toe/core/ttt_types.h"

namespace TicTacToe {

class PreloadConfigUtility {
 public:
  static inline const std::string ticTacToeKey = "TICTACTOE";

  // True, with `config` filled, when a stored record is valid and every choice in it is set and
  // within its range. The stored record is cleared in every case.
  static bool IsPreloadConfigExist(GameConfig& config);
  static bool InjectPreloadConfig(const GameConfig& config);
  static bool ResetPreloadConfig();
  // Whether a record may be resumed from.
  static bool IsUsable(const GameConfig& config);
};

}  // namespace TicTacToe
