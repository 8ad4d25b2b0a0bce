// Move generation against the published leaf counts of well-known test positions.

#include <gtest/gtest.h>

#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/tests/chess_perft.h"

namespace {

struct PerftCase {
  const char* name;
  const char* fen;
  int depth;
  uint64_t leaves;
};

class PerftTest : public testing::TestWithParam<PerftCase> {};

// The second comparison finds what the walk failed to undo, as the FEN also holds the turn, the
// castling rights, the en passant square and the counters.
TEST_P(PerftTest, MatchesPublishedCount) {
  const PerftCase& c = GetParam();
  // Without a loaded position the calls below would have nothing to work on.
  ASSERT_TRUE(chess_test::SetUpPosition(c.fen));
  const std::string fenBefore = ChessLogicProtocol::ChessBoard::Instance->GetBoardFEN();
  EXPECT_EQ(chess_test::Perft(c.depth), c.leaves);
  EXPECT_EQ(ChessLogicProtocol::ChessBoard::Instance->GetBoardFEN(), fenBefore);
}

// Depth is in half-moves: from the start the counts are 20, 400, 8902 and then 197281 at depth 4.
INSTANTIATE_TEST_SUITE_P(
    Positions, PerftTest,
    testing::Values(
        PerftCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
        PerftCase{"CastlingPinsAndPromotions", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3,
                  97862},
        PerftCase{"EnPassantAlongTheKingsRank", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        PerftCase{"PromotionByCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379}),
    [](const testing::TestParamInfo<PerftCase>& info) { return info.param.name; });

}  // namespace
