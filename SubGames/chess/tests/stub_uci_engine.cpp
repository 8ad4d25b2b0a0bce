// A UCI engine that answers at once, steered by the environment:
//   QUOR_STUB_MOVE  the best move it gives (default e2e4 for white to move, e7e5 for black)
//   QUOR_STUB_MOVES the moves it gives in turn, comma separated (before QUOR_STUB_MOVE)
//   QUOR_STUB_LOG   a file each position it is given is appended to
//   QUOR_STUB_MODE  "mute": never finishes the handshake; "die": leaves at the first "go";
//                   "twice": answers every "go" twice; "noise": says things no engine says
//                   between its answers; "flood": writes one line without end at the first "go"; "deaf":
//                   reads nothing at all
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main() {
  const char* mode = std::getenv("QUOR_STUB_MODE");
  const char* fixed = std::getenv("QUOR_STUB_MOVE");
  const std::string how = mode ? mode : "";
  std::vector<std::string> script;
  if (const char* moves = std::getenv("QUOR_STUB_MOVES")) {
    std::stringstream in(moves);
    for (std::string m; std::getline(in, m, ',');) script.push_back(m);
  }
  size_t next = 0;
  const char* log = std::getenv("QUOR_STUB_LOG");
  std::string line, fen;
  if (how == "deaf")
    for (;;) ::pause();
  while (std::getline(std::cin, line)) {
    if (how == "noise") std::cout << "hello there\n\x01\x7f\xff garbage\nbestmovex\n" << std::flush;
    if (line == "uci") {
      if (how == "mute") continue;
      std::cout << "id name stub\nuciok" << std::endl;
    } else if (line == "isready") {
      std::cout << "readyok" << std::endl;
    } else if (line.rfind("position fen ", 0) == 0) {
      fen = line.substr(13);
      if (log) std::ofstream(log, std::ios::app) << fen << "\n";
    } else if (line.rfind("go", 0) == 0) {
      if (how == "die") return 3;
      if (how == "flood")
        for (std::cout << "info string ";;) std::cout << std::string(200, 'x');
      const bool black = fen.find(" b ") != std::string::npos;
      const std::string move = next < script.size() ? script[next++] : fixed ? fixed : black ? "e7e5" : "e2e4";
      std::cout << "info depth 1 score cp 12\nbestmove " << move << std::endl;
      if (how == "twice") std::cout << "bestmove " << (black ? "d7d5" : "d2d4") << std::endl;
    } else if (line == "quit") {
      return 0;
    }
  }
  return 0;
}
