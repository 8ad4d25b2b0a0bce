// Board geometry, the FEN text of a position and the check of a new board.

#include <gtest/gtest.h>

#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/tests/chess_test_recorder.h"

namespace {

using namespace chess_test;

// Bad coordinates must come back as a square with `invalid` set, so that callers can test the
// result instead of checking ranges beforehand.
TEST(ChessGeometry, LookupsOffTheBoardGiveTheUnknownSquare) {
  Engine e;
  e.New();
  EXPECT_TRUE(Fun::GetSquare("i9").invalid);
  EXPECT_TRUE(Fun::GetSquare(8, 0).invalid);
  // Indexes run from 0 at a8 to 63 at h1, so 64 is the first one off the board. By row * 8 + col,
  // a1 is 7 * 8 + 0 = 56.
  EXPECT_TRUE(Fun::GetSquare(64).invalid);
  EXPECT_TRUE(Fun::TargetSquare(Fun::GetSquare("h8"), Direction::Right, 1).invalid);
  EXPECT_TRUE(Fun::TargetSquare(Fun::GetSquare("a1"), Direction::Top, 8).invalid);
  EXPECT_EQ(Fun::Piece(Fun::GetSquare("i9")), ' ');
  EXPECT_EQ(Fun::GetSquare("e4x").position, "e4");  // characters after the square are ignored
  EXPECT_EQ(Fun::Index("a1"), 56);
  EXPECT_EQ(Fun::GetSquare(7).position, "h8");
  EXPECT_EQ(Fun::TargetSquare(Fun::GetSquare("e2"), Direction::Top, 2).position, "e4");
  EXPECT_EQ(Fun::TargetSquare(Fun::GetSquare("e2"), Direction::LeftBottom, 1).position, "d1");
}

// Both ends are left out and the order runs from the first square to the second, so a1 to h8
// yields six squares starting at b2.
TEST(ChessGeometry, SquaresBetweenFollowTheLineFromTheStart) {
  Engine e;
  e.New();
  EXPECT_EQ(List(Fun::Positions(Fun::GetAllSquares(Fun::GetSquare("a1"), Fun::GetSquare("h8")))),
            "[b2,c3,d4,e5,f6,g7]");
  EXPECT_EQ(List(Fun::Positions(Fun::GetAllSquares(Fun::GetSquare("h8"), Fun::GetSquare("h5")))), "[h7,h6]");
  // Two squares not on a common line, or the same square twice, give an empty list.
  // IsAllEmptySquares accepts an empty list, which lets adjacent squares and knight jumps count as
  // unblocked.
  EXPECT_TRUE(Fun::GetAllSquares(Fun::GetSquare("a1"), Fun::GetSquare("b3")).empty());
  EXPECT_TRUE(Fun::GetAllSquares(Fun::GetSquare("a1"), Fun::GetSquare("a1")).empty());
  EXPECT_TRUE(Fun::IsAllEmptySquares({}));
  // On the starting board the pawns on a2 and a7 stand between the corners.
  EXPECT_FALSE(Fun::IsAllEmptySquares(Fun::GetAllSquares(Fun::GetSquare("a1"), Fun::GetSquare("a8"))));

  struct Case {
    const char *from, *to;
    Direction d;
  };
  for (const Case& c : {Case{"e4", "e8", Direction::Top}, Case{"e4", "e1", Direction::Bottom},
                        Case{"e4", "a4", Direction::Left}, Case{"e4", "h4", Direction::Right},
                        Case{"e4", "h7", Direction::RightTop}, Case{"e4", "b7", Direction::LeftTop},
                        Case{"e4", "b1", Direction::LeftBottom}, Case{"e4", "h1", Direction::RightBottom},
                        Case{"e4", "f6", Direction::None}, Case{"e4", "e4", Direction::None}}) {
    EXPECT_EQ(Fun::GetDirection(Fun::GetSquare(c.from), Fun::GetSquare(c.to)), c.d) << c.from << "-" << c.to;
    if (c.d != Direction::None) {
      // Swapping the two squares must give exactly the opposite direction.
      EXPECT_EQ(Fun::GetDirection(Fun::GetSquare(c.to), Fun::GetSquare(c.from)), Fun::Reverse(c.d));
    }
  }
}

TEST(ChessGeometry, SearchesOnAFileOrRankFindTheMoversPieces) {
  Engine e;
  ASSERT_TRUE(e.Setup("4k3/8/8/R7/8/8/8/R3K2r w - - 0 1"));
  // The digits come from rank 8 downward, so the rook on a5 is listed before the one on a1.
  EXPECT_EQ(Fun::SearchPieceAtColumn('R', 'a'), "51");
  EXPECT_EQ(Fun::SearchPieceAtRow('R', '1'), "a");  // the black rook on h1 is not white's
  EXPECT_EQ(Fun::SearchPieceAtRow('R', '9'), "");
}

// Each case pins the counters as well as the placement. After Nf3, Nc6, Ng1 the half-move clock is
// 3 and black is to make move 2; after "f5" the clock is back to 0 and f6 is written because a
// white pawn stands on e5 beside it.
TEST(ChessFen, WritesThePositionAfterMoves) {
  struct Case {
    std::vector<const char*> moves;
    const char* fen;
  };
  // In the rook case both Rh3 and Rh6 could be played by either rook. The expected text fixes the
  // choice: the rooks from h1 and h8 move, while those on a3 and a6 stay.
  const Case cases[] = {
      {{}, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      // No black pawn beside e4, so no en-passant square.
      {{"e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
      {{"e4", "d5", "e5", "f5"}, "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"},
      {{"Nf3", "Nc6", "Ng1"}, "r1bqkbnr/pppppppp/2n5/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2"},
      // Every rook has left its corner while both kings stay: no castling letter is left.
      {{"a4", "a5", "Ra3", "Ra6", "h4", "h5", "Rh3", "Rh6"},
       "1nbqkbn1/1pppppp1/r6r/p6p/P6P/R6R/1PPPPPP1/1NBQKBN1 w - - 2 5"},
      {{"e4", "e5", "Ke2"}, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2"},
  };
  for (const Case& c : cases) {
    // A new engine per case keeps counters and castling rights of one game out of the next.
    Engine e;
    e.New();
    for (const char* m : c.moves) ASSERT_TRUE(e.Play({m})) << m;
    EXPECT_EQ(e.Run("chess fen"), std::vector<std::string>{std::string("BoardFEN ") + c.fen});
  }
}

// These texts are well formed but describe impossible boards: two white kings, a white pawn on h8,
// a black pawn on h1, no black king. Loading fails and leaves an empty board on which commands
// answer that no board exists, unlike malformed text, which leaves the current game alone.
TEST(ChessBoardCheck, RefusesBoardsWithoutOneKingEachOrWithPawnsOnTheEdge) {
  for (const char* fen : {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "4k2P/8/8/8/8/8/8/4K3 w - - 0 1",
                          "4k3/8/8/8/8/8/8/4K2p w - - 0 1", "8/8/8/8/8/8/8/4K3 w - - 0 1"}) {
    Engine e;
    EXPECT_FALSE(ChessBoard::Instance->LoadFEN(fen)) << fen;
    EXPECT_EQ(e.rec.answers, std::vector<std::string>{"BoardInfo false"}) << fen;
    EXPECT_EQ(e.Placement(), "8/8/8/8/8/8/8/8");
    EXPECT_EQ(e.Run("chess fen"),
              std::vector<std::string>{"Message 2 Chessboard doesn't create yet! | chess fen"});
    EXPECT_EQ(e.Run("move Ke2"), std::vector<std::string>{"Message 2 Chessboard doesn't create yet! | move Ke2"});
  }
}

// Each text breaks one thing: nothing at all, seven ranks, a rank of nine, an unknown piece
// letter, side, or castling letter, an en-passant square on rank 4, a negative clock. The position
// is compared after each, so a partly applied load would show.
TEST(ChessBoardCheck, MalformedPositionTextChangesNothing) {
  Engine e;
  e.New();
  const std::string before = e.Fen();
  for (const char* fen : {"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",
                          "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",
                          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
                          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",
                          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",
                          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1"}) {
    EXPECT_FALSE(ChessBoard::Instance->LoadFEN(fen)) << fen;
    EXPECT_EQ(e.Fen(), before) << fen;
  }
}

// Rights are trimmed rather than refused. Only the h1 rook and the a8 rook stand in their corners
// with their kings at home, so KQkq shrinks to Kq.
TEST(ChessBoardCheck, CastlingRightsWithoutKingAndRookInPlaceAreDropped) {
  Engine e;
  ASSERT_TRUE(e.Setup("r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1"));
  EXPECT_EQ(e.Fen(), "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1");
}

}  // namespace
