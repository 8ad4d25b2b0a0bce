/*
 * Filters log lines by level, then writes those that pass to stderr and hands them to one
 * replaceable sink. The filter and the quiet flag are atomics, while the sink and the output are
 * guarded by a global mutex. A capture installs a sink that appends to its own locked list, and
 * puts the earlier sink back when it is destroyed.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
std::atomic<LogLevel> g_filter{LogLevel::Info};
std::atomic<bool> g_quiet{false};
Log::Sink g_sink;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::None: break;
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (level < g_filter.load() || level == LogLevel::None) return;
  std::string line(message);
  // Held through the sink call too, so lines from different threads don't interleave. A sink must
  // not log or call SetSink, since the mutex isn't recursive.
  std::lock_guard lock(g_mutex);
  if (!g_quiet.load()) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
  if (g_sink) g_sink(level, line);
}

void Log::SetFilter(LogLevel lowest) { g_filter = lowest; }
LogLevel Log::Filter() { return g_filter.load(); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(g_sink, sink);
  return sink;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<Line> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  auto state = state_;
  // The lambda shares ownership of the state, so the list stays valid for as long as the sink is
  // held somewhere.
  previous_ = Log::SetSink([state](LogLevel level, const std::string& text) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back({level, text});
  });
}

// Captures must end in reverse order of creation, or a stale sink is put back.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& l : state_->lines)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  int n = 0;
  for (const auto& l : state_->lines)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine
