// The command language: answers and their order, errors, history browsing, the one-step undo
// and the random move.

#include <gtest/gtest.h>

#include <random>

#include "SubGames/chess/logic/chess_draw_checker.h"
#include "SubGames/chess/logic/chess_random_move.h"
#include "SubGames/chess/logic/tests/chess_test_recorder.h"

namespace {

using namespace chess_test;
using Answers = std::vector<std::string>;

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Black's a6 only passes the turn, so that white's pawn is on e5 when d7-d5 goes by it. The turn
// can be asked for before there is a board, while the FEN cannot.
TEST(ChessProtocol, OpeningSequenceWithEnPassant) {
  Engine e;
  EXPECT_EQ(e.Run("chess fen"), Answers{"Message 2 Chessboard doesn't create yet! | chess fen"});
  EXPECT_EQ(e.Run("chess turn"), Answers{"WhosTurn true"});
  EXPECT_EQ(e.New(), Answers{"BoardInfo true"});
  EXPECT_EQ(e.Run("chess fen"), Answers{std::string("BoardFEN ") + kStartFen});
  EXPECT_EQ(e.Run("select g1"), Answers{"SelectedSquare [f3,h3]"});
  EXPECT_EQ(e.Run("move e4"), Answers{"MoveInfo true [e2,e4] false - false"});
  EXPECT_EQ(e.Run("move a6"), Answers{"MoveInfo true [a7,a6] false - false"});
  EXPECT_EQ(e.Run("move e5"), Answers{"MoveInfo true [e4,e5] false - false"});
  EXPECT_EQ(e.Run("move d5"), Answers{"MoveInfo true [d7,d5] false - false"});
  // The FEN names d6, the square the pawn passed over, and the move number is 3 after black's
  // second reply. One move later the square is "-" again.
  EXPECT_EQ(e.Run("chess fen"), Answers{"BoardFEN rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"});
  EXPECT_EQ(e.Run("select e5"), Answers{"SelectedSquare [e6,d6]"});
  // The pawn taken stands on d5 and not on the target d6, so the answer gives its square
  // separately.
  EXPECT_EQ(e.Run("move exd6"), (Answers{"MoveInfo true [e5,d6] true d5 false", "CutPiece p"}));
  EXPECT_EQ(e.Run("chess moves"), Answers{"MovesHistory [Pe2e4,Pa7a6,Pe4e5,Pd7d5,Pe5d6xP]"});
  EXPECT_EQ(e.Run("chess fen"), Answers{"BoardFEN rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"});
  EXPECT_EQ(LogicData::cutPeacesList, std::vector<char>{'p'});
  EXPECT_EQ(e.Run("chess turn"), Answers{"WhosTurn false"});
}

// The number in the message tells the errors apart: 1 for a text that cannot be used, 2 for a good
// command without a board. The text is tested first, so "select e22" gives 1 even when there is no
// board, while "select e2" gives 2.
TEST(ChessProtocol, WrongCommandsAreAnsweredAndChangeNothing) {
  struct Case {
    const char* command;
    const char* answer;  // "" for no answer
  };
  const Case beforeBoard[] = {
      {"chess moves", "Message 2 Chessboard doesn't create yet! | chess moves"},
      {"move e4", "Message 2 Chessboard doesn't create yet! | move e4"},
      {"select e2", "Message 2 Chessboard doesn't create yet! | select e2"},
      {"select e22", "Message 1 Wrong input! | select e22"},
      {"select i1", "Message 1 Wrong input! | select i1"},
      {"promote Q", "Message 2 Chessboard doesn't create yet! | promote Q"},
      {"board undo", "Message 2 Chessboard doesn't create yet! | board undo"},
      {"board single_undo", "Message 2 Chessboard doesn't create yet! | board single_undo"},
      {"board back", "Message 1 Wrong input! | board back"},
      {"random_move white", "Message 2 Chessboard doesn't create yet! | random_move white"},
      {"random_move red", "Message 1 Wrong input! | random_move red"},
      {"chess   new", "Message 1 Wrong input! | chess   new"},
      {"chess", "Message 1 Wrong input! | chess"},
      {"hello world", "Message 1 Wrong input! | hello world"},
      {"chess old", "Message 1 Wrong input! | chess old"},
      {"", ""},
  };
  Engine e;
  // All rows run on one engine, so a command that made a board by mistake would change the answers
  // of the rows after it.
  for (const Case& c : beforeBoard)
    EXPECT_EQ(e.Run(c.command), *c.answer ? Answers{c.answer} : Answers{}) << c.command;
  // Command words and the squares of select are read in either case. A move text is not, so "Move
  // E4" reaches the move command and is refused there.
  EXPECT_EQ(e.Run("CHESS NEW"), Answers{"BoardInfo true"});
  const Case withBoard[] = {
      {"Move E4", "MoveInfo false [] false - false"},
      {"promote Q", "Message 1 Wrong input! | promote Q"},
      {"SELECT E2", "SelectedSquare [e3,e4]"},
      {"select e", "Message 1 Wrong input! | select e"},
      {"board undo", "UndoRedo true false _ [] "},
      {"board redo", "UndoRedo false false _ [] "},
      {"board reset", "ResetBoard"},
      {"board single_undo", ""},
  };
  for (const Case& c : withBoard)
    EXPECT_EQ(e.Run(c.command), *c.answer ? Answers{c.answer} : Answers{}) << c.command;
  EXPECT_EQ(e.Fen(), kStartFen);
}

// A game with a capture, an en-passant capture, a promotion by capture and both castlings.
const std::vector<const char*> kGame = {"e4", "Nf6",  "e5",  "d5",  "exd6", "e6",  "dxc7", "Qd7",
                                        "cxb8=Q", "Rxb8", "Nf3", "Bd6", "Be2",  "O-O", "O-O"};

// The game is stepped back to its start and forward again, comparing the pieces after each step
// with those noted while it was played.
TEST(ChessHistory, StepsBackAndForthThroughEveryPositionAndReturnsToTheLiveOne) {
  Engine e;
  e.New();
  // The start position comes first, so placements[n] belongs to the board after n half-moves, and
  // 15 moves give 16 entries.
  std::vector<std::string> placements = {e.Placement()};
  for (const char* m : kGame) {
    ASSERT_TRUE(e.Play({m})) << m;
    placements.push_back(e.Placement());
  }
  EXPECT_EQ(LogicData::moves,
            (std::vector<std::string>{"Pe2e4", "Ng8f6", "Pe4e5", "Pd7d5", "Pe5d6xP", "Pe7e6", "Pd6c7xP", "Qd8d7",
                                      "Pc7b8xN=Q", "Ra8b8xQ", "Ng1f3", "Bf8d6", "Bf1e2", "O-O", "O-O"}));
  const std::string live = e.Fen();
  // Undoing half-move 15 has to show placements[14]. The index is unsigned, so the loop ends above
  // zero and never counts below it.
  for (size_t ply = kGame.size(); ply > 0; --ply) {
    const Answers a = e.Run("board undo");
    // A step back gives one answer. A step forward may also name a piece taken or a check, so
    // there the list just has to be filled.
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a.front().rfind("UndoRedo true true", 0), 0u) << a.front();
    EXPECT_EQ(e.Placement(), placements[ply - 1]) << "back over " << kGame[ply - 1];
  }
  // A step past either end is answered with a false second flag and leaves the board alone, so the
  // way forward starts from the right place.
  EXPECT_EQ(e.Run("board undo"), Answers{"UndoRedo true false _ [] "});
  for (size_t ply = 1; ply <= kGame.size(); ++ply) {
    const Answers a = e.Run("board redo");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.front().rfind("UndoRedo false true", 0), 0u) << a.front();
    EXPECT_EQ(e.Placement(), placements[ply]) << "forward over " << kGame[ply - 1];
  }
  EXPECT_EQ(e.Run("board redo"), Answers{"UndoRedo false false _ [] "});
  // The whole FEN is compared at the end, so the rights and counters have to come back along with
  // the pieces.
  EXPECT_EQ(e.Fen(), live);
}

