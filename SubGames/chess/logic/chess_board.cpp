/*
 * Plays moves on the grid, keeps the shared LogicData state in step with it, and steps back and
 * forth through the move history. MovePiece checks a report, writes a text record such as Pe2e4,
 * updates the castling, en-passant and fifty-move data, flips the turn, and lets MarkCheck add the
 * check or mate sign. Undo and redo rebuild positions from those records and enPassantMoves,
 * passing records between moves and undoMoves while the turn, castling flags and counters stay
 * those of the live game. CreateInstance has to run first, because the Fun helpers reach the grid
 * through Instance.
 */
#include "SubGames/chess/logic/chess_board.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "SubGames/chess/logic/chess_backup_all_data.h"
#include "SubGames/chess/logic/chess_callbacks.h"
#include "SubGames/chess/logic/chess_draw_checker.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_move_filter.h"
#include "SubGames/chess/logic/chess_random_move.h"
#include "SubGames/chess/logic/chess_select_piece.h"

namespace ChessLogicProtocol {
namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

ICehssCallbacks* Answer() { return LogicData::callbacks; }

// The castling flag of the rook whose corner this is, if it is a corner.
bool* CornerFlag(const Square& s) {
  // The corner decides, not the colour of the rook: once a rook leaves a1, or a piece is taken
  // there, White can no longer castle on the queen side with its original rook.
  if (s.position == "a1") return &LogicData::whiteQueenSiteRookMove;
  if (s.position == "h1") return &LogicData::whiteKighSiteRookMove;
  if (s.position == "a8") return &LogicData::blackQueenSiteRookMove;
  if (s.position == "h8") return &LogicData::blackKighSiteRookMove;
  return nullptr;
}

// Check and mate signs are stripped before the comparison, because MarkCheck adds them to castling
// records too. The view is a copy, so the caller's record keeps its signs.
bool IsCastlingRecord(std::string_view record) {
  while (!record.empty() && (record.back() == '+' || record.back() == '#')) record.remove_suffix(1);
  return record == Pieces::castling[0] || record == Pieces::castling[1];
}

// Meaningful only for a record that IsCastlingRecord accepts: there false means the queen side,
// while for an ordinary move it says nothing.
bool IsKingSideRecord(std::string_view record) {
  while (!record.empty() && (record.back() == '+' || record.back() == '#')) record.remove_suffix(1);
  return record == Pieces::castling[0];
}

// Move numbers count from 1 and equal moves.size() while that move is the last in the list. An
// undo therefore asks before it pops the record, a redo after it has pushed it.
bool WasEnPassant(size_t moveNumber) {
  return std::find(LogicData::enPassantMoves.begin(), LogicData::enPassantMoves.end(), static_cast<int>(moveNumber)) !=
         LogicData::enPassantMoves.end();
}

// Examines the side that must answer the move and stores the result for later answers. It needs
// the new record already in moves, since the sign is appended to moves.back(): Qd1h5 becomes
// Qd1h5+ on check.
void MarkCheck(bool moverWasWhite) {
  const KingReport report =
      MoveFilter::Instance->GetKingReport(!moverWasWhite, LogicData::unknownSquare, false, true, true);
  LogicData::invokeCheckMethod = report.isChecked;
  LogicData::invokeCheckMateMethod = report.isCheckMate;
  LogicData::checkKingPosition = report.king.position;
  LogicData::invokeGameDraw = false;
  const King opponent = moverWasWhite ? King::BLACK_KING : King::WHITE_KING;
  if (report.isCheckMate) {
    LogicData::moves.back() += Pieces::hashStr;
    LogicData::whichKingChecked = opponent;
  } else if (report.isChecked) {
    LogicData::moves.back() += Pieces::plusStr;
    LogicData::whichKingChecked = opponent;
  } else {
    LogicData::whichKingChecked = King::NONE;
    // A pawn waiting on its last rank is not the final position: the promotion decides.
    if (!LogicData::needPromotePown) LogicData::invokeGameDraw = DrawChecker::Instance->IsDraw(!moverWasWhite);
  }
}

}  // namespace

ChessBoard::ChessBoard() = default;
ChessBoard::~ChessBoard() = default;

Grid ChessBoard::BlankGrid() {
  Grid g;
  for (auto& row : g) row.fill(Pieces::empty);
  return g;
}

