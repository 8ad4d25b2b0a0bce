#pragma once
// A chess engine process spoken to over UCI. The process is started from a fixed argument list
// (no shell), its standard input and output are one local socket pair, and everything it is told
// or answers goes through a thread of this class's own. Handlers run on that thread.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How far one search may go; zero fields are not sent. With nothing set the search is a depth 1.
struct UciSearchLimits {
  int depth = 0;
  long nodes = 0;
  int moveTimeMs = 0;
};

struct UciEngineHandlers {
  // The answer to a search: the best move in long algebraic form ("e2e4", "e7e8q", "(none)") and
  // the last score the engine gave for it ("cp 31", "mate 0", "" when it gave none).
  std::function<void(long request, const std::string& bestMove, const std::string& score)> onBestMove;
  // The engine could not be started, stopped answering or went away; no further answer follows.
  std::function<void(const std::string& reason)> onFailure;
};

class UciEngine {
 public:
  UciEngine() = default;
  ~UciEngine();
  UciEngine(const UciEngine&) = delete;
  UciEngine& operator=(const UciEngine&) = delete;

  // Starts `path` with no arguments and the engine thread, which then shakes hands and sets the
  // options (name, value) in order. False when the process cannot be started; the reason is in
  // `error`.
  bool Start(const std::string& path, std::vector<std::pair<std::string, std::string>> options,
             UciEngineHandlers handlers, std::string* error = nullptr);
  // Asks for a move in the position of `fen`. A request that waits is replaced; a search in
  // progress is told to stop and its answer still arrives under its own request number.
  void Search(long request, std::string fen, UciSearchLimits limits);
  // Ends the engine without waiting for it: no handler runs after it returns, and the process is
  // told to quit and killed on a thread of its own when it does not leave within a second (the
  // app's exit waits for that). Safe to call more than once.
  void Stop();

  bool Running() const;
  // The process id while the process runs; for tests that end it from outside.
  pid_t Pid() const;

  // How long the handshake and a search beyond its own time limit may take before the engine is
  // taken for dead, and how long a line may wait for an engine that does not read its input.
  static constexpr int kHandshakeTimeoutMs = 10000;
  static constexpr int kSearchGraceMs = 20000;
  static constexpr int kSendTimeoutMs = 5000;

 private:
  struct Session;
  std::shared_ptr<Session> session_;
};

}  // namespace engine
