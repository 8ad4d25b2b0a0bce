/*
 * Turns two-word text commands into calls on the chess engine and answers through the callbacks.
 * Task splits the text, checks the keyword and passes the second word to one handler, which tests
 * its argument, then that a board exists, and then acts. The move handler does the most: it plays
 * the move, then reports the result, capture, promotion and check or draw from flags left in
 * LogicData. CreateInstance must run before the first Task.
 */
#include "SubGames/chess/logic/chess_logic_protocol.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "SubGames/chess/logic/chess_backup_all_data.h"
#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_draw_checker.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_move_info.h"
#include "SubGames/chess/logic/chess_random_move.h"
#include "SubGames/chess/logic/chess_select_piece.h"

namespace ChessLogicProtocol {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Split at every space, keeping empty words, so "chess   new" has four words.
std::vector<std::string_view> Words(std::string_view text) {
  // The list holds at least one word even for a text without spaces, so Task may read the front.
  std::vector<std::string_view> words;
  size_t start = 0;
  for (;;) {
    const size_t space = text.find(' ', start);
    words.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) return words;
    start = space + 1;
  }
}

}  // namespace

void LogicProtocol::CreateInstance(ICehssCallbacks* callbacks, bool preSelectMode, bool singleUndo, bool isPvsC,
                                   bool isPlayerWhite) {
  if (!Instance) Instance = std::make_unique<LogicProtocol>();
  Instance->callbacks = callbacks;
  LogicData::callbacks = callbacks;
  Instance->isPvsCMode = isPvsC;
  Instance->isPlayerWhite = isPlayerWhite;
  ChessBoard::CreateInstance(preSelectMode, singleUndo);
}

void LogicProtocol::Task(std::string_view task) {
  storeTask = std::string(task);
  if (task.empty()) return;
  const std::vector<std::string_view> words = Words(task);
  const std::string keyword = Lower(words.front());
  // Exactly two words are required, so a doubled or trailing space is refused: "chess new " splits
  // into three.
  if (words.size() != 2 ||
      std::find(Key::superKeyArray.begin(), Key::superKeyArray.end(), keyword) == Key::superKeyArray.end()) {
    Wrong();
    return;
  }
  // Moves and promotion letters keep their case; the other arguments are lowered, so "select E2"
  // means e2.
  if (keyword == Key::move) return MoveKeyword(std::string(words[1]));
  if (keyword == Key::promote) return PromoteKeyword(std::string(words[1]));
  const std::string arg = Lower(words[1]);
  if (keyword == Key::chess) return ChessKeyword(arg);
  if (keyword == Key::select) return SelectKeyword(arg);
  if (keyword == Key::board) return BoardKey(arg);
  CreateRandomMove(arg);
}

void LogicProtocol::Wrong() {
  if (callbacks) callbacks->Message(Key::index_wrong, std::string(Key::wrong), storeTask);
}

void LogicProtocol::NoBoard() {
  if (callbacks) callbacks->Message(Key::index_noBoardCrated, std::string(Key::noBoardCrated), storeTask);
}

// In a game against the computer with the person playing black, this is false while white is to
// move; without the computer it is true on both turns.
bool LogicProtocol::IsScreenTurn() const { return !isPvsCMode || isPlayerWhite == LogicData::isWhiteTurn; }

void LogicProtocol::ChessKeyword(const std::string& arg) {
  if (arg == Key::newBoard) return ChessBoard::Instance->NewBoard();
  if (arg == Key::turn) {
    if (callbacks) callbacks->WhosTurn(LogicData::isWhiteTurn);
    return;
  }
  // An unknown word is reported as wrong even when there is no board; "new" and "turn" work
  // without one.
  if (arg != Key::moves && arg != Key::fen) return Wrong();
  if (!LogicData::isBoardCreated) return NoBoard();
  if (!callbacks) return;
  if (arg == Key::moves)
    callbacks->MovesHistory(LogicData::moves);
  else
    callbacks->BoardFEN(ChessBoard::Instance->GetBoardFEN());
}

