#pragma once
// Counting leaf positions by depth through the engine's own legal-move filter and move making,
// to compare its move generation with the published counts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chess_test {

// The engine with no answer interface and no undo snapshot, set up from a FEN text.
bool SetUpPosition(std::string_view fen);
// Every legal move of the side to move, in the text form the move command reads (a promotion
// once per piece).
std::vector<std::string> LegalMoveTexts();
// The number of positions `depth` half-moves ahead; the board is left as it was.
uint64_t Perft(int depth);

}  // namespace chess_test
