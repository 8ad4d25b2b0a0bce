#pragma once
// The values tic-tac-toe passes around: modes, seats, symbols, the board grid and the one-shot
// restart record.

#include <vector>

#include "engine/platform/json_record.h"

namespace TicTacToe {

enum class GAMEPLAY_MODE : int { PVP_MODE = 0, PVCOM_MODE = 1, MOODLESS = 2 };
enum class PLAYER_TYPE : int { CLIENT = 0, BOT = 1, NO_BRAIN = 2 };
enum class SYMBOLS : int { CIRCLE = 0, CROSS = 1, NOT_ANYTHING = 2 };
enum class BOARD_MODE : int { BOARD_3X3 = 0, MOODLESS_OR_SOMETHIN = 1 };
enum class GAMEPLAY_BUTTONS : int { PLAY_AGAIN = 0, NEXT = 1, NO_BUTTONS = 2 };

inline constexpr int kEmpty = -1;

// The board, indexed [row, column] with row 0 at the top. A cell holds -1 when empty, else the
// seat (0 or 1) whose piece stands there.
struct Grid {
  int rows = 0;
  int columns = 0;
  std::vector<int> cells;

  Grid() = default;
  Grid(int r, int c) : rows(r), columns(c), cells(static_cast<size_t>(r * c), kEmpty) {}
  int& at(int r, int c) { return cells[static_cast<size_t>(r * columns + c)]; }
  int at(int r, int c) const { return cells[static_cast<size_t>(r * columns + c)]; }
  bool Contains(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < columns; }
};

// One cell of a winning line, as the screens read it.
struct Mark {
  float row = 0;
  float column = 0;
};
using Marks = std::vector<Mark>;

// The restart record: the choices of a series for the reloaded scene to resume with.
struct GameConfig {
  bool isValid = false;
  GAMEPLAY_MODE gameplayMode = GAMEPLAY_MODE::MOODLESS;
  BOARD_MODE boardMode = BOARD_MODE::MOODLESS_OR_SOMETHIN;
  SYMBOLS player1Symble = SYMBOLS::NOT_ANYTHING;
  QUOR_FIELDS(isValid, gameplayMode, boardMode, player1Symble)
};

}  // namespace TicTacToe