void LogicProtocol::MoveKeyword(const std::string& arg) {
  if (!LogicData::isBoardCreated) return NoBoard();
  ChessBoard& board = *ChessBoard::Instance;
  // This comes before the turn test and the snapshot so that both see the position the move is
  // played in.
  if (!LogicData::undoMoves.empty()) board.ResetBoard();
  const bool screenTurn = IsScreenTurn();
  // The snapshot is kept only once the move has been played, so a refused move loses nothing.
  BackupAllData before;
  // The computer's replies take no snapshot, so the stored one stays from before the person's last
  // move.
  const bool keepSnapshot = board.singleUndo && board.backup && screenTurn;
  if (keepSnapshot) before.Backup(board.board);

  const MoveReport report = MoveInfo::Instance->GetMoveReport(arg);
  // Only the screen's own moves are trusted to be legal; the computer's replies are checked.
  const bool played = board.MovePiece(report, LogicData::preSelectMode && screenTurn);
  if (callbacks)
    callbacks->MoveInfo(played, LogicData::lastMove, LogicData::didEnPassant, LogicData::enPassantCut,
                        LogicData::isNeedPromotePawn);
  if (!played) return;
  if (keepSnapshot) *board.backup = std::move(before);

  if (LogicData::cutPiece != Pieces::empty) {
    if (callbacks) callbacks->CutPiece(LogicData::cutPiece);
    // Cleared once reported, or the next move without a capture would announce this piece again.
    LogicData::cutPiece = Pieces::empty;
  }
  if (LogicData::needPromotePown && callbacks) callbacks->PromotePown();
  if (callbacks) {
    if (LogicData::invokeCheckMateMethod || LogicData::invokeCheckMethod || LogicData::invokeGameDraw) {
      // A draw outranks check and mate. The piece-based draw test below runs only when none of the
      // three flags is set.
      if (LogicData::invokeGameDraw)
        callbacks->KingCheckInfo(true, King::NONE, " ", false);
      else
        callbacks->KingCheckInfo(false, LogicData::whichKingChecked, LogicData::checkKingPosition,
                                 LogicData::invokeCheckMateMethod);
    } else if (DrawChecker::Instance->IsDrawForPiece()) {
      callbacks->KingCheckInfo(true, King::NONE, " ", false);
    }
  }
  // The flags last for one move only; left set, they would repeat this check or draw after the
  // next one.
  LogicData::whichKingChecked = King::NONE;
  LogicData::invokeCheckMethod = false;
  LogicData::invokeCheckMateMethod = false;
  LogicData::invokeGameDraw = false;
}

void LogicProtocol::SelectKeyword(const std::string& arg) {
  // The length is tested first because both characters are read next.
  if (arg.size() != 2 || !Fun::Valid(arg[0], arg[1])) return Wrong();
  if (!LogicData::isBoardCreated) return NoBoard();
  if (callbacks)
    callbacks->SelectedSquare(Fun::Positions(SelectPiece::Instance->GetSelectedMoveSquares(Fun::GetSquare(arg))));
}

void LogicProtocol::PromoteKeyword(const std::string& arg) {
  if (!LogicData::isBoardCreated) return NoBoard();
  if (!LogicData::needPromotePown) return Wrong();
  // A bad letter repeats the request and leaves the promotion pending. The size test also covers
  // "promote " with its empty argument, where there is no first letter to read.
  if (arg.size() != 1 || Pieces::promote.find(arg[0]) == std::string_view::npos) {
    if (callbacks) callbacks->PromotePown();
    return;
  }
  ChessBoard::Instance->PromotePownAtLastMove(arg[0]);
}

void LogicProtocol::BoardKey(const std::string& arg) {
  // With other words refused here, the last branch below can only mean single_undo.
  if (arg != Key::undo && arg != Key::redo && arg != Key::reset && arg != Key::singleUndo) return Wrong();
  if (!LogicData::isBoardCreated) return NoBoard();
  ChessBoard& board = *ChessBoard::Instance;
  if (arg == Key::undo)
    board.UndoMove();
  else if (arg == Key::redo)
    board.RedoMove(false);
  else if (arg == Key::reset)
    board.ResetBoard();
  else
    board.SingleUndo();
}

void LogicProtocol::CreateRandomMove(const std::string& arg) {
  if (arg != Key::white && arg != Key::black) return Wrong();
  if (!LogicData::isBoardCreated) return NoBoard();
  // The colour comes from the command, not from the side to move. An empty result is passed on, so
  // the callback must cope with having no move.
  const std::optional<std::string> move = RandomMove::Instance->GetRandomMove(arg == Key::white);
  if (callbacks) callbacks->RandomMove(move);
}

}  // namespace ChessLogicProtocol
