/*
 * Sends board positions to the chess engine and turns its answers into moves on the board.
 * ConnectionToAI numbers a position, stores it and starts the search; the best move comes back on
 * the engine's thread, where UciMoveToReply rewrites it with the stored position and AICallback
 * queues it. EngineHelper runs the queue in its frame update, and ReceiveReply and GetAIMove then
 * filter and split the text for the board. The stored positions and the queue cross threads, each
 * under its own mutex. SetFanBoard sends nothing until ConnectEngine has succeeded.
 */
#include "SubGames/chess/chess_engine_bridge.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/sdk/services.h"

namespace ChessGame {

namespace {

std::vector<std::string> Words(const std::string& text, bool keepEmpty) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (keepEmpty || !word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (keepEmpty || !word.empty()) words.push_back(word);
  return words;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool IsResultWord(const std::string& w) { return w == "1-0" || w == "1/2-1/2" || w == "0-1"; }

}  // namespace

// ---- Reading replies

int AIToProtocol::CountPgnMove(const std::string& pgn) {
  const std::string text = Trim(pgn);
  if (text == gameOver[0]) return -1;
  if (text == gameOver[1]) return -2;
  if (text == gameOver[2]) return -3;
  const std::vector<std::string> words = Words(text, false);
  if (std::any_of(words.begin(), words.end(), IsResultWord)) return 1000;
  const int count = static_cast<int>(words.size());
  // Takes every third word for a move number: "1. e4 e5 2. Nf3" has five words, so 5 - 4/3 - 1
  // leaves three half-moves.
  const int n = count - (count - 1) / 3 - 1;
  if (n == 1 && Data::isAiUseingFEN) return 1000;
  // "12. ... exd1Q" gives 3 - 0 - 1 = 2. A count of 2 needs at least three words, so words[1]
  // exists.
  if (n == 2 && words[1] == "...") return 1000;
  return n;
}

MoveAi AIToProtocol::GetAIMove(const std::string& AiStr) {
  MoveAi m;
  const std::vector<std::string> words = Words(AiStr, true);
  std::string move = words.empty() ? "" : words.back();
  // Castling also holds a '-', so it is ruled out by name. "12. ... Qh4# 0-1" gives BLACK_WIN and
  // the move before it; a doubled space leaves an empty word there, which is stepped over.
  if (move.find('-') != std::string::npos && words.size() > 3 && move != "O-O" && move != "O-O-O") {
    m.gameover = true;
    m.result = move == "1-0" ? GameResultAI::WHITE_WIN : move == "0-1" ? GameResultAI::BLACK_WIN : GameResultAI::DRAW;
    move = words[words.size() - 2];
    if (move.empty()) move = words[words.size() - 3];
  }
  if (!move.empty() && (move.back() == '+' || move.back() == '#')) move.pop_back();
  // Lower case first and upper case last marks a promotion: "exd1Q" becomes "exd1=Q". The check
  // sign must be gone by now, or it would hide the letter.
  if (move.size() >= 2 && std::islower(static_cast<unsigned char>(move.front())) &&
      std::isupper(static_cast<unsigned char>(move.back()))) {
    m.isPromote = true;
    m.promotePiece = move.back();
    const char letter = move.back();
    move.pop_back();
    move += '=';
    move += letter;
  }
  m.move = move;
  moveAi = m;
  return m;
}

int AIToProtocol::ToAiIndex(int protocolIndex) {
  // Index 0 gives 7 (h1) when the person plays black and 56 (a8) for white; 63 gives 56 and 7.
  if (Data::plyer == Player::BLACK) return (protocolIndex / 8) * 8 - protocolIndex % 8 + 7;
  return protocolIndex % 8 - (protocolIndex / 8) * 8 + 56;
}

void AIToProtocol::ReceiveReply(IEngineReplyTarget& target, const std::string& raw) {
  if (raw == "invalid") return;
  const std::string reply = Trim(raw);
  const int n = CountPgnMove(reply);
  if (n < 0) {
    target.BoardGameOver(n == -1 ? GameResult::WHITE_WIN : n == -2 ? GameResult::DRAW : GameResult::BLACK_WIN);
    return;
  }
  if (n <= Data::totalMove) return;
  EngineHelper::MoveAI(target, reply);
}

// ---- The dispatcher

EngineHelper& EngineHelper::Instance() {
  if (!_instance) throw std::runtime_error("No EngineHelper exists in the scenes");
  return *_instance;
}

bool EngineHelper::Exists() { return _instance != nullptr; }

void EngineHelper::Enqueue(std::function<void()> action) {
  std::lock_guard lock(_lock);
  _executionQueue.push(std::move(action));
}

std::future<bool> EngineHelper::EnqueueAsync(std::function<void()> action) {
  // Shared because std::function needs a copyable callable and a promise can only be moved. An
  // exception goes into the future, so Drain does not log it. The main thread must not wait for a
  // queued action, since it runs the queue itself.
  auto done = std::make_shared<std::promise<bool>>();
  auto future = done->get_future();
  Enqueue([action = std::move(action), done] {
    try {
      action();
      done->set_value(true);
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  return future;
}

void EngineHelper::Drain() {
  try {
    // Stays held while the actions run, so Enqueue on other threads waits, and an action must not
    // enqueue another: the mutex is not recursive.
    std::lock_guard lock(_lock);
    while (!_executionQueue.empty()) {
      std::function<void()> action = std::move(_executionQueue.front());
      _executionQueue.pop();
      try {
        if (action) action();
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("EngineHelper: an action failed: ") + e.what());
      } catch (...) {
        engine::Log::Error("EngineHelper: an action failed");
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("EngineHelper: ") + e.what());
  }
}

void EngineHelper::MoveAI(IEngineReplyTarget& target, const std::string& s) {
  Data::AiMoveStr = s;
  target.MoveAiTarget(AIToProtocol::GetAIMove(s));
}

void EngineHelper::Awake() {
  // The first one to wake keeps the role; a later one neither drains the queue nor clears the
  // pointer when destroyed.
  if (!_instance) _instance = this;
}

void EngineHelper::Update() {
  if (_instance == this) Drain();
}

void EngineHelper::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// ---- The engine's moves as reply text

std::string UciMoveToReply(const std::string& fen, const std::string& uciMove, const std::string& score) {
  std::istringstream in(fen);
  std::string placement, side, castling, passant;
  int halfmoves = 0, fullmove = 1;
  in >> placement >> side >> castling >> passant >> halfmoves >> fullmove;
  const bool whiteToMove = side != "b";
  if (uciMove == "(none)" || uciMove == "0000") {
    // No move: mated (score "mate 0") or stalemated.
    if (score.rfind("mate", 0) == 0) return whiteToMove ? "0-1" : "1-0";
    return "1/2-1/2";
  }
  // Anything but a square pair with an optional promotion letter is no move at all.
  auto square = [&](size_t at) {
    return uciMove[at] >= 'a' && uciMove[at] <= 'h' && uciMove[at + 1] >= '1' && uciMove[at + 1] <= '8';
  };
  if ((uciMove.size() != 4 && uciMove.size() != 5) || !square(0) || !square(2) ||
      (uciMove.size() == 5 && std::string_view("qrbn").find(uciMove[4]) == std::string_view::npos))
    return "invalid";
  char grid[8][8];
  for (auto& row : grid) std::fill(std::begin(row), std::end(row), ' ');
  // FEN lists rank 8 first, so grid row 0 is rank 8. In "4P3" the 4 moves c to the e file, the
  // pawn lands there and the 3 brings c to 8.
  int r = 0, c = 0;
  for (char ch : placement) {
    if (ch == '/') {
      ++r;
      c = 0;
    } else if (std::isdigit(static_cast<unsigned char>(ch))) {
      c += ch - '0';
    } else if (r < 8 && c < 8) {
      grid[r][c++] = ch;
    }
  }
  auto at = [&](int file, int rank) -> char {  // rank 0 = rank 1
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return '#';
    return grid[7 - rank][file];
  };
  const int ff = uciMove[0] - 'a', fr = uciMove[1] - '1', tf = uciMove[2] - 'a', tr = uciMove[3] - '1';
  const char mover = at(ff, fr);
  // A move from an empty square or of the wrong side is no move of this position.
  if (mover == '#' || mover == ' ' || at(tf, tr) == '#' ||
      static_cast<bool>(std::isupper(static_cast<unsigned char>(mover))) != whiteToMove)
    return "invalid";
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(mover)));
  const std::string dest = uciMove.substr(2, 2);
  const bool capture = at(tf, tr) != ' ';
  std::string san;
  if (kind == 'K' && std::abs(tf - ff) == 2) {
    san = tf > ff ? "O-O" : "O-O-O";
  } else if (kind == 'P') {
    // A pawn that changes file captures, even onto an empty square as in en passant, so `capture`
    // is not consulted. e2d1q becomes "exd1Q".
    if (ff != tf) san = std::string(1, uciMove[0]) + "x";
    san += dest;
    if (uciMove.size() >= 5) san += static_cast<char>(std::toupper(static_cast<unsigned char>(uciMove[4])));
  } else {
    // Other pieces of the same kind and colour that reach the destination too.
    auto reaches = [&](int f, int rk) {
      const int df = tf - f, dr = tr - rk;
      if (kind == 'N') return (std::abs(df) == 1 && std::abs(dr) == 2) || (std::abs(df) == 2 && std::abs(dr) == 1);
      const bool straight = df == 0 || dr == 0, diagonal = std::abs(df) == std::abs(dr);
      if ((kind == 'R' && !straight) || (kind == 'B' && !diagonal) || (kind == 'Q' && !straight && !diagonal))
        return false;
      if (kind == 'K') return std::max(std::abs(df), std::abs(dr)) == 1;
      const int sf = (df > 0) - (df < 0), sr = (dr > 0) - (dr < 0);
      // Only straight and diagonal lines get here, so these steps meet the destination, which is
      // left untested because it may hold the captured piece.
      for (int x = f + sf, y = rk + sr; x != tf || y != tr; x += sf, y += sr)
        if (at(x, y) != ' ') return false;
      return true;
    };
    bool rival = false, sameFile = false, sameRank = false;
    for (int f = 0; f < 8; ++f)
      for (int rk = 0; rk < 8; ++rk)
        if ((f != ff || rk != fr) && at(f, rk) == mover && reaches(f, rk)) {
          rival = true;
          sameFile |= f == ff;
          sameRank |= rk == fr;
        }
    san = std::string(1, kind);
    if (rival) {
      // The file letter is enough unless a rival shares the file. Rooks on a1 and h1 going to d1
      // give "Rad1" for the first; rooks on a1 and a5 going to a3 give "R1a3".
      if (!sameFile)
        san += uciMove[0];
      else if (!sameRank)
        san += uciMove[1];
      else
        san += uciMove.substr(0, 2);
    }
    if (capture) san += "x";
    san += dest;
  }
  // CountPgnMove reads both forms as 1000, white's "12. Nf3" only while isAiUseingFEN is set, so
  // the reply is not taken for an old one.
  return std::to_string(fullmove) + (whiteToMove ? ". " : ". ... ") + san;
}

EngineStrength StrengthFor(int elo, int thinkTimeMs) {
  const int cap = std::max(thinkTimeMs, 50);
  EngineStrength s;
  s.options = {{"Threads", "1"}, {"Hash", "16"}};
  if (elo <= 200) {
    s.options.push_back({"Skill Level", "0"});
    s.limits.depth = 1;
    s.limits.moveTimeMs = std::min(cap, 200);
  } else if (elo <= 500) {
    s.options.push_back({"Skill Level", "3"});
    s.limits.depth = 5;
    s.limits.moveTimeMs = std::min(cap, 500);
  } else {
    // The engine's own Elo limit holds from 1350 up.
    s.options.push_back({"UCI_LimitStrength", "true"});
    // Elo 2500 with 5000 ms gives UCI_Elo 2500 and a 2000 ms search; elo 800 is raised to 1350 and
    // gets 1000 ms.
    s.options.push_back({"UCI_Elo", std::to_string(std::clamp(elo, 1350, 2850))});
    s.limits.moveTimeMs = std::min(cap, elo <= 1500 ? 1000 : 2000);
  }
  return s;
}

// ---- Callback and connection

void AICallback::moveFromAI(long request, std::string s) {
  // Nothing thrown may escape into the engine's thread. The queued action holds its own copy of
  // the handler, so it does not depend on this object.
  try {
    if (!EngineHelper::Exists()) throw std::runtime_error("no dispatcher for the chess engine's reply");
    EngineHelper::Enqueue([fn = onMainThread_, request, s = std::move(s)] {
      if (fn) fn(request, s);
    });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AICallback: ") + e.what());
  }
}

// What the engine's thread reads: the position of each request still open, and the callback.
struct ConnectionToAI::Shared {
  // Guards fens only; callback and onFailure are set once in the ConnectionToAI constructor and
  // only read afterwards.
  std::mutex mutex;
  std::map<long, std::string> fens;
  std::unique_ptr<AICallback> callback;
  ConnectionToAI::FailureHandler onFailure;
};

namespace {
// One counter for the whole program, so two connections never use the same request number.
std::atomic<long> nextRequest{1};
}

ConnectionToAI::ConnectionToAI(ReplyHandler onReply, FailureHandler onFailure) : shared_(std::make_shared<Shared>()) {
  shared_->callback = std::make_unique<AICallback>(std::move(onReply));
  shared_->onFailure = std::move(onFailure);
}

ConnectionToAI::~ConnectionToAI() { Close(); }

std::string ConnectionToAI::ConnectEngine(bool isHumanWhite, int thinkingTime, int elo) {
  Close();
  const EngineStrength strength = StrengthFor(elo, thinkingTime);
  limits_ = strength.limits;
  engine_ = std::make_unique<engine::UciEngine>();
  // Weak, so a handler called after the connection is gone finds nothing and returns, rather than
  // keeping Shared alive.
  std::weak_ptr<Shared> weak = shared_;
  engine::UciEngineHandlers handlers;
  handlers.onBestMove = [weak](long request, const std::string& best, const std::string& score) {
    auto shared = weak.lock();
    if (!shared) return;
    std::string fen;
    {
      std::lock_guard lock(shared->mutex);
      auto it = shared->fens.find(request);
      if (it == shared->fens.end()) return;
      fen = it->second;
      // Erased once answered, so a second best move for the same request finds no position and is
      // dropped here.
      shared->fens.erase(it);
    }
    shared->callback->moveFromAI(request, UciMoveToReply(fen, best, score));
  };
  handlers.onFailure = [weak](const std::string& reason) {
    auto shared = weak.lock();
    if (!shared || !EngineHelper::Exists()) return;
    EngineHelper::Enqueue([fn = shared->onFailure, reason] {
      if (fn) fn(reason);
    });
  };
  std::string error;
  const std::string& path = engine::Services::Settings().chessEngine.path;
  if (!engine_->Start(path, strength.options, std::move(handlers), &error)) {
    engine_.reset();
    // A failed start reports from inside this call, not through the queue, so onFailure runs
    // before ConnectEngine returns, with engine_ already empty.
    if (shared_->onFailure) shared_->onFailure(error);
    return "failed: " + error;
  }
  if (!isHumanWhite) Ask(kStartFen);
  return "started " + path + " at " + std::to_string(elo);
}

std::string ConnectionToAI::SetFanBoard(const std::string& fan) {
  if (!engine_) return "none";
  Ask(fan);
  return "sent";
}

std::string ConnectionToAI::HumanMove(int, int, int) { return "none"; }

std::string ConnectionToAI::Ask(const std::string& fen) {
  const long request = nextRequest++;
  latest_ = request;
  answered_ = false;
  {
    std::lock_guard lock(shared_->mutex);
    // Clearing makes late answers to older requests find nothing; those already queued are refused
    // by AcceptReply. The new position must be stored before Search, as its answer arrives on
    // another thread.
    shared_->fens.clear();
    shared_->fens[request] = fen;
  }
  engine_->Search(request, fen, limits_);
  return std::to_string(request);
}

bool ConnectionToAI::AcceptReply(long request) {
  // latest_ and answered_ have no lock, so this belongs on the main thread, like Ask and
  // Invalidate.
  if (request != latest_ || answered_) return false;
  answered_ = true;
  return true;
}

void ConnectionToAI::Invalidate() {
  // Takes a fresh number that is never sent, so a reply already queued carries an older one and
  // cannot match.
  latest_ = nextRequest++;
  answered_ = true;
}

void ConnectionToAI::Close() {
  // Works without an engine too, so ConnectEngine and the destructor call it unconditionally.
  if (engine_) engine_->Stop();
  engine_.reset();
  Invalidate();
}

}  // namespace ChessGame
