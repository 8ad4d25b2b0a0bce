/*
 * Turns the rules engine's callbacks into lines of text and drives that engine with command
 * strings. Engine registers its Recorder as the callback target; Run empties the list, hands one
 * command to the protocol and returns the lines the callbacks added. The game itself sits in the
 * static ChessBoard, LogicData and LogicProtocol, not in the Engine object, so two live Engines
 * would share one position.
 */
#pragma once
// A client of the rules engine that writes every answer down as one line of text, so tests can
// compare whole answer sequences.

#include <string>
#include <vector>

#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_callbacks.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_logic_protocol.h"

namespace chess_test {

using namespace ChessLogicProtocol;

// Joins without spaces or quotes: {"a1", "b2"} gives [a1,b2] and an empty list gives [], so a list
// stays one word inside an answer line.
inline std::string List(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]";
}

inline const char* Name(King k) {
  switch (k) {
    case King::WHITE_KING: return "WHITE_KING";
    case King::BLACK_KING: return "BLACK_KING";
    default: return "NONE";
  }
}

inline std::string Flag(bool b) { return b ? "true" : "false"; }
// A space would vanish in the line, so it is written as '_'.
inline std::string Letter(char c) { return std::string(1, c == ' ' ? '_' : c); }

class Recorder : public ICehssCallbacks {
 public:
  std::vector<std::string> answers;

  void Message(int code, const std::string& text, const std::string& command) override {
    answers.push_back("Message " + std::to_string(code) + " " + text + " | " + command);
  }
  void BoardInfo(bool isValid) override { answers.push_back("BoardInfo " + Flag(isValid)); }
  void MoveInfo(bool success, const std::vector<std::string>& positions, bool enpassant,
                const std::string& enpassantSquare, bool needPromotePawn) override {
    // An empty en passant square becomes "-", so the line keeps the same number of fields.
    answers.push_back("MoveInfo " + Flag(success) + " " + List(positions) + " " + Flag(enpassant) + " " +
                      (enpassantSquare.empty() ? "-" : enpassantSquare) + " " + Flag(needPromotePawn));
  }
  void CutPiece(char piece) override { answers.push_back("CutPiece " + Letter(piece)); }
  void PromotePown() override { answers.push_back("PromotePown"); }
  void PromotePownResult(bool success) override { answers.push_back("PromotePownResult " + Flag(success)); }
  void KingCheckInfo(bool isGameDraw, King whoChecked, const std::string& position, bool isCheckMate) override {
    answers.push_back("KingCheckInfo " + Flag(isGameDraw) + " " + Name(whoChecked) + " " + position + " " +
                      Flag(isCheckMate));
  }
  void UndoRedo(bool isUndo, bool success, char resetPiece, const std::vector<std::string>& lastMove,
                const std::string& pgn) override {
    // The game text goes last because it may hold spaces of its own, which would blur any field
    // after it.
    answers.push_back("UndoRedo " + Flag(isUndo) + " " + Flag(success) + " " + Letter(resetPiece) + " " +
                      List(lastMove) + " " + pgn);
  }
  void ResetBoard() override { answers.push_back("ResetBoard"); }
  void SelectedSquare(const std::vector<std::string>& squares) override {
    answers.push_back("SelectedSquare " + List(squares));
  }
  void MovesHistory(const std::vector<std::string>& moves) override { answers.push_back("MovesHistory " + List(moves)); }
  void WhosTurn(bool isWhiteTurn) override { answers.push_back("WhosTurn " + Flag(isWhiteTurn)); }
  void RandomMove(const std::optional<std::string>& move) override {
    answers.push_back("RandomMove " + move.value_or("none"));
  }
  void BoardFEN(const std::string& fen) override { answers.push_back("BoardFEN " + fen); }
};

// The engine driven through its commands, with a fresh state for every test.
class Engine {
 public:
  Recorder rec;

  explicit Engine(bool preSelectMode = false, bool singleUndo = true, bool isPvsC = false, bool isPlayerWhite = true) {
    // The protocol gets the address of rec, so an Engine must stay where it was built: a copy
    // would own an unregistered recorder, and its destructor would unhook the original.
    LogicProtocol::CreateInstance(&rec, preSelectMode, singleUndo, isPvsC, isPlayerWhite);
    LogicData::Reset();
  }
  // The recorder dies with this object, so the static pointer to it is cleared.
  ~Engine() { LogicData::callbacks = nullptr; }

  // The answers of one command.
  std::vector<std::string> Run(const std::string& command) {
    // Without this, answers of earlier commands would come back with this one's. The result is a
    // copy and outlives the next Run.
    rec.answers.clear();
    LogicProtocol::Instance->Task(command);
    return rec.answers;
  }
  std::vector<std::string> New() { return Run("chess new"); }
  bool Setup(const std::string& fen) {
    // Loads straight into the board, past the command protocol; lines written before or during the
    // load are dropped.
    const bool ok = ChessBoard::Instance->LoadFEN(fen);
    rec.answers.clear();
    return ok;
  }
  // Plays moves that must all be accepted; returns false at the first refused one.
  bool Play(std::initializer_list<const char*> moves) {
    for (const char* m : moves) {
      const std::vector<std::string> a = Run(std::string("move ") + m);
      // rfind with position 0 tests for a prefix, so the acceptance must be the very first answer.
      // Moves before a refused one stay played.
      if (a.empty() || a.front().rfind("MoveInfo true", 0) != 0) return false;
    }
    return true;
  }
  std::string Fen() const { return ChessBoard::Instance->GetBoardFEN(); }
  std::string Placement() const { return Fen().substr(0, Fen().find(' ')); }
  std::string LastRecord() const { return LogicData::moves.empty() ? "" : LogicData::moves.back(); }
  // The "select" answer as a list text, e.g. [f3,h3].
  std::string Targets(const std::string& square) {
    const std::vector<std::string> a = Run("select " + square);
    // Exactly one answer is expected, and its 15-character prefix is cut off. Any other number
    // gives "?", which can't equal a list text.
    return a.size() == 1 ? a.front().substr(std::string("SelectedSquare ").size()) : "?";
  }
};

}  // namespace chess_test
