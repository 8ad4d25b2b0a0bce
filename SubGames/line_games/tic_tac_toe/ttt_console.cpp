/*
 * Formats tagged lines for the debug log. The public calls choose a tag and Write adds the markup;
 * the enable switch is tested there alone, so turning it off silences errors too.
 */
#include "SubGames/line_games/tic_tac_toe/ttt_console.h"

#include "engine/core/log.h"

namespace TicTacToe {

namespace {

void Write(const std::string& label, const std::string& message) {
  if (!TTTConsole::enable) return;
  engine::Log::Info("<size=25><color=red>TTTCon:</color> " + label + " " + message + "</size>");
}

// A class name without the game's own prefix.
std::string Who(const std::string& who) { return who.rfind("TTT", 0) == 0 ? who.substr(3) + "->" : who + "->"; }

}  // namespace

void TTTConsole::Out(const std::string& message) { Write("LOG->", message); }
// The tag comes from the caller's name: "TTTUIManager" is written as "UIManager->".
void TTTConsole::Out(const std::string& who, const std::string& message) { Write(Who(who), message); }
// With b left at its default the zero is still printed: "round" and 2 give "LOG-> round 2, 0".
void TTTConsole::Out(const std::string& message, int a, int b) {
  Write("LOG->", message + " " + std::to_string(a) + ", " + std::to_string(b));
}
void TTTConsole::Error(const std::string& message) { Write("ERROR->", message); }
void TTTConsole::Special(const std::string& message) { Write("NOTED->", message); }
void TTTConsole::Special01(const std::string& who, const std::string& message) { Write(Who(who), message); }

}  // namespace TicTacToe