Grid ChessBoard::StartGrid() {
  static constexpr std::string_view rows[8] = {"rnbqkbnr", "pppppppp", "        ", "        ",
                                               "        ", "        ", "PPPPPPPP", "RNBQKBNR"};
  Grid g;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) g[r][c] = rows[r][c];
  return g;
}

// May be called again: the board and the helper objects are kept, the two mode flags are
// overwritten, and the snapshot is replaced by a fresh one that holds the start position, or
// dropped without singleUndo.
void ChessBoard::CreateInstance(bool preSelectMode, bool singleUndo) {
  if (!Instance) Instance = std::make_unique<ChessBoard>();
  LogicData::preSelectMode = preSelectMode;
  Instance->singleUndo = singleUndo;
  if (!MoveInfo::Instance) MoveInfo::Instance = std::make_unique<MoveInfo>();
  if (!MoveFilter::Instance) MoveFilter::Instance = std::make_unique<MoveFilter>();
  if (!SelectPiece::Instance) SelectPiece::Instance = std::make_unique<SelectPiece>();
  if (!RandomMove::Instance) RandomMove::Instance = std::make_unique<RandomMove>();
  if (!DrawChecker::Instance) DrawChecker::Instance = std::make_unique<DrawChecker>();
  Instance->backup = singleUndo ? std::make_unique<BackupAllData>() : nullptr;
  if (LogicData::squares.empty()) Fun::LoadSquares();
}

// The snapshot is taken last, so that it stores the reset state together with the validity result
// and not the values of the previous game.
void ChessBoard::NewBoard() {
  board = StartGrid();
  LogicData::Reset();
  CheckValidChessBoard();
  if (singleUndo && backup) backup->Backup(board);
}

// A playable board has exactly one king a side and no pawn on the first or last rank; otherwise
// the grid is blanked. LoadSquares rebuilds the square table, so no reference obtained from
// GetSquare may be held across this call.
void ChessBoard::CheckValidChessBoard() {
  int whiteKings = 0, blackKings = 0;
  bool pawnOnEdge = false;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const char p = board[r][c];
      whiteKings += p == 'K';
      blackKings += p == 'k';
      if ((p == 'P' || p == 'p') && (r == 0 || r == 7)) pawnOnEdge = true;
    }
  LogicData::isBoardCreated = whiteKings == 1 && blackKings == 1 && !pawnOnEdge;
  if (!LogicData::isBoardCreated) board = BlankGrid();
  Fun::LoadSquares();
  if (auto* cb = Answer()) cb->BoardInfo(LogicData::isBoardCreated);
}

// Row 0 is rank 8, so walking the rows upwards gives the order FEN wants. Empty squares are
// counted in run and written as one digit: a rank with a lone white pawn on e4 becomes 4P3.
std::string ChessBoard::GetBoardFEN() const {
  std::string fen;
  fen.reserve(90);
  for (int r = 0; r < 8; ++r) {
    int run = 0;
    for (int c = 0; c < 8; ++c) {
      const char p = board[r][c];
      if (p == Pieces::empty) {
        ++run;
        continue;
      }
      // The pending count has to be written before the piece that ends it, and again after the
      // loop for a rank that ends in empty squares.
      if (run) fen += static_cast<char>('0' + run);
      run = 0;
      fen += p;
    }
    if (run) fen += static_cast<char>('0' + run);
    if (r < 7) fen += '/';
  }
  fen += LogicData::isWhiteTurn ? " w " : " b ";
  const size_t castlingAt = fen.size();
  // A right needs both the king's ability and an untouched rook corner. With White's h1 flag set
  // and nothing else changed the field reads Qkq.
  if (LogicData::whiteCastlingAbility) {
    if (!LogicData::whiteKighSiteRookMove) fen += 'K';
    if (!LogicData::whiteQueenSiteRookMove) fen += 'Q';
  }
  if (LogicData::blackCastlingAbility) {
    if (!LogicData::blackKighSiteRookMove) fen += 'k';
    if (!LogicData::blackQueenSiteRookMove) fen += 'q';
  }
  // Nothing was appended since castlingAt, so neither side has a right left and the field must
  // hold a dash rather than stay empty.
  if (fen.size() == castlingAt) fen += '-';
  fen += ' ';
  fen += LogicData::enPassantCutForFen;
  fen += ' ';
  fen += std::to_string(LogicData::fiftyMoveRule);
  fen += ' ';
  fen += std::to_string(LogicData::countTotalFenMove);
  return fen;
}

bool ChessBoard::MovePiece(const MoveReport& mReport) { return MovePiece(mReport, LogicData::preSelectMode); }