// The fields are the direction, whether a step was made, what comes back on the board, the squares
// from and to, and the record. Undoing exd5 returns "p" and moves d5 to e4; redoing it shows "_"
// and reports the capture as a separate answer.
TEST(ChessHistory, AnswersNameWhatEachStepChanged) {
  Engine e;
  e.New();
  ASSERT_TRUE(e.Play({"e4", "d5", "exd5"}));
  EXPECT_EQ(e.Run("board undo"), Answers{"UndoRedo true true p [d5,e4] Pe4d5xP"});
  EXPECT_EQ(e.Run("board undo"), Answers{"UndoRedo true true _ [d5,d7] Pd7d5"});
  EXPECT_EQ(e.Run("board redo"), Answers{"UndoRedo false true _ [d7,d5] Pd7d5"});
  EXPECT_EQ(e.Run("board redo"), (Answers{"UndoRedo false true _ [e4,d5] Pe4d5xP", "CutPiece p"}));
}

// Castling is marked with "K" and four squares, king first, each pair turned round on the way
// back. The check is announced again just on the step forward.
TEST(ChessHistory, CastlingThatGaveCheckComesBackWithItsCheck) {
  Engine e;
  ASSERT_TRUE(e.Setup("5k2/8/8/8/8/8/8/4K2R w K - 0 1"));
  ASSERT_TRUE(e.Play({"O-O"}));
  EXPECT_EQ(e.Run("board undo"), Answers{"UndoRedo true true K [g1,e1,f1,h1] O-O+"});
  EXPECT_EQ(e.Placement(), "5k2/8/8/8/8/8/8/4K2R");
  EXPECT_EQ(e.Run("board redo"),
            (Answers{"UndoRedo false true K [e1,g1,h1,f1] O-O+", "KingCheckInfo false BLACK_KING f8 false"}));
  EXPECT_EQ(e.Placement(), "5k2/8/8/8/8/8/8/5RK1");
}

