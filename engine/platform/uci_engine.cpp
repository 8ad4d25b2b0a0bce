#include "engine/platform/uci_engine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool StartsWith(const std::string& text, const char* word) {
  const size_t n = std::strlen(word);
  return text.compare(0, n, word) == 0 && (text.size() == n || text[n] == ' ');
}

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long>(left, 0));
}

// The score of an "info" line: "cp 31" or "mate -2"; "" when it has none.
std::string ScoreOf(const std::string& info) {
  const size_t at = info.find(" score ");
  if (at == std::string::npos) return "";
  const size_t start = at + 7;
  const size_t kindEnd = info.find(' ', start);
  if (kindEnd == std::string::npos) return "";
  size_t valueEnd = info.find(' ', kindEnd + 1);
  if (valueEnd == std::string::npos) valueEnd = info.size();
  return info.substr(start, valueEnd - start);
}

// Engines being ended finish on threads of their own here, so that no frame waits for one; the
// app's exit joins them, so that no engine process outlives the app.
class Reaper {
 public:
  static Reaper& Get() {
    static Reaper reaper;
    return reaper;
  }
  void Take(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (*it->done) {
        it->thread.join();
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    jobs_.push_back({std::thread([work = std::move(work), done] {
                       work();
                       *done = true;
                     }),
                     done});
  }
  ~Reaper() {
    std::lock_guard lock(mutex_);
    for (Job& job : jobs_) job.thread.join();
  }

 private:
  struct Job {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::list<Job> jobs_;
};

}  // namespace

// One engine process and the thread that talks to it. The thread and whoever ends the process
// share it, so it outlives the UciEngine that started it.
struct UciEngine::Session {
  struct Request {
    long id = 0;
    std::string fen;
    UciSearchLimits limits;
  };
  enum class Read { Line, Woken, Closed, TimedOut };

  ~Session() {
    CloseFd(fd);
    CloseFd(wake[0]);
    CloseFd(wake[1]);
  }

  void Run(std::vector<std::pair<std::string, std::string>> options);
  bool Send(const std::string& line);
  Read ReadLine(std::string& line, int timeoutMs);
  bool WaitFor(const std::string& word, int timeoutMs);
  bool Sync();
  bool RunSearch(const Request& request);
  void Fail(const std::string& reason);
  void Wake();
  void EndProcess();
  bool Stopping() {
    std::lock_guard lock(mutex);
    return stopping;
  }

  UciEngineHandlers handlers;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable cv;
  std::optional<Request> pending;
  bool stopping = false;
  // Held while a handler runs; the stop takes it too, so no handler runs once it has returned.
  std::mutex handlerMutex;
  pid_t pid = -1;
  int fd = -1;             // our end of the engine's standard input and output
  int wake[2] = {-1, -1};  // written to interrupt a blocking read
  std::string buffer;
};

UciEngine::~UciEngine() { Stop(); }

bool UciEngine::Start(const std::string& path, std::vector<std::pair<std::string, std::string>> options,
                      UciEngineHandlers handlers, std::string* error) {
  Stop();
  auto failWith = [&](const std::string& reason) {
    if (error) *error = reason;
    Log::Error("Chess engine \"" + path + "\" could not be started: " + reason);
    return false;
  };
  if (path.empty() || ::access(path.c_str(), X_OK) != 0) return failWith("no program at this path");

  auto s = std::make_shared<Session>();
  // A socket pair rather than pipes: writes to an engine that has gone away fail with an error
  // (MSG_NOSIGNAL) instead of a signal that would end the app.
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return failWith(std::strerror(errno));
  s->fd = pair[0];
  if (::pipe2(s->wake, O_CLOEXEC | O_NONBLOCK) != 0 || ::fcntl(s->fd, F_SETFL, O_NONBLOCK) != 0) {
    ::close(pair[1]);
    return failWith(std::strerror(errno));
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  const int rc = ::posix_spawn(&s->pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pair[1]);
  if (rc != 0) {
    s->pid = -1;
    return failWith(std::strerror(rc));
  }

  s->handlers = std::move(handlers);
  s->thread = std::thread([s = s.get(), options = std::move(options)]() mutable { s->Run(std::move(options)); });
  session_ = std::move(s);
  return true;
}

void UciEngine::Search(long request, std::string fen, UciSearchLimits limits) {
  if (!session_) return;
  {
    std::lock_guard lock(session_->mutex);
    session_->pending = Session::Request{request, std::move(fen), limits};
  }
  session_->cv.notify_all();
  session_->Wake();
}

bool UciEngine::Running() const { return session_ != nullptr; }

pid_t UciEngine::Pid() const { return session_ ? session_->pid : -1; }

void UciEngine::Stop() {
  std::shared_ptr<Session> s = std::move(session_);
  if (!s) return;
  {
    std::scoped_lock lock(s->handlerMutex, s->mutex);
    s->stopping = true;
  }
  s->cv.notify_all();
  s->Wake();
  // The session lives on in the reaper until its thread has ended and the process is gone.
  Reaper::Get().Take([s] {
    if (s->thread.joinable()) s->thread.join();
    s->EndProcess();
  });
}

void UciEngine::Session::Wake() {
  if (wake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wake[1], &byte, 1);
  }
}

void UciEngine::Session::EndProcess() {
  if (pid <= 0) return;
  if (fd >= 0) {
    Send("quit");
    ::shutdown(fd, SHUT_WR);
  }
  // A second for the engine to leave on its own, then it is ended.
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno == ECHILD)) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

