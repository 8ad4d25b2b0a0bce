#pragma once
// The bridge to the outside chess engine: the three calls into it, the reading of its replies,
// and the hand-over of every reply from the engine's thread to the main thread.
//
// Every position sent is a request with a number of its own. A reply names the request it
// answers; only the first reply to the newest request is played, so a late reply from before a
// restart or an undo, or a second reply to one request, is dropped.

#include <array>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <vector>

#include "SubGames/chess/chess_data.h"
#include "engine/core/component.h"
#include "engine/platform/uci_engine.h"

namespace ChessGame {

enum class GameResultAI { WHITE_WIN = 0, BLACK_WIN = 1, DRAW = 2, NONE = 3 };

// The engine's move as read: `move` is the text for the "move" command.
struct MoveAi {
  std::string move;
  bool isPromote = false;
  char promotePiece = ' ';
  bool gameover = false;
  GameResultAI result = GameResultAI::NONE;
};

// What a reply acts on (the board screen).
class IEngineReplyTarget {
 public:
  virtual ~IEngineReplyTarget() = default;
  virtual void MoveAiTarget(const MoveAi& moveAi) = 0;
  virtual void BoardGameOver(GameResult result) = 0;
};

struct AIToProtocol {
  static inline MoveAi moveAi;
  static constexpr std::array<const char*, 3> gameOver = {"1-0", "1/2-1/2", "0-1"};

  // -1, -2, -3 for a lone "1-0", "1/2-1/2", "0-1"; 1000 when any word is a result word; else the
  // number of half-moves the text holds (1000 for the one-move forms of a reply to a position).
  static int CountPgnMove(const std::string& pgn);
  static MoveAi GetAIMove(const std::string& AiStr);
  // A board index of the screen as the engine numbers squares (a1 = 0 for white at the bottom).
  static int ToAiIndex(int protocolIndex);
  // Main thread: one reply that answers the newest request. "invalid" is ignored, a lone result
  // ends the game, an old move text is ignored, any other is played.
  static void ReceiveReply(IEngineReplyTarget& target, const std::string& reply);
};

// The main-thread dispatcher: replies from the engine's thread wait in its queue until the next
// frame drains it. Lives across scene changes.
class EngineHelper : public engine::Component {
 public:
  static EngineHelper& Instance();
  static bool Exists();
  // Any thread.
  static void Enqueue(std::function<void()> action);
  static std::future<bool> EnqueueAsync(std::function<void()> action);
  // Main thread: runs every queued action in arrival order; one that throws is logged and skipped.
  static void Drain();
  // Main thread: the reply as the last one played, read and handed to the board.
  static void MoveAI(IEngineReplyTarget& target, const std::string& s);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline std::mutex _lock;
  static inline std::queue<std::function<void()>> _executionQueue;
  static inline EngineHelper* _instance = nullptr;
};

// The engine's long algebraic moves as the reply text the reader takes: the move number, "..."
// for black's turn, the move in standard algebraic notation with a promotion letter appended
// ("12. ... exd1Q"); a lone result word when there is no move.
std::string UciMoveToReply(const std::string& fen, const std::string& uciMove, const std::string& score);

// What the engine is told for each strength: its options and the limits of each search.
struct EngineStrength {
  std::vector<std::pair<std::string, std::string>> options;
  engine::UciSearchLimits limits;
};
EngineStrength StrengthFor(int elo, int thinkTimeMs);

// The plug-in's callback: its one method gets every reply on the engine's thread and only hands
// it to the dispatcher.
class AICallback {
 public:
  explicit AICallback(std::function<void(long request, const std::string& reply)> onMainThread)
      : onMainThread_(std::move(onMainThread)) {}
  void moveFromAI(long request, std::string s);

 private:
  std::function<void(long, const std::string&)> onMainThread_;
};

class ConnectionToAI {
 public:
  // Main-thread receivers: every reply with its request number, and an engine failure.
  using ReplyHandler = std::function<void(long request, const std::string& reply)>;
  using FailureHandler = std::function<void(const std::string& reason)>;

  ConnectionToAI(ReplyHandler onReply, FailureHandler onFailure);
  ~ConnectionToAI();

  // "startModule": starts the engine for the side opposite the person; when the engine has the
  // first move (the person plays black) it moves from the start position unasked.
  std::string ConnectEngine(bool isHumanWhite, int thinkingTime, int elo);
  // "setFANBoard": the position to answer.
  std::string SetFanBoard(const std::string& fan);
  // "humanMove": the game gives the engine whole positions and does not use this.
  std::string HumanMove(int form, int to, int promote);

  // True only for the first reply to the newest request; marks it answered.
  bool AcceptReply(long request);
  // No reply to anything asked so far is to be played (the position changed under it).
  void Invalidate();
  // Stops the engine; no reply or failure arrives afterwards.
  void Close();
  bool Connected() const { return engine_ && engine_->Running(); }
  long LastRequest() const { return latest_; }
  // For tests that end the engine from outside.
  pid_t EnginePid() const { return engine_ ? engine_->Pid() : -1; }

  static constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

 private:
  struct Shared;
  std::string Ask(const std::string& fen);

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<engine::UciEngine> engine_;
  engine::UciSearchLimits limits_;
  long latest_ = -1;
  bool answered_ = true;
};

}  // namespace ChessGame