// Three steps back show the board after e5 with white to move, where a6 would be no move at all.
// The move therefore has to be judged in the live position, and ResetBoard tells the listener to
// return there before the move is reported.
TEST(ChessHistory, MoveWhileBrowsingReturnsToTheLivePositionFirst) {
  Engine e;
  e.New();
  ASSERT_TRUE(e.Play({"e4", "e5", "Nf3", "Nc6", "Bb5"}));
  const std::string live = e.Fen();
  for (int i = 0; i < 3; ++i) e.Run("board undo");
  EXPECT_NE(e.Fen(), live);
  EXPECT_EQ(e.Run("move a6"), (Answers{"ResetBoard", "MoveInfo true [a7,a6] false - false"}));
  EXPECT_EQ(e.Fen(), "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4");
  // Nothing may be left to step forward to once a new move has been added.
  EXPECT_TRUE(LogicData::undoMoves.empty());
}

// Against the computer one undo takes back two half-moves, the person's and the reply, together
// with the records and the pieces taken.
TEST(ChessSingleUndo, RestoresThePositionBeforeThePersonsMove) {
  Engine e(/*preSelectMode=*/true, /*singleUndo=*/true, /*isPvsC=*/true, /*isPlayerWhite=*/true);
  e.New();
  ASSERT_TRUE(e.Play({"e4", "d5"}));
  const std::string before = e.Fen();
  // A copy, because the shared list grows with the next two moves.
  const std::vector<std::string> movesBefore = LogicData::moves;
  ASSERT_TRUE(e.Play({"exd5"}));   // the person
  ASSERT_TRUE(e.Play({"Qxd5"}));   // the computer
  // White's capture adds the black pawn and the queen's reply adds the white one, so both have to
  // leave the list again.
  EXPECT_EQ(LogicData::cutPeacesList, (std::vector<char>{'p', 'P'}));
  EXPECT_EQ(e.Run("board single_undo"), Answers{});
  EXPECT_EQ(e.Fen(), before);
  EXPECT_EQ(LogicData::moves, movesBefore);
  EXPECT_TRUE(LogicData::cutPeacesList.empty());
  // The one snapshot serves again until the next move.
  e.Run("board single_undo");
  EXPECT_EQ(e.Fen(), before);
}

// Black has no pawn that reaches e4. If the refused text stored a snapshot as well, the undo would
// return to the position after white's e4 instead of the start.
TEST(ChessSingleUndo, RefusedMoveKeepsTheSnapshot) {
  Engine e(/*preSelectMode=*/false, /*singleUndo=*/true);
  e.New();
  ASSERT_TRUE(e.Play({"e4"}));
  EXPECT_EQ(e.Run("move e4").front(), "MoveInfo false [] false - false");
  e.Run("board single_undo");
  EXPECT_EQ(e.Fen(), kStartFen);
}

