#include "engine/platform/uci_engine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool StartsWith(const std::string& text, const char* word) {
  const size_t n = std::strlen(word);
  return text.compare(0, n, word) == 0 && (text.size() == n || text[n] == ' ');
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

}  // namespace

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

  // A socket pair rather than pipes: writes to an engine that has gone away fail with an error
  // (MSG_NOSIGNAL) instead of a signal that would end the app.
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return failWith(std::strerror(errno));
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(pair[0]);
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
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pair[1]);
  if (rc != 0) {
    ::close(pair[0]);
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
    return failWith(std::strerror(rc));
  }

  std::lock_guard lock(mutex_);
  handlers_ = std::move(handlers);
  pid_ = pid;
  fd_ = pair[0];
  buffer_.clear();
  pending_.reset();
  stopping_ = false;
  running_ = true;
  thread_ = std::thread([this, options = std::move(options)]() mutable { Run(std::move(options)); });
  return true;
}

void UciEngine::Search(long request, std::string fen, UciSearchLimits limits) {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    pending_ = Request{request, std::move(fen), limits};
  }
  cv_.notify_all();
  Wake();
}

bool UciEngine::Running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

pid_t UciEngine::Pid() const {
  std::lock_guard lock(mutex_);
  return running_ ? pid_ : -1;
}

void UciEngine::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  Wake();
  if (thread_.joinable()) thread_.join();
  EndProcess();
  CloseFd(fd_);
  CloseFd(wake_[0]);
  CloseFd(wake_[1]);
  std::lock_guard lock(mutex_);
  running_ = false;
}

void UciEngine::Wake() {
  if (wake_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &byte, 1);
  }
}

void UciEngine::EndProcess() {
  if (pid_ <= 0) return;
  if (fd_ >= 0) {
    Send("quit");
    ::shutdown(fd_, SHUT_WR);
  }
  // A second for the engine to leave on its own, then it is ended.
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_ || (r < 0 && errno == ECHILD)) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool UciEngine::Send(const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

UciEngine::Read UciEngine::ReadLine(std::string& line, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (const size_t eol = buffer_.find('\n'); eol != std::string::npos) {
      line = buffer_.substr(0, eol);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      buffer_.erase(0, eol + 1);
      return Read::Line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return Read::TimedOut;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int r = ::poll(fds, 2, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Read::Closed;
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
      return Read::Woken;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char chunk[4096];
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Read::Closed;
      buffer_.append(chunk, static_cast<size_t>(n));
      // An engine that writes without end is not one we can talk to.
      if (buffer_.size() > (1u << 20)) return Read::Closed;
    }
  }
}

bool UciEngine::WaitFor(const std::string& word, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    switch (ReadLine(line, static_cast<int>(std::max<long>(left, 0)))) {
      case Read::Line:
        if (StartsWith(line, word.c_str())) return true;
        break;
      case Read::Woken: {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        break;
      }
      case Read::Closed:
      case Read::TimedOut:
        return false;
    }
  }
}

void UciEngine::Fail(const std::string& reason) {
  bool stopping;
  {
    std::lock_guard lock(mutex_);
    stopping = stopping_;
  }
  // A failure while we are ending the engine ourselves is no failure.
  if (stopping) return;
  Log::Error("Chess engine: " + reason);
  if (handlers_.onFailure) handlers_.onFailure(reason);
}

bool UciEngine::RunSearch(const Request& request) {
  std::string go = "go";
  if (request.limits.depth > 0) go += " depth " + std::to_string(request.limits.depth);
  if (request.limits.nodes > 0) go += " nodes " + std::to_string(request.limits.nodes);
  if (request.limits.moveTimeMs > 0) go += " movetime " + std::to_string(request.limits.moveTimeMs);
  if (go == "go") go += " depth 1";
  if (!Send("position fen " + request.fen) || !Send(go)) {
    Fail("the engine stopped listening");
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(request.limits.moveTimeMs + kSearchGraceMs);
  std::string line, score;
  bool told = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    switch (ReadLine(line, static_cast<int>(std::max<long>(left, 0)))) {
      case Read::Line:
        if (StartsWith(line, "info")) {
          if (std::string s = ScoreOf(line); !s.empty()) score = s;
        } else if (StartsWith(line, "bestmove")) {
          std::string move = line.size() > 9 ? line.substr(9) : "";
          if (const size_t sp = move.find(' '); sp != std::string::npos) move.resize(sp);
          if (handlers_.onBestMove) handlers_.onBestMove(request.id, move, score);
          return true;
        }
        break;
      case Read::Woken: {
        bool stopping, newer;
        {
          std::lock_guard lock(mutex_);
          stopping = stopping_;
          newer = pending_.has_value();
        }
        if (stopping) return false;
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

void UciEngine::Run(std::vector<std::pair<std::string, std::string>> options) {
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
      std::unique_lock lock(mutex_);
      // Not a blocking read here, so the engine's death shows with the next request.
      cv_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
      if (stopping_) return;
      request = std::move(*pending_);
      pending_.reset();
    }
    if (!RunSearch(request)) return;
  }
}

}  // namespace engine