// Works in two halves: everything up to the legal-move filter only tests and may return false,
// everything after it changes state. A refused move leaves the grid, history and turn alone, but
// lastMove is already cleared.
bool ChessBoard::MovePiece(const MoveReport& r, bool trustTarget) {
  LogicData::lastMove.clear();
  const bool white = LogicData::isWhiteTurn;
  const char placed = Fun::RealPiece(r.piece);
  if (!r.isValid || r.start.invalid || r.end.invalid || placed == Pieces::empty) return false;
  // For a promotion the report carries the new piece, while the square still holds a pawn. The
  // pawn is what must stand on the start square, and the new piece is what gets placed.
  const char moving = r.isPromote ? Fun::RealPiece(Pieces::P) : placed;
  const char target = Fun::Piece(r.end);
  if (Fun::Piece(r.start) != moving) return false;
  // A king can't be captured, and neither can a piece of the mover's own colour; the latter also
  // refuses a move whose start and end are the same square.
  if (target != Pieces::empty && (Fun::PieceInfo(target) == PieceType::KING || Fun::IsWhitePiece(target) == white))
    return false;
  const char kind = Upper(moving);
  const bool isPawn = kind == Pieces::P;
  // Only castling moves a king two files, and only with its rook standing ready.
  if (kind == Pieces::K && !r.isCastling && std::abs(r.start.col - r.end.col) > 1) return false;
  if (r.isCastling && (r.start2.invalid || r.end2.invalid || Fun::Piece(r.start2) != Fun::RealPiece(Pieces::R)))
    return false;
  if (!trustTarget && !Fun::Contains(SelectPiece::Instance->GetSelectedMoveSquares(r.start), r.end)) return false;

  LogicData::fiftyMoveRule = isPawn ? 0 : LogicData::fiftyMoveRule + 1;
  // The record is piece, start, end, then the optional parts: Pe7d8xR=Q is a pawn taking a rook on
  // d8 and becoming a queen. Undo and redo read these positions back, so the layout must not
  // shift.
  std::string record;
  record += isPawn ? Pieces::P : kind;
  record += r.start.position;
  record += r.end.position;
  if (target != Pieces::empty) {
    LogicData::cutPeacesList.push_back(target);
    record += Pieces::cutStr;
    record += Upper(target);
    LogicData::fiftyMoveRule = 0;
  }
  if (r.isPromote) {
    record += Pieces::equalStr;
    record += Upper(r.piece);
  }
  LogicData::isNeedPromotePawn = r.isPromote;

  // Has to be read before the new record is pushed, because the victim is taken from the last
  // entry of moves. A diagonal pawn step onto an empty square counts as en passant only when the
  // victim stands beside the start square: e5 to d6 with the victim on d5.
  const Square& victim = Fun::EnPassantVictim();
  const bool enPassant = isPawn && target == Pieces::empty && r.start.col != r.end.col && !victim.invalid &&
                         victim.col == r.end.col && victim.row == r.start.row;
  char taken = target;
  if (enPassant) {
    taken = Fun::Piece(victim);
    LogicData::cutPeacesList.push_back(taken);
    record += Pieces::cutStr;
    record += Pieces::P;
    LogicData::didEnPassant = true;
    LogicData::enPassantCut = victim.position;
    Fun::SetPiece(victim, Pieces::empty);
  } else {
    LogicData::didEnPassant = false;
    LogicData::enPassantCut.clear();
  }

  const bool twoSquares = isPawn && std::abs(r.start.row - r.end.row) == 2;
  // The FEN square is named only when an enemy pawn stands beside the arrived pawn and could take
  // it. Either neighbour gives the same square, so the right one is tried only if the left fails.
  LogicData::enPassantCutForFen.assign(1, '-');
  if (twoSquares && !EnPassandFen(true, r.end)) EnPassandFen(false, r.end);

  if (kind == Pieces::R)
    if (bool* flag = CornerFlag(r.start)) *flag = true;
  // A rook taken on its corner can castle no more.
  if (target != Pieces::empty)
    if (bool* flag = CornerFlag(r.end)) *flag = true;

  LogicData::cutPiece = taken;
  Fun::SetPiece(r.end, placed);
  Fun::SetPiece(r.start, Pieces::empty);
  LogicData::lastMove.push_back(r.start.position);
  LogicData::lastMove.push_back(r.end.position);
  if (r.isCastling) {
    Fun::SetPiece(r.end2, Fun::RealPiece(Pieces::R));
    Fun::SetPiece(r.start2, Pieces::empty);
    // A castling is stored by its own notation in place of the squares built above, which is why
    // the undo code must tell these records apart before it cuts squares out of them.
    record = r.castlingMove;
    LogicData::lastMove.push_back(r.start2.position);
    LogicData::lastMove.push_back(r.end2.position);
  }
  // This clears the right of the side to move, so it has to come before the turn is flipped below.
  if (kind == Pieces::K) Fun::DoCatlingAbilityFalse();
  // Set when a pawn reaches the last rank without a chosen piece; the turn passes all the same,
  // and PromotePownAtLastMove finishes the move later.
  LogicData::needPromotePown = isPawn && !r.isPromote && r.end.row == (white ? 0 : 7);

  // The position is complete before the opponent's king is examined, so that its replies
  // (an en-passant capture among them) are judged in the position they face.
  LogicData::moves.push_back(record);
  if (enPassant) LogicData::enPassantMoves.push_back(static_cast<int>(LogicData::moves.size()));
  if (!white) ++LogicData::countTotalFenMove;
  LogicData::isWhiteTurn = !white;
  // Goes with the record just pushed: EnPassantVictim takes the arrival square from it while this
  // is 1, so the chance lasts for one reply.
  LogicData::isEnPassant = twoSquares ? 1 : -1;
  MarkCheck(white);
  return true;
}