// The person plays white here, so black's texts are the computer's and go through the legal-move
// test although preSelectMode is on.
TEST(ChessComputerMove, IsCheckedEvenWhereTheScreensMovesAreTrusted) {
  Engine e(/*preSelectMode=*/true, /*singleUndo=*/true, /*isPvsC=*/true, /*isPlayerWhite=*/true);
  e.New();
  ASSERT_TRUE(e.Play({"e4"}));
  // The queen's way to h4 is shut by the pawn on e7.
  EXPECT_EQ(e.Run("move Qd8h4"), Answers{"MoveInfo false [] false - false"});
  // The way from f8 to b4 also leads over e7, so the same pawn stops the bishop. The final FEN
  // shows that neither refusal used up black's turn.
  EXPECT_EQ(e.Run("move Bf8b4"), Answers{"MoveInfo false [] false - false"});
  EXPECT_TRUE(e.Play({"e5"}));
  EXPECT_EQ(e.Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
}

TEST(ChessComputerMove, ThePersonsMovesAreTrustedAsTheScreenOfferedThem) {
  // The screen sends only targets it was given, so its move is played without a second test,
  // as it is in a game of two people at one screen.
  for (bool isPvsC : {true, false}) {
    // The queen's way from d1 is shut by the pawn on e2, so her move to h5 is accepted here just
    // because the test is skipped. In this mode the sender has to take its squares from the answer
    // to select.
    Engine e(/*preSelectMode=*/true, /*singleUndo=*/true, isPvsC, /*isPlayerWhite=*/true);
    e.New();
    EXPECT_EQ(e.Run("move Qd1h5"), Answers{"MoveInfo true [d1,h5] false - false"}) << isPvsC;
  }
}

// The rook on g1 holds g7 and g8, which leaves h7. In the second position black is stalemated, and
// the answer is the word none instead of an empty text.
TEST(ChessRandomMove, OnlyMoveIsChosenAndNoMoveGivesNone) {
  Engine e;
  ASSERT_TRUE(e.Setup("7k/8/8/8/8/8/8/K5R1 b - - 0 1"));
  EXPECT_EQ(e.Run("random_move black"), Answers{"RandomMove Kh8h7"});
  ASSERT_TRUE(e.Setup("7k/5K2/6Q1/8/8/8/8/8 b - - 0 1"));
  EXPECT_EQ(e.Run("random_move black"), Answers{"RandomMove none"});
}

// Twenty games of at most 400 half-moves each, where every pick is sent back through the move
// command. This ties the random choice, the text reader and the announcement of the end together.
TEST(ChessRandomMove, SeededSelfPlayOnlyEverPlaysWhatTheMoveCommandAccepts) {
  Engine e;
  // A fixed seed lets a failure be repeated. It is set once, so the games go on from one another's
  // random numbers and differ.
  RandomMove::Instance->random.seed(2024);
  int ended = 0;
  for (int game = 0; game < 20; ++game) {
    e.New();
    bool over = false;
    for (int ply = 0; ply < 400 && !over; ++ply) {
      // The side is read anew each time, because every move played changes the turn.
      const Answers pick = e.Run(std::string("random_move ") + (LogicData::isWhiteTurn ? "white" : "black"));
      ASSERT_EQ(pick.size(), 1u);
      // A side without moves must already have been reported as mated or stalemated by the move
      // before, which would have ended the loop.
      ASSERT_NE(pick.front(), "RandomMove none") << "no move left but no end announced in " << e.Fen();
      const std::string text = pick.front().substr(std::string("RandomMove ").size());
      const Answers played = e.Run("move " + text);
      ASSERT_FALSE(played.empty());
      ASSERT_EQ(played.front().rfind("MoveInfo true", 0), 0u) << text << " in " << e.Fen();
      bool mateOrStalemate = false;
      for (const std::string& a : played) {
        if (a.rfind("KingCheckInfo true", 0) == 0) {
          over = true;
          // A draw by material may leave legal moves, so it ends the game but is kept out of the
          // test for no move below.
          mateOrStalemate = !DrawChecker::Instance->IsDrawForPiece();
        } else if (a.rfind("KingCheckInfo false", 0) == 0 && a.ends_with(" true")) {
          over = mateOrStalemate = true;
        }
      }
      if (mateOrStalemate) {
        // The turn has already passed to the side that was mated or stalemated, so it is this side
        // that must have nothing to pick.
        EXPECT_EQ(e.Run(std::string("random_move ") + (LogicData::isWhiteTurn ? "white" : "black")),
                  Answers{"RandomMove none"});
      }
    }
    ended += over;
  }
  // If every game ran into the limit, the tests for the end of a game would never have run.
  EXPECT_GT(ended, 0);
}

}  // namespace
