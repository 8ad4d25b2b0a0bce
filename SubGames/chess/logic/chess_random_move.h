#pragma once
// A uniformly chosen legal move, written in the text form the move command reads.

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

class RandomMove {
 public:
  static inline std::unique_ptr<RandomMove> Instance;

  std::mt19937 random{std::random_device{}()};

  std::optional<std::string> GetRandomMove(bool isMoveForWhite);
  std::vector<Square> GetTargetPieces(bool isWhite) const;
  std::vector<std::string> GetAllValidMoves(const std::vector<Square>& selectSquares, bool isWhite);
};

}  // namespace ChessLogicProtocol
