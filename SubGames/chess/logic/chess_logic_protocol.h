#pragma once
// The command language of the chess rules engine. Every command is a text of two words given to
// Task; every answer is a call on ICehssCallbacks made before Task returns.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "SubGames/chess/logic/chess_callbacks.h"

namespace ChessLogicProtocol {

struct Key {
  static constexpr int index_welcome = 0, index_wrong = 1, index_noBoardCrated = 2;
  static constexpr std::string_view welcome = "The chess logic protocol is ready to work.";
  static constexpr std::string_view wrong = "Wrong input!";
  static constexpr std::string_view noBoardCrated = "Chessboard doesn't create yet!";
  static constexpr std::string_view chess = "chess", move = "move", select = "select", promote = "promote",
                                    board = "board", random = "random_move";
  static constexpr std::string_view newBoard = "new", moves = "moves", turn = "turn", fen = "fen", undo = "undo",
                                    redo = "redo", reset = "reset", singleUndo = "single_undo", white = "white",
                                    black = "black";
  static constexpr std::array<std::string_view, 6> superKeyArray = {chess, move, select, promote, board, random};
};

class LogicProtocol {
 public:
  static inline std::unique_ptr<LogicProtocol> Instance;

  ICehssCallbacks* callbacks = nullptr;
  std::string storeTask;       // the last command, echoed in messages
  bool isPvsCMode = false;     // a game against the computer
  bool isPlayerWhite = true;   // the person plays white

  // Called at the start of every game; the callbacks must outlive the game.
  static void CreateInstance(ICehssCallbacks* callbacks, bool preSelectMode, bool singleUndo, bool isPvsC,
                             bool isPlayerWhite);
  void Task(std::string_view task);

 private:
  void ChessKeyword(const std::string& arg);
  void MoveKeyword(const std::string& arg);
  void SelectKeyword(const std::string& arg);
  void PromoteKeyword(const std::string& arg);
  void BoardKey(const std::string& arg);
  void CreateRandomMove(const std::string& arg);
  void Wrong();
  void NoBoard();
  // A move of the person at this screen; the computer's replies come from outside it.
  bool IsScreenTurn() const;
};

}  // namespace ChessLogicProtocol