// Expects the turn not yet flipped: the enemy is the side not to move, and the crossed square lies
// behind the mover's pawn. After e2e4 with a black pawn on d4 it stores e3.
bool ChessBoard::EnPassandFen(bool isLeft, const Square& end) {
  const Square& beside = Fun::TargetSquare(end, isLeft ? Direction::Left : Direction::Right, 1);
  if (beside.invalid || Fun::Piece(beside) != Fun::RealPieceFor(Pieces::P, !LogicData::isWhiteTurn)) return false;
  LogicData::enPassantCutForFen =
      Fun::TargetSquare(end, LogicData::isWhiteTurn ? Direction::Bottom : Direction::Top, 1).position;
  return true;
}

// Completes the last record in place, so Pa7a8 becomes Pa7a8=Q, and then looks at the opponent's
// king again, since the new piece attacks squares the pawn did not. No move is added and the turn
// stays as MovePiece left it.
void ChessBoard::PromotePownAtLastMove(char piece) {
  LogicData::needPromotePown = false;
  auto* cb = Answer();
  const std::string* record = LogicData::moves.empty() ? nullptr : &LogicData::moves.back();
  const Square& square = record && record->size() > 4 ? Fun::GetSquare(record->substr(3, 2)) : LogicData::unknownSquare;
  // The pawn that arrived belongs to the side that is not to move now.
  const bool promoterWhite = !LogicData::isWhiteTurn;
  if (Pieces::promote.find(piece) == std::string_view::npos || square.invalid ||
      Fun::Piece(square) != Fun::RealPieceFor(Pieces::P, promoterWhite)) {
    if (cb) cb->PromotePownResult(false);
    return;
  }
  // The turn has already passed to the opponent, so White to move means that Black promoted and
  // the letter must be lower case.
  Fun::SetPiece(square, LogicData::isWhiteTurn ? Lower(piece) : piece);
  const KingReport report =
      MoveFilter::Instance->GetKingReport(LogicData::isWhiteTurn, LogicData::unknownSquare, false, true, true);
  LogicData::checkKingPosition = report.king.position;
  LogicData::moves.back() += Pieces::equalStr;
  LogicData::moves.back() += piece;
  if (report.isCheckMate)
    LogicData::moves.back() += Pieces::hashStr;
  else if (report.isChecked)
    LogicData::moves.back() += Pieces::plusStr;
  if (!cb) return;
  cb->PromotePownResult(true);
  const King side = LogicData::isWhiteTurn ? King::WHITE_KING : King::BLACK_KING;
  if (report.isChecked)
    cb->KingCheckInfo(false, side, LogicData::checkKingPosition, report.isCheckMate);
  else if (DrawChecker::Instance->IsDraw(LogicData::isWhiteTurn) || DrawChecker::Instance->IsDrawForPiece())
    cb->KingCheckInfo(true, King::NONE, " ", false);
}

