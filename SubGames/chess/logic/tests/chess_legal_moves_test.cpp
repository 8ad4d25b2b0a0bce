// The legal-move filter: patterns, pins, checks, castling, en passant, mate, stalemate and the
// draws by material.

#include <gtest/gtest.h>

#include "SubGames/chess/logic/chess_draw_checker.h"
#include "SubGames/chess/logic/tests/chess_test_recorder.h"

namespace {

using namespace chess_test;

// One row of the table: a position, a square and the text that Targets gives back for it. The list
// is compared as plain text, so its order counts as much as its squares. "[]" stands both for an
// empty square and for a piece that cannot move.
struct TargetsCase {
  const char* name;
  const char* fen;
  const char* square;
  const char* targets;  // in the order the filter gives them
};

class LegalTargets : public testing::TestWithParam<TargetsCase> {};

TEST_P(LegalTargets, AreExactlyTheLegalMoves) {
  const TargetsCase& c = GetParam();
  // A new engine for each row, so no row depends on the position or the turn that another one
  // left.
  Engine e;
  ASSERT_TRUE(e.Setup(c.fen));
  EXPECT_EQ(e.Targets(c.square), c.targets);
}

// The name of a row becomes part of the test's name, so it has to be unique and made of letters
// and digits. An example of a pin: the bishop on d2 stands between its king on e1 and the bishop
// on a5, so it keeps c3, b4 and a5 and loses its other diagonal. An example of en passant: with
// king a5, pawns b5 and c5 and rook h5 on one rank, b5xc6 would empty both b5 and c5 and open the
// king to the rook, so just b6 is left.
INSTANTIATE_TEST_SUITE_P(
    Positions, LegalTargets,
    testing::Values(
        TargetsCase{"StartKnight", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1", "[f3,h3]"},
        TargetsCase{"StartPawn", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "[e3,e4]"},
        TargetsCase{"StartRook", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "a1", "[]"},
        TargetsCase{"StartKing", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e1", "[]"},
        TargetsCase{"EmptySquare", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e4", "[]"},
        // Pins along each kind of line: the pinned piece keeps only the line, up to the pinner.
        TargetsCase{"RookPinnedOnFile", "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "[e3,e4,e5,e6,e7]"},
        TargetsCase{"BishopPinnedOnRank", "4k3/8/8/8/K1B4r/8/8/8 w - - 0 1", "c4", "[]"},
        TargetsCase{"BishopPinnedOnDiagonal", "4k3/8/8/b7/8/8/3B4/4K3 w - - 0 1", "d2", "[c3,b4,a5]"},
        TargetsCase{"KnightPinnedByQueen", "4q2k/8/8/8/8/8/4N3/4K3 w - - 0 1", "e2", "[]"},
        TargetsCase{"PawnPinnedTakesThePinner", "4k3/8/8/8/8/6b1/5P2/4K3 w - - 0 1", "f2", "[g3]"},
        TargetsCase{"RookOnADiagonalPinsNothing", "4k3/8/8/r7/8/8/3N4/4K3 w - - 0 1", "d2", "[c4,e4,f3,f1,b3,b1]"},
        TargetsCase{"BlackPawnPinnedOnFile", "4k3/4p3/8/8/8/8/8/4RK2 b - - 0 1", "e7", "[e6,e5]"},
        // Checks.
        TargetsCase{"DoubleCheckLeavesOnlyTheKing", "4r2k/8/8/8/8/5n1R/8/4K3 w - - 0 1", "h3", "[]"},
        TargetsCase{"DoubleCheckKingSteps", "4r2k/8/8/8/8/5n1R/8/4K3 w - - 0 1", "e1", "[d1,f1,f2]"},
        TargetsCase{"SingleCheckBlockOrTake", "4r2k/8/8/8/8/8/8/R3K3 w - - 0 1", "a1", "[]"},
        TargetsCase{"SingleCheckBlock", "4r2k/8/8/8/8/8/8/3RK3 w - - 0 1", "d1", "[]"},
        TargetsCase{"SingleCheckRookBlocks", "4r2k/8/8/8/8/8/R7/4K3 w - - 0 1", "a2", "[e2]"},
        TargetsCase{"KingNeverStepsBehindItselfOnTheCheckLine", "4r2k/8/8/8/8/8/8/3K4 w - - 0 1", "d1",
                    "[d2,c1,c2]"},
        TargetsCase{"KingKeepsAwayFromTheOtherKing", "8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "[d2,c3,e3,c2,e2]"},
        TargetsCase{"KingMayNotTakeAProtectedPiece", "8/8/8/8/8/2p5/3r4/3K3k w - - 0 1", "d1", "[c1,e1]"},
        // Castling out of, through and into check, and next to the other king.
        TargetsCase{"CastlesBothWays", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "[e2,d1,f1,d2,f2,g1,c1]"},
        TargetsCase{"NoCastlingOutOfCheck", "4r2k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "[d1,f1,d2,f2]"},
        TargetsCase{"NoCastlingThroughCheck", "4k3/8/8/1b6/8/8/8/R3K2R w KQ - 0 1", "e1", "[d1,d2,f2,c1]"},
        TargetsCase{"NoCastlingIntoCheck", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "[e2,d1,f1,d2,f2,c1]"},
        TargetsCase{"NoCastlingNextToTheOtherKing", "8/8/8/8/8/8/1k6/R3K2R w KQ - 0 1", "e1", "[e2,d1,f1,d2,f2,g1]"},
        TargetsCase{"QueenSideMayCastleWithB1Attacked", "1r2k3/8/8/8/8/8/8/R3K2R w Q - 0 1", "e1",
                    "[e2,d1,f1,d2,f2,c1]"},
        TargetsCase{"BlackCastlesBothWays", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "[e7,d8,f8,d7,f7,g8,c8]"},
        // En passant.
        TargetsCase{"EnPassantBeside", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "[e6,d6]"},
        TargetsCase{"EnPassantAloneFromTheRank", "4k3/8/8/3p4/4P3/8/8/4K3 w - d6 0 1", "e4", "[e5,d5]"},
        TargetsCase{"EnPassantNotWhenItBaresTheKingsRank", "8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1", "b5", "[b6]"},
        TargetsCase{"EnPassantNotWhenItBaresADiagonal", "4k3/8/8/2pP4/8/8/8/b3K3 w - c6 0 1", "d5", "[d6,c6]"},
        TargetsCase{"EnPassantNotWhenTheTakenPawnShieldedTheKing", "4k3/8/8/K1pP3q/8/8/8/8 w - c6 0 1", "d5",
                    "[d6]"},
        TargetsCase{"EnPassantTakesThePawnThatChecks", "4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1", "e5", "[d6]"}),
    [](const testing::TestParamInfo<TargetsCase>& info) { return info.param.name; });

// The queen on h4 checks e1 through g3 and f2, and nothing can stand between or take her. The last
// flag of KingCheckInfo tells mate from plain check, and the record gets "#" where a check gets
// "+".
TEST(ChessMate, FoolsMateIsMarkedAndLeavesNoMove) {
  Engine e;
  e.New();
  ASSERT_TRUE(e.Play({"f3", "e5", "g4"}));
  EXPECT_EQ(e.Run("move Qh4"),
            (std::vector<std::string>{"MoveInfo true [d8,h4] false - false", "KingCheckInfo false WHITE_KING e1 true"}));
  EXPECT_EQ(e.LastRecord(), "Qd8h4#");
  // Squares of the king, of pieces that could otherwise move and of pawns: the filter has to
  // refuse each of them by itself, whatever the mate flag says.
  for (const char* s : {"e1", "d1", "g1", "f1", "e2", "h2", "a2"}) EXPECT_EQ(e.Targets(s), "[]") << s;
  // IsDraw holds here too although this is mate, so its answer alone does not tell a draw from a
  // lost game.
  EXPECT_TRUE(DrawChecker::Instance->IsDraw(true));
}

// The king on a4 has no step: the rook on h3 holds a3 and b3, the knight holds b4, the pawn on c6
// guards b5, and a5 is his own pawn's. Mate is avoided just by a5xb6, so a mate test that forgot
// en passant would set the last flag and write "#".
TEST(ChessMate, TakingTheCheckingPawnEnPassantIsARescue) {
  Engine e;
  ASSERT_TRUE(e.Setup("7k/1p6/2p5/P2n4/K7/7r/8/8 b - - 0 1"));
  EXPECT_EQ(e.Run("move b5"), (std::vector<std::string>{"MoveInfo true [b7,b5] false - false",
                                                        "KingCheckInfo false WHITE_KING a4 false"}));
  EXPECT_EQ(e.LastRecord(), "Pb7b5+");
  EXPECT_EQ(e.Targets("a5"), "[b6]");
  EXPECT_EQ(e.Targets("a4"), "[]");
}

// The bishop on c4 covers the queen on g8, so the king cannot take her, and e8 and f7 are covered
// as well. The rook's capture is the one way out; if the rook were held to be pinned, the record
// would end in "#".
TEST(ChessMate, APieceBehindTheCheckerIsNotPinnedByIt) {
  // The rook on h8 takes the queen on g8; the queen standing between it and its king pins
  // nothing.
  Engine e;
  ASSERT_TRUE(e.Setup("rnbq1k1r/pp1Pb1pp/2p2p2/3Q4/2B5/8/PPP1NnPP/RNB1K2R w KQ - 0 10"));
  ASSERT_TRUE(e.Play({"Qd5g8"}));
  EXPECT_EQ(e.LastRecord(), "Qd5g8+");
  EXPECT_EQ(e.Targets("h8"), "[g8]");
}

// With the queen on g6 and the king on f7, black's g8, g7 and h7 are all covered but h8 is not
// attacked. A draw is announced with the first flag true, NONE for the king and blanks for his
// square, and the record gets no mark.
TEST(ChessDraw, MoveThatLeavesNoReplyIsStalemate) {
  Engine e;
  ASSERT_TRUE(e.Setup("7k/5K2/8/8/8/8/8/6Q1 w - - 0 1"));
  EXPECT_EQ(e.Run("move Qg6"),
            (std::vector<std::string>{"MoveInfo true [g1,g6] false - false", "KingCheckInfo true NONE   false"}));
  EXPECT_EQ(e.LastRecord(), "Qg1g6");
}

TEST(ChessDraw, InsufficientMaterial) {
  struct Case {
    const char* fen;
    bool draw;
  };
  // At most one knight or bishop on each side is a draw, also knight against bishop. Two minor
  // pieces on one side are not, even two knights, and a single pawn, rook or queen keeps the game
  // going.
  for (const Case& c : {Case{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true}, Case{"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", true},
                        Case{"4kb2/8/8/8/8/8/8/4KN2 w - - 0 1", true}, Case{"4kn2/8/8/8/8/8/8/4KB2 w - - 0 1", true},
                        Case{"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", false}, Case{"4k3/8/8/8/8/8/8/3BKB2 w - - 0 1", false},
                        Case{"4k3/8/8/8/8/8/8/3NKB2 w - - 0 1", false}, Case{"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
                        Case{"4k3/8/8/8/8/8/8/4K2R w - - 0 1", false}, Case{"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", false}}) {
    Engine e;
    ASSERT_TRUE(e.Setup(c.fen));
    // Asked straight after the setup, so the count of material is tested apart from any move.
    EXPECT_EQ(DrawChecker::Instance->IsDrawForPiece(), c.draw) << c.fen;
  }
}

// Bishop and king against a bare king remain once the rook is gone, so the material has to be
// counted after the capture. The answers keep that order: the move, the piece taken, the end of
// the game.
TEST(ChessDraw, CaptureDownToBareMinorPiecesIsADraw) {
  Engine e;
  ASSERT_TRUE(e.Setup("4k3/8/8/8/8/8/3r4/3BK3 w - - 0 1"));
  EXPECT_EQ(e.Run("move Kxd2"), (std::vector<std::string>{"MoveInfo true [e1,d2] false - false", "CutPiece r",
                                                          "KingCheckInfo true NONE   false"}));
}

}  // namespace
