// Move texts the move command reads, the records it writes, and promotions.

#include <gtest/gtest.h>

#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/tests/chess_test_recorder.h"

namespace {

using namespace chess_test;

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// One move text for a position. The record must not be null, since the test reads its first
// character to tell an accepted text from a refused one.
struct TextCase {
  const char* fen;
  const char* text;
  const char* record;  // "" when the move is refused
};

class MoveText : public testing::TestWithParam<TextCase> {};

// For an accepted text the start of the first answer is enough, because the record names the
// square the piece came from and so shows which piece was chosen. A refused text must give one
// answer and leave both the position and the list of moves as they were.
TEST_P(MoveText, IsReadAsTheMoveItNames) {
  const TextCase& c = GetParam();
  Engine e;
  ASSERT_TRUE(e.Setup(c.fen));
  // Taken before the command runs, so that a refusal can be compared with it.
  const std::string before = e.Fen();
  const std::vector<std::string> answers = e.Run(std::string("move ") + c.text);
  // Stops the test here, since front() of an empty vector is undefined.
  ASSERT_FALSE(answers.empty());
  if (*c.record) {
    EXPECT_EQ(answers.front().rfind("MoveInfo true", 0), 0u) << answers.front();
    EXPECT_EQ(e.LastRecord(), c.record);
  } else {
    EXPECT_EQ(answers, std::vector<std::string>{"MoveInfo false [] false - false"});
    EXPECT_EQ(e.Fen(), before);
    EXPECT_TRUE(LogicData::moves.empty());
  }
}

// The record is built from the move played and not copied from the text: "Qh5+" is accepted but
// gives no check, so "Qd1h5" is written without a mark. "R1d1" with rooks on a1 and f1 fits both,
// and the one on a1 goes. An "x" before an empty square is passed over for a piece, as in "Nxf3",
// but a pawn needs something to take, so "exd3" is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, MoveText,
    testing::Values(
        TextCase{kStart, "Nf3", "Ng1f3"}, TextCase{kStart, "Ng1f3", "Ng1f3"}, TextCase{kStart, "Nxf3", "Ng1f3"},
        TextCase{kStart, "e4", "Pe2e4"}, TextCase{kStart, "e3", "Pe2e3"}, TextCase{kStart, "e5", ""},
        TextCase{kStart, "E4", ""}, TextCase{kStart, "Nf4", ""}, TextCase{kStart, "Ke2", ""},
        TextCase{kStart, "x", ""}, TextCase{kStart, "e`4", ""}, TextCase{kStart, "Ng1", ""},
        TextCase{kStart, "Nz3", ""}, TextCase{kStart, "exd3", ""}, TextCase{kStart, "e4e5", ""},
        TextCase{kStart, "Qd1h5", ""},
        // Only "+" is dropped from a piece move.
        TextCase{"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Qh5+", "Qd1h5"},
        TextCase{"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Qh5#", ""},
        // A file or a rank tells two pieces apart.
        TextCase{"rnbqkb1r/ppp2ppp/3p1n2/4p3/4P3/3P1N2/PPP2PPP/RNBQKB1R b KQkq - 0 1", "Nbd7", "Nb8d7"},
        TextCase{"rnbqkb1r/ppp2ppp/3p1n2/4p3/4P3/3P1N2/PPP2PPP/RNBQKB1R b KQkq - 0 1", "Nfd7", "Nf6d7"},
        TextCase{"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rad1", "Ra1d1"},
        TextCase{"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rfd1", "Rf1d1"},
        TextCase{"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "R1d1", "Ra1d1"},
        TextCase{"4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "R1a4", "Ra1a4"},
        TextCase{"4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "R7a4", "Ra7a4"},
        TextCase{"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "R9d1", ""},
        // Of two knights that reach f3 the pinned one cannot go.
        TextCase{"4k2r/8/8/8/8/8/3N3N/7K w - - 0 1", "Nf3", "Nd2f3"},
        TextCase{"4k2r/8/8/8/8/8/3N3N/7K w - - 0 1", "Nh2f3", ""},
        // Pawn captures.
        TextCase{"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "exd5", "Pe4d5xP"},
        TextCase{"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "dxe5", ""},
        TextCase{"4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 1", "dxe4", "Pd5e4xP"},
        // Promotions name their piece in upper case, and only on the last rank.
        TextCase{"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=Q", "Pa7a8=Q+"},
        TextCase{"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=N", "Pa7b8xR=N"},
        TextCase{"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=q", ""}, TextCase{"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=K", ""},
        TextCase{"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8Q", ""}, TextCase{"4k3/8/8/8/P7/8/8/4K3 w - - 0 1", "a5=Q", ""},
        TextCase{"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a1=N", "Pa2a1=N"},
        // Castling texts, in either case; a king goes two files only by castling.
        TextCase{"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "O-O", "O-O"}, TextCase{"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "o-o", "O-O"},
        TextCase{"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "O-O-O", "O-O-O"},
        TextCase{"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "0-0", ""},
        TextCase{"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "Ke1g1", ""},
        TextCase{"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "O-O", ""},
        TextCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "O-O", ""}));

// The answer lists the king's two squares and then the rook's. The rook lands on f1 and checks f8
// along the open file, so the check has to be judged after both pieces have moved. In the FEN the
// right is gone and the half-move clock is 1, while the move number waits for black.
TEST(ChessMoveRecord, CastlingMovesKingAndRookAndMarksCheck) {
  Engine e;
  ASSERT_TRUE(e.Setup("5k2/8/8/8/8/8/8/4K2R w K - 0 1"));
  EXPECT_EQ(e.Run("move O-O"), (std::vector<std::string>{"MoveInfo true [e1,g1,h1,f1] false - false",
                                                         "KingCheckInfo false BLACK_KING f8 false"}));
  EXPECT_EQ(e.LastRecord(), "O-O+");
  EXPECT_EQ(e.Fen(), "5k2/8/8/8/8/8/8/5RK1 b - - 1 1");
}

// The pieces stand exactly as at the start after four half-moves, so the right cannot be worked
// out from the board and has to be remembered. The missing g1 in the targets shows that it is
// gone.
TEST(ChessMoveRecord, RookThatLeftItsCornerAndCameBackCastlesNoMore) {
  Engine e;
  ASSERT_TRUE(e.Setup("4k3/8/8/8/8/8/8/4K2R w K - 0 1"));
  ASSERT_TRUE(e.Play({"Rh2", "Kd8", "Rh1", "Ke8"}));
  EXPECT_EQ(e.Targets("e1"), "[e2,d1,f1,d2,f2]");
  EXPECT_EQ(e.Run("move O-O").front(), "MoveInfo false [] false - false");
}

// Black has not moved king or rook, yet the right on the queen side must go with the rook on a8.
// The rights turn from "kq" into "k", so the king keeps g8 and loses c8.
TEST(ChessMoveRecord, RookTakenOnItsCornerTakesTheCastlingRightWithIt) {
  Engine e;
  ASSERT_TRUE(e.Setup("r3k2r/8/8/8/8/8/6B1/4K3 w kq - 0 1"));
  ASSERT_TRUE(e.Play({"Bxa8"}));
  EXPECT_EQ(e.LastRecord(), "Bg2a8xR");
  EXPECT_EQ(e.Fen(), "B3k2r/8/8/8/8/8/8/4K3 b k - 0 1");
  EXPECT_EQ(e.Targets("e8"), "[e7,d8,f8,d7,f7,g8]");
  EXPECT_EQ(e.Run("move O-O-O").front(), "MoveInfo false [] false - false");
}

TEST(ChessPromotion, WaitingPawnBecomesEachPiece) {
  struct Case {
    char piece;
    const char* record;
    std::vector<std::string> answers;
  };
  // From a8 a queen or a rook sees e8 along the empty rank, so a check answer follows; a knight or
  // a bishop does not reach it.
  const Case cases[] = {
      {'Q', "Pa7a8=Q+", {"PromotePownResult true", "KingCheckInfo false BLACK_KING e8 false"}},
      {'R', "Pa7a8=R+", {"PromotePownResult true", "KingCheckInfo false BLACK_KING e8 false"}},
      {'N', "Pa7a8=N", {"PromotePownResult true"}},
      {'B', "Pa7a8=B", {"PromotePownResult true"}},
  };
  for (const Case& c : cases) {
    Engine e;
    // Black's pawn on h7 keeps the game alive: without it a new knight or bishop would be too
    // little material and the choice would end in a draw.
    ASSERT_TRUE(e.Setup("4k3/P6p/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_EQ(e.Run("move a8"), (std::vector<std::string>{"MoveInfo true [a7,a8] false - false", "PromotePown"}));
    // Until the piece is chosen the record holds just the two squares; the choice then adds "=Q"
    // and the mark for check to the same record.
    EXPECT_EQ(e.LastRecord(), "Pa7a8");
    // While the pawn waits, only its piece is asked for.
    EXPECT_EQ(e.Run("move Ke2"), (std::vector<std::string>{"PromotePown", "MoveInfo false [] false - false"}));
    // The piece must be named in upper case. A wrong letter repeats the request and leaves the
    // pawn waiting.
    EXPECT_EQ(e.Run("promote q"), std::vector<std::string>{"PromotePown"});
    EXPECT_EQ(e.Run(std::string("promote ") + c.piece), c.answers) << c.piece;
    EXPECT_EQ(e.LastRecord(), c.record);
    EXPECT_EQ(Fun::Piece(Fun::GetSquare("a8")), c.piece);
    // The first choice ends the waiting, so a second one is wrong input.
    EXPECT_EQ(e.Run("promote Q"), std::vector<std::string>{"Message 1 Wrong input! | promote Q"});
    EXPECT_TRUE(e.Play({"Kd7"}));
  }
}

// Black also names the piece in upper case; the colour of the pawn makes it the "q" of the FEN.
// The move number is 2 once black's promotion is finished.
TEST(ChessPromotion, BlackPromotesInLowerCase) {
  Engine e;
  ASSERT_TRUE(e.Setup("4k3/8/8/8/8/8/p7/4K3 b - - 0 1"));
  EXPECT_EQ(e.Run("move a1"), (std::vector<std::string>{"MoveInfo true [a2,a1] false - false", "PromotePown"}));
  EXPECT_EQ(e.Run("promote Q"),
            (std::vector<std::string>{"PromotePownResult true", "KingCheckInfo false WHITE_KING e1 false"}));
  EXPECT_EQ(e.Fen(), "4k3/8/8/8/8/8/8/q3K3 w - - 0 2");
}

TEST(ChessPromotion, WaitingPawnIsJudgedOnlyOnceItsPieceIsChosen) {
  // As a pawn on e8 it would leave black without a move; as a queen it mates.
  Engine e;
  // The king on f7 holds g8 and g7, and the pawn on g6 holds h7. Judged too early, this would be
  // announced as a stalemate, so the move must be answered with the request for a piece and no
  // KingCheckInfo.
  ASSERT_TRUE(e.Setup("7k/4PK2/6P1/8/8/8/8/8 w - - 0 1"));
  EXPECT_EQ(e.Run("move e8"), (std::vector<std::string>{"MoveInfo true [e7,e8] false - false", "PromotePown"}));
  EXPECT_EQ(e.Run("promote Q"),
            (std::vector<std::string>{"PromotePownResult true", "KingCheckInfo false BLACK_KING h8 true"}));
  EXPECT_EQ(e.LastRecord(), "Pe7e8=Q#");
}

// With the piece in the text nothing is left to ask. The last field of MoveInfo is true in place
// of a PromotePown, and the check follows in the same run.
TEST(ChessPromotion, PromotionAsTextMarksCheckAtOnce) {
  Engine e;
  ASSERT_TRUE(e.Setup("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"));
  EXPECT_EQ(e.Run("move a8=Q"), (std::vector<std::string>{"MoveInfo true [a7,a8] false - true",
                                                          "KingCheckInfo false BLACK_KING e8 false"}));
  EXPECT_EQ(e.LastRecord(), "Pa7a8=Q+");
}

TEST(ChessPromotion, PromotionToALoneMinorPieceIsADraw) {
  Engine e;
  ASSERT_TRUE(e.Setup("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"));
  // The answers are dropped here; what counts is that the draw is announced by the choice of the
  // knight and not before.
  e.Run("move a8");
  EXPECT_EQ(e.Run("promote N"), (std::vector<std::string>{"PromotePownResult true", "KingCheckInfo true NONE   false"}));
}

// No pawn can reach e8, though the text names the last rank. If the refusal left a promotion
// waiting, "promote Q" would be taken up and the king's move would then be refused.
TEST(ChessPromotion, RefusedPawnTextLeavesNoPromotionWaiting) {
  Engine e;
  ASSERT_TRUE(e.Setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
  EXPECT_EQ(e.Run("move e8").front(), "MoveInfo false [] false - false");
  EXPECT_EQ(e.Run("promote Q"), std::vector<std::string>{"Message 1 Wrong input! | promote Q"});
  EXPECT_TRUE(e.Play({"Kd2"}));
}

}  // namespace