// Takes back one move for viewing. With no history the client gets a failed answer; a capture
// first runs as a quiet move without an answer, and then the taken piece is put back and reported
// in a single call.
void ChessBoard::UndoMove() {
  LogicData::lastMove.clear();
  if (LogicData::moves.empty()) {
    UndoRedoHelper(true, false, Pieces::empty);
    return;
  }
  LogicData::isUndoRedoRuning = true;
  // A copy is needed, because the undo pops this entry from moves before the record is last used.
  const std::string record = LogicData::moves.back();
  if (IsCastlingRecord(record)) {
    // The record doesn't name the side. The history is read as beginning with White, so an odd
    // count means that White made the last move; the redo tests for an even count, as its record
    // is not pushed yet.
    UndoRedoCastling(record, LogicData::moves.size() % 2 == 1, true, false);
    return;
  }
  const size_t x = record.find('x');
  if (x == std::string::npos) {
    UndoRedoNormalMove(record, 0, true, false);
    return;
  }
  const bool enPassant = WasEnPassant(LogicData::moves.size());
  UndoRedoNormalMove(record, 0, true, true);
  const Square& from = Fun::GetSquare(record.substr(1, 2));
  const Square& to = Fun::GetSquare(record.substr(3, 2));
  // The mover is back on its start square by now, and its colour reversed gives the colour of the
  // taken piece. For Pe5d6xP by en passant the pawn returns to d5, the end column on the start
  // row, not to d6.
  const char letter = Fun::RealPieceFor(record[x + 1], !Fun::IsWhitePiece(Fun::Piece(from)));
  Fun::SetPiece(enPassant ? Fun::GetSquare(to.col, from.row) : to, letter);
  if (auto* cb = Answer()) cb->UndoRedo(true, true, letter, LogicData::lastMove, record);
}

// pieceIndex selects the letter to place: 0 is the piece that moved, so undoing a promotion brings
// the pawn back, while a redo passes the index after the equals sign. Colours come from the grid,
// because the turn does not follow browsing.
void ChessBoard::UndoRedoNormalMove(const std::string& record, int pieceIndex, bool isUndo, bool ignoreCallback) {
  const Square& from = Fun::GetSquare(record.substr(1, 2));
  const Square& to = Fun::GetSquare(record.substr(3, 2));
  auto* cb = ignoreCallback ? nullptr : Answer();
  if (isUndo) {
    const char letter = Fun::RealPieceFor(record[pieceIndex], Fun::IsWhitePiece(Fun::Piece(to)));
    Fun::SetPiece(to, Pieces::empty);
    Fun::SetPiece(from, letter);
    LogicData::undoMoves.push_back(LogicData::moves.back());
    LogicData::moves.pop_back();
    LogicData::lastMove.push_back(to.position);
    LogicData::lastMove.push_back(from.position);
    if (cb) cb->UndoRedo(true, true, Pieces::empty, LogicData::lastMove, record);
    return;
  }
  const bool moverWhite = Fun::IsWhitePiece(Fun::Piece(from));
  const char letter = Fun::RealPieceFor(record[pieceIndex], moverWhite);
  // Read before the squares are overwritten, or the piece to report as taken would be lost.
  char taken = Fun::Piece(to);
  Fun::SetPiece(from, Pieces::empty);
  Fun::SetPiece(to, letter);
  LogicData::moves.push_back(LogicData::undoMoves.back());
  LogicData::undoMoves.pop_back();
  if (WasEnPassant(LogicData::moves.size())) {
    const Square& beside = Fun::GetSquare(to.col, from.row);
    taken = Fun::Piece(beside);
    Fun::SetPiece(beside, Pieces::empty);
  }
  if (!cb) return;
  LogicData::lastMove.push_back(from.position);
  LogicData::lastMove.push_back(to.position);
  cb->UndoRedo(false, true, Pieces::empty, LogicData::lastMove, record);
  if (record.find('x') != std::string::npos) cb->CutPiece(taken);
  AnnounceBrowsedCheck(record, moverWhite);
}

