/*
 * Holds the fixed geometry and weights of the board together with the single mutable game state.
 * The three line tables describe the same jumps from different ends, so a changed line must be
 * changed in all of them and must still agree with MathAI::CutBeadIndex. Database starts with an
 * all-zero board, and AI16Darus::StartAI copies newBoard into it before play.
 */
#include "SubGames/beads/sixteen_beads/ai/ai_data.h"

namespace kestrova_16AI {

const std::array<std::vector<int>, Data::boardSize> Data::wayMove = {{
    {}, {2, 6}, {1, 3, 7}, {2, 8}, {},
    {}, {1, 7, 12}, {2, 6, 8, 12}, {3, 7, 12}, {},
    {11, 15, 16}, {10, 12, 16}, {6, 7, 8, 11, 13, 16, 17, 18}, {12, 14, 18}, {13, 18, 19},
    {10, 16, 20}, {10, 11, 12, 15, 17, 20, 21, 22}, {12, 16, 18, 22}, {12, 13, 14, 17, 19, 22, 23, 24}, {14, 18, 24},
    {15, 16, 21, 25, 26}, {16, 20, 22, 26}, {16, 17, 18, 21, 23, 26, 27, 28}, {18, 22, 24, 28}, {18, 19, 23, 28, 29},
    {20, 26, 30}, {20, 21, 22, 25, 27, 30, 31, 32}, {22, 26, 28, 32}, {22, 23, 24, 27, 29, 32, 33, 34}, {24, 28, 34},
    {25, 26, 31}, {26, 30, 32}, {26, 27, 28, 31, 33, 36, 37, 38}, {28, 32, 34}, {28, 29, 33},
    {}, {32, 37, 41}, {32, 36, 38, 42}, {32, 37, 43}, {},
    {}, {36, 42}, {37, 41, 43}, {38, 42}, {},
}};

// Geometry alone: a landing point counts once it is empty and the middle holds an enemy. From 12,
// landing on 22 jumps 17, and landing on 1 jumps 6.
const std::array<std::vector<int>, Data::boardSize> Data::wayCutFrom = {{
    {}, {3, 12}, {12}, {1, 12}, {},
    {}, {8, 18}, {17}, {6, 16}, {},
    {12, 22, 20}, {13, 21}, {1, 2, 3, 10, 14, 20, 22, 24}, {11, 23}, {12, 22, 24},
    {17, 25}, {8, 18, 28, 26}, {7, 15, 19, 27}, {6, 16, 26, 28}, {17, 29},
    {10, 12, 22, 30, 32}, {11, 23, 31}, {10, 12, 14, 20, 24, 30, 32, 34}, {13, 21, 33}, {12, 14, 22, 32, 34},
    {15, 27}, {16, 18, 28, 38}, {17, 25, 29, 37}, {16, 18, 26, 36}, {19, 27},
    {20, 22, 32}, {21, 33}, {20, 22, 24, 30, 34, 41, 42, 43}, {23, 31}, {24, 22, 32},
    {}, {28, 38}, {27}, {26, 36}, {},
    {}, {32, 43}, {32}, {32, 41}, {},
}};

// Each list has an even length because readers step through it two at a time. Cell 17 has the
// pairs 12-22 and 16-18. An empty list, as at 10 or 34, means a bead there cannot be captured.
const std::array<std::vector<int>, Data::boardSize> Data::wayCutIt = {{
    {}, {}, {1, 3}, {}, {},
    {}, {1, 12}, {2, 12, 6, 8}, {3, 12}, {},
    {}, {10, 12}, {6, 18, 7, 17, 8, 16, 11, 13}, {12, 14}, {},
    {10, 20}, {10, 22, 11, 21, 12, 20, 15, 17}, {12, 22, 16, 18}, {12, 24, 13, 23, 14, 22, 17, 19}, {14, 24},
    {15, 25}, {16, 26, 20, 22}, {16, 28, 17, 27, 18, 26, 21, 23}, {18, 28, 22, 24}, {19, 29},
    {20, 30}, {20, 32, 21, 31, 22, 30, 25, 27}, {22, 32, 26, 28}, {22, 34, 23, 33, 24, 32, 27, 29}, {24, 34},
    {}, {30, 32}, {26, 38, 27, 37, 28, 36, 31, 33}, {32, 34}, {},
    {}, {32, 41}, {32, 42, 36, 38}, {32, 43}, {},
    {}, {}, {41, 43}, {}, {},
}};

// The zeros must sit exactly where wayMove is empty, since IsPoint goes by wayMove and not by the
// board.
const Board Data::newBoard = {
    0, 2, 2, 2, 0,
    0, 2, 2, 2, 0,
    2, 2, 2, 2, 2,
    2, 2, 2, 2, 2,
    1, 1, 1, 1, 1,
    3, 3, 3, 3, 3,
    3, 3, 3, 3, 3,
    0, 3, 3, 3, 0,
    0, 3, 3, 3, 0,
};

const std::array<int8_t, Data::boardSize> Data::positionalValue = {
    0, 2, -1, 2, 0,
    0, 0, -3, 0, 0,
    2, 0, 0, 0, 2,
    0, -4, 0, -4, 0,
    3, -1, 0, -1, 3,
    0, -4, 0, -4, 0,
    2, 0, 0, 0, 2,
    0, 0, -3, 0, 0,
    0, 2, -1, 2, 0,
};

// Ranks destinations in Decision::IsBetterPoint, where larger wins: 20 and 24 score 9, the points
// in cornersPoints 6.
const std::array<uint8_t, Data::boardSize> Data::realPositionalValue = {
    0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
    6, 2, 5, 2, 6,
    3, 4, 1, 4, 3,
    9, 3, 1, 3, 9,
    3, 4, 1, 4, 3,
    6, 2, 5, 2, 6,
    0, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
};

// Decision's IsValuable spells out the same two indices, so change both together.
const std::vector<uint8_t> Data::mostValuablePoints = {20, 24};
const std::vector<uint8_t> Data::cornersPoints = {10, 14, 30, 34};
const std::vector<uint8_t> Data::topPlayerImportents = {10, 14, 20, 24, 30, 34};
const std::vector<uint8_t> Data::notMoveInOppning = {10, 14, 15, 19};
const std::vector<uint8_t> Data::mustMoveInOppning = {16, 17, 18};

DifficultyLevel Database::Level = DifficultyLevel::HARD;
bool Database::isTopPlayerTurn = false;
uint16_t Database::countMoves = 0;
// Index 0 is not a point, so this start value matches no real step in the repeat test.
std::vector<uint8_t> Database::lastMove = {0, 0};
Board Database::board = {};
bool Database::isLastMoveAggressive = false;
int Database::aggressiveMoveFrom = 0;
// Cell 0 holds Forbidden once a game is set up, so before a first offer this does not read as an
// emptied point.
int Database::aggressiveMoveAt = 0;
Board Database::backupBoard = {};

void Database::Reset() {
  isTopPlayerTurn = false;
  countMoves = 0;
  lastMove = {0, 0};
}

// There is one slot, so a second backup before the restore overwrites the first; backup and
// restore pairs cannot nest.
void Database::BackupBoard() { backupBoard = board; }
void Database::RestoreBoard() { board = backupBoard; }

}  // namespace kestrova_16AI
