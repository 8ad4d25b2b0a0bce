#pragma once
// Sixteen beads: the board's index grid, cell values, line tables and the one live board.
// 45 cells, index = row * 5 + column, rows 0 to 8 from the top; 37 of them are points.

#include <array>
#include <cstdint>
#include <vector>

namespace kestrova_16AI {

enum class BeadAction : int32_t { MOVE = 0, CUT = 1 };
// What a second tap means relative to a bead.
enum class PositionBy : int32_t { CURRENT = 0, MOVE = 1, CUT = 2, FORBIDDEN = 3, EMPTY = 4 };
enum class DifficultyLevel : int32_t { EASY = 0, MEDIUM = 1, HARD = 2 };
// A side's value is also the value of its beads on the board.
enum class Player : int32_t { TOP = 2, BOTTOM = 3 };

using Board = std::array<int, 45>;

struct Data {
  static constexpr int boardSize = 45;
  static constexpr int Forbidden = 0;
  static constexpr int Empty = 1;
  static constexpr int Top = 2;
  static constexpr int Bottom = 3;

  // Per cell: the neighbours along a line (ascending), the capture landing points, and the
  // flat (a, b) pairs whose jump captures the cell. Their order is the order moves are visited.
  static const std::array<std::vector<int>, boardSize> wayMove;
  static const std::array<std::vector<int>, boardSize> wayCutFrom;
  static const std::array<std::vector<int>, boardSize> wayCutIt;

  static const Board newBoard;
  static const std::array<int8_t, boardSize> positionalValue;
  static const std::array<uint8_t, boardSize> realPositionalValue;

  static const std::vector<uint8_t> mostValuablePoints;
  static const std::vector<uint8_t> cornersPoints;
  static const std::vector<uint8_t> topPlayerImportents;
  static const std::vector<uint8_t> notMoveInOppning;
  static const std::vector<uint8_t> mustMoveInOppning;
};

// The live game: one per run, shared by the rules, the computer and the screen.
struct Database {
  static DifficultyLevel Level;
  static bool isTopPlayerTurn;
  static uint16_t countMoves;
  static std::vector<uint8_t> lastMove;
  static Board board;
  static bool isLastMoveAggressive;
  static int aggressiveMoveFrom;
  static int aggressiveMoveAt;
  static Board backupBoard;

  // Bottom to move, no moves counted, no last move; board, level and pursuit memory untouched.
  static void Reset();
  static void BackupBoard();
  static void RestoreBoard();
};

inline bool IsPoint(int index) { return index >= 0 && index < Data::boardSize && !Data::wayMove[index].empty(); }

}  // namespace kestrova_16AI
