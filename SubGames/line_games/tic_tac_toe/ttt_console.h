#pragma once
// The game's development log: tagged lines in the debug log while enabled.

#include <string>

namespace TicTacToe {

struct TTTConsole {
  static inline bool enable = true;

  static void Out(const std::string& message);
  static void Out(const std::string& who, const std::string& message);
  static void Out(const std::string& message, int a, int b = 0);
  static void Error(const std::string& message);
  static void Special(const std::string& message);
  static void Special01(const std::string& who, const std::string& message);
};

}  // namespace TicTacToe