// Moves king and rook together between their home and castled squares, on row 1 or 8 by side. An
// undo reports each piece as castled square then home square, a redo the other way round.
void ChessBoard::UndoRedoCastling(const std::string& record, bool isWhiteSite, bool isUndo, bool ignoreCallback) {
  const char row = isWhiteSite ? '1' : '8';
  const bool kingSide = IsKingSideRecord(record);
  const Square& kingFrom = Fun::GetSquare(Pieces::king, row);
  const Square& kingTo = Fun::GetSquare(kingSide ? Pieces::kingKingSite : Pieces::kingQueenSite, row);
  const Square& rookFrom = Fun::GetSquare(kingSide ? Pieces::kingRook : Pieces::queenRook, row);
  const Square& rookTo = Fun::GetSquare(kingSide ? Pieces::rookKingSite : Pieces::rookQueenSite, row);
  const char king = Fun::RealPieceFor(Pieces::K, isWhiteSite);
  const char rook = Fun::RealPieceFor(Pieces::R, isWhiteSite);
  auto* cb = ignoreCallback ? nullptr : Answer();
  if (isUndo) {
    Fun::SetPiece(kingTo, Pieces::empty);
    Fun::SetPiece(rookTo, Pieces::empty);
    Fun::SetPiece(kingFrom, king);
    Fun::SetPiece(rookFrom, rook);
    LogicData::undoMoves.push_back(LogicData::moves.back());
    LogicData::moves.pop_back();
    LogicData::lastMove.insert(LogicData::lastMove.end(),
                               {kingTo.position, kingFrom.position, rookTo.position, rookFrom.position});
    if (cb) cb->UndoRedo(true, true, king, LogicData::lastMove, record);
    return;
  }
  Fun::SetPiece(kingFrom, Pieces::empty);
  Fun::SetPiece(rookFrom, Pieces::empty);
  Fun::SetPiece(kingTo, king);
  Fun::SetPiece(rookTo, rook);
  LogicData::moves.push_back(LogicData::undoMoves.back());
  LogicData::undoMoves.pop_back();
  if (!cb) return;
  LogicData::lastMove.insert(LogicData::lastMove.end(),
                             {kingFrom.position, kingTo.position, rookFrom.position, rookTo.position});
  cb->UndoRedo(false, true, king, LogicData::lastMove, record);
  AnnounceBrowsedCheck(record, isWhiteSite);
}

// Nothing is computed here: the sign stored in the record when the move was played tells whether
// it gave check or mate, and the king reported is the opponent's.
void ChessBoard::AnnounceBrowsedCheck(const std::string& record, bool moverIsWhite) {
  const bool mate = record.find('#') != std::string::npos;
  if (!mate && record.find('+') == std::string::npos) return;
  // The king stands where the browsed position has it, not where the live one does.
  const Square& king = Fun::FindPiece(Fun::RealPieceFor(Pieces::K, !moverIsWhite));
  const std::string position = king.invalid ? LogicData::checkKingPosition : king.position;
  if (auto* cb = Answer())
    cb->KingCheckInfo(false, moverIsWhite ? King::BLACK_KING : King::WHITE_KING, position, mate);
}

// Replays the newest taken-back record. ResetBoard passes true so that catching up sends no answer
// for each step.
void ChessBoard::RedoMove(bool ignoreCallback) {
  LogicData::lastMove.clear();
  if (LogicData::undoMoves.empty()) {
    LogicData::isUndoRedoRuning = false;
    if (!ignoreCallback) UndoRedoHelper(false, false, Pieces::empty);
    return;
  }
  const std::string record = LogicData::undoMoves.back();
  if (IsCastlingRecord(record)) {
    UndoRedoCastling(record, LogicData::moves.size() % 2 == 0, false, ignoreCallback);
    return;
  }
  // A promoted piece is placed straight away: in Pe7e8=Q the sign is at index 5, so index 6
  // supplies the queen.
  const size_t eq = record.find('=');
  UndoRedoNormalMove(record, eq == std::string::npos ? 0 : static_cast<int>(eq) + 1, false, ignoreCallback);
}

// Replays whatever was taken back until the grid shows the live position again, then sends one
// answer. The loop ends because each redo removes one entry from undoMoves.
void ChessBoard::ResetBoard() {
  while (!LogicData::undoMoves.empty()) RedoMove(true);
  LogicData::isUndoRedoRuning = false;
  LogicData::lastMove.clear();
  if (auto* cb = Answer()) cb->ResetBoard();
}

void ChessBoard::UndoRedoHelper(bool isUndo, bool success, char resetPiece) {
  if (auto* cb = Answer()) cb->UndoRedo(isUndo, success, resetPiece, LogicData::lastMove, "");
}

// UndoData writes the state fields back itself but only returns the grid, so the assignment is
// needed to keep both in step. Without a snapshot nothing happens.
void ChessBoard::SingleUndo() {
  if (!singleUndo || !backup) return;
  board = backup->UndoData();
}

}  // namespace ChessLogicProtocol
