#pragma once
// The one-shot restart record of four in a row, kept in the settings store: saved before the
// scene reloads for a new game, read once when the menu starts, and reset on that read.

#include <string>

#include "SubGames/line_games/four_in_a_row/core/c4_types.h"

namespace Connect4 {

class C4CommandExecuter {
 public:
  static inline const std::string connect4Key = "CONNECT4";

  // True, with `cmd` filled, when a stored record is live and each of its fields is a true or
  // false; the stored record is reset in every case.
  static bool IsCommandExist(COMMAND& cmd);
  static bool ResetCommand();
  static bool InjectCommand(const COMMAND& cmd);
};

}  // namespace Connect4