bool UciEngine::Session::Send(const std::string& line) {
  const std::string text = line + "\n";
  const auto deadline = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // An engine that has stopped reading its input: room is waited for, but not for ever and
      // not past a stop.
      if (Stopping() || Clock::now() >= deadline) return false;
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 50);
    } else {
      return false;
    }
  }
  return true;
}

UciEngine::Session::Read UciEngine::Session::ReadLine(std::string& line, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (const size_t eol = buffer.find('\n'); eol != std::string::npos) {
      line = buffer.substr(0, eol);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      buffer.erase(0, eol + 1);
      return Read::Line;
    }
    const int left = MsLeft(deadline);
    if (left <= 0) return Read::TimedOut;
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
    const int r = ::poll(fds, 2, left);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Read::Closed;
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(wake[0], drain, sizeof drain) > 0) {
      }
      return Read::Woken;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char chunk[4096];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) return Read::Closed;
      buffer.append(chunk, static_cast<size_t>(n));
      // An engine that writes without end is not one we can talk to.
      if (buffer.size() > (1u << 20)) return Read::Closed;
    }
  }
}

bool UciEngine::Session::WaitFor(const std::string& word, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    switch (ReadLine(line, MsLeft(deadline))) {
      case Read::Line:
        if (StartsWith(line, word.c_str())) return true;
        if (StartsWith(line, "bestmove")) Log::Warning("Chess engine: a reply to no search was dropped: " + line);
        break;
      case Read::Woken:
        if (Stopping()) return false;
        break;
      case Read::Closed:
      case Read::TimedOut:
        return false;
    }
  }
}

void UciEngine::Session::Fail(const std::string& reason) {
  std::lock_guard lock(handlerMutex);
  // A failure while we are ending the engine ourselves is no failure.
  if (Stopping()) return;
  Log::Error("Chess engine: " + reason);
  if (handlers.onFailure) handlers.onFailure(reason);
}

bool UciEngine::Session::Sync() {
  // An engine answers in the order it is asked, so whatever it still had to say before the
  // "readyok" (a second answer to an earlier search) comes first and is dropped there.
  if (!Send("isready")) {
    Fail("the engine stopped listening");
    return false;
  }
  if (!WaitFor("readyok", kHandshakeTimeoutMs)) {
    if (!Stopping()) Fail("the engine did not get ready for a search");
    return false;
  }
  return true;
}

bool UciEngine::Session::RunSearch(const Request& request) {
  if (!Sync()) return false;
  std::string go = "go";
  if (request.limits.depth > 0) go += " depth " + std::to_string(request.limits.depth);
  if (request.limits.nodes > 0) go += " nodes " + std::to_string(request.limits.nodes);
  if (request.limits.moveTimeMs > 0) go += " movetime " + std::to_string(request.limits.moveTimeMs);
  if (go == "go") go += " depth 1";
  if (!Send("position fen " + request.fen) || !Send(go)) {
    Fail("the engine stopped listening");
    return false;
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(request.limits.moveTimeMs + kSearchGraceMs);
  std::string line, score;
  bool told = false;
  for (;;) {
    switch (ReadLine(line, MsLeft(deadline))) {
      case Read::Line:
        if (StartsWith(line, "info")) {
          if (std::string s = ScoreOf(line); !s.empty()) score = s;
        } else if (StartsWith(line, "bestmove")) {
          std::string move = line.size() > 9 ? line.substr(9) : "";
          if (const size_t sp = move.find(' '); sp != std::string::npos) move.resize(sp);
          std::lock_guard lock(handlerMutex);
          if (!Stopping() && handlers.onBestMove) handlers.onBestMove(request.id, move, score);
          return true;
        }
        break;
      case Read::Woken: {
        bool newer;
        {
          std::lock_guard lock(mutex);
          if (stopping) return false;
          newer = pending.has_value();
        }
        // A newer position waits: this search is cut short and its answer dropped by the caller.
        if (newer && !told) {
          told = true;
          if (!Send("stop")) {
            Fail("the engine stopped listening");
            return false;
          }
        }
        break;
      }
      case Read::Closed:
        Fail("the engine went away during a search");
        return false;
      case Read::TimedOut:
        Fail("the engine did not answer in time");
        return false;
    }
  }
}

void UciEngine::Session::Run(std::vector<std::pair<std::string, std::string>> options) {
  if (!Send("uci") || !WaitFor("uciok", kHandshakeTimeoutMs)) {
    Fail("the engine did not answer the UCI handshake");
    return;
  }
  for (const auto& [name, value] : options)
    if (!Send("setoption name " + name + " value " + value)) {
      Fail("the engine stopped listening");
      return;
    }
  if (!Send("ucinewgame") || !Send("isready") || !WaitFor("readyok", kHandshakeTimeoutMs)) {
    Fail("the engine did not get ready");
    return;
  }
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex);
      // Not a blocking read here, so the engine's death shows with the next request.
      cv.wait(lock, [this] { return stopping || pending.has_value(); });
      if (stopping) return;
      request = std::move(*pending);
      pending.reset();
    }
    if (!RunSearch(request)) return;
  }
}

}  // namespace engine
