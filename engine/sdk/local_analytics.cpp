/*
 * Checks analytics events and appends each accepted one to a file as a line of JSON. LogEvent does
 * the checking, stamping and writing on the caller's thread; the worker thread serves just the
 * answer of CheckReady. One mutex guards the user id and covers the write, so several threads may
 * log at once. An event that cannot be written is reported in the log and lost.
 */
#include "engine/sdk/local_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/delay.h"
#include "engine/net/worker_pool.h"
#include "engine/platform/data_folder.h"

namespace engine {

namespace {

// One write per line with O_APPEND, so lines from several threads or processes never interleave.
bool AppendLine(const std::filesystem::path& path, const std::string& line) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  // write may take fewer bytes than asked, so the loop carries on from done; an interrupted call
  // is repeated.
  while (done < line.size()) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return ok;
}

std::string IsoTime() {
  const auto now = Time::UtcNow();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  // The part below a second: 5042 ms since the epoch leaves 42, printed as .042.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
  return text;
}

}  // namespace

LocalAnalytics::LocalAnalytics(AnalyticsSettings settings)
    : settings_(std::move(settings)), worker_(std::make_unique<WorkerPool>(1, WorkerPool::Kind::LocalService)), alive_(std::make_shared<int>(0)) {}

LocalAnalytics::~LocalAnalytics() { worker_->Stop(); }

// Letters, digits, underscores and inner spaces (the app names some events in words).
bool LocalAnalytics::IsValidName(std::string_view name) {
  // One to 40 characters, a letter first and no space last: "level up" passes, "2nd" and "level "
  // do not.
  return !name.empty() && name.size() <= 40 && std::isalpha(static_cast<unsigned char>(name.front())) &&
         name.back() != ' ' && std::all_of(name.begin(), name.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ';
         });
}

void LocalAnalytics::CheckReady(std::function<void(bool ready)> done) {
  // The delay is timed on the main thread (the test clock in tests); the answer comes from the
  // analytics thread, as a real service's would.
  std::weak_ptr<int> alive = alive_;
  // A bare pointer is enough because alive_ expires with this object, and answer checks that
  // before it touches the worker.
  WorkerPool* worker = worker_.get();
  const bool available = settings_.available;
  auto answer = [alive, worker, available, done = std::move(done)] {
    if (alive.expired() || !done) return;
    worker->Post([done, available] { done(available); });
  };
  PostAfter(settings_.readyDelaySeconds, std::move(answer));
}

void LocalAnalytics::SetUserId(std::string userId) {
  std::lock_guard lock(mutex_);
  userId_ = std::move(userId);
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (!IsValidName(name)) {
    Log::Warning(Format("Analytics event dropped: bad event name \"{0}\"", name));
    return;
  }
  nlohmann::json params = nlohmann::json::object();
  for (const auto& p : parameters) {
    // One bad parameter name drops the whole event, before anything is written.
    if (!IsValidName(p.name)) {
      Log::Warning(Format("Analytics event {0} dropped: bad parameter name \"{1}\"", name, p.name));
      return;
    }
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  // Taken before the time stamp, so lines from this object are appended in the order they were
  // stamped.
  std::lock_guard lock(mutex_);
  nlohmann::json line = {{"time", IsoTime()}, {"event", std::string(name)}};
  if (!userId_.empty()) line["userId"] = userId_;
  line["params"] = std::move(params);
  const auto path = DataFolder::PathOf(settings_.fileName);
  // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!path || !AppendLine(*path, text)) Log::Warning(Format("Could not record the analytics event {0}", name));
}

}  // namespace engine
