/*
 * Keeps small named files in one per-user folder and replaces them atomically. Each call that
 * takes a name goes through PathOf, which checks the name and then makes the folder if needed, so
 * the later system calls only see paths inside it. Writes go to a uniquely named temporary file
 * that is synced and then renamed over the target. RemoveStaleTemporaries recognises those names
 * again, reads the writer's process id out of them and removes the ones whose process has ended.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Loops because write may take fewer bytes than asked; a signal that interrupts it is no failure.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A file that does not exist gives nullopt without a log line, while an empty one gives an empty
// string, so callers can tell the two apart.
std::optional<std::string> ReadWhole(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Log::Warning(Format("Could not open {0}: {1}", path.string(), std::strerror(errno)));
    return std::nullopt;
  }
  std::string out;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Warning(Format("Could not read {0}: {1}", path.string(), std::strerror(errno)));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

// The name of a temporary file of WriteBytes ("..NAME.tmp-PID-N"): the writer's process id; else 0.
long WriterOf(const std::string& file) {
  if (file.rfind("..", 0) != 0) return 0;
  // Searches from the end, since the name itself may contain ".tmp-". For "..save.json.tmp-1234-7"
  // the rest is "1234-7" and the result 1234.
  const size_t tmp = file.rfind(".tmp-");
  if (tmp == std::string::npos || tmp < 3) return 0;
  const std::string rest = file.substr(tmp + 5);
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
  if (rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos)
    return 0;
  return std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
}

}  // namespace

int DataFolder::RemoveStaleTemporaries() {
  const fs::path root = RootPath();
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    const long writer = WriterOf(file);
    // Zero and negative ids would make kill address process groups. This process's own files stay,
    // as another thread may be writing one now.
    if (writer <= 0 || writer == static_cast<long>(::getpid())) continue;
    // Signal 0 only tests whether the process exists. Any error but ESRCH, such as EPERM for
    // another user's process, means it may still run, so its file is kept.
    if (::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) {
      ++removed;
      Log::Warning(Format("Removed {0}, left by a write that was cut short", file));
    }
  }
  return removed;
}

fs::path DataFolder::RootPath() {
  if (std::string dir = Env(kVariable); !dir.empty()) return fs::path(dir);
  // A relative XDG_DATA_HOME is passed over, and an empty variable counts as unset.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return fs::path(xdg) / kAppName;
  std::string home = Env("HOME");
  if (home.empty()) home = "/tmp";
  return fs::path(home) / ".local" / "share" / kAppName;
}

fs::path DataFolder::Root() {
  fs::path root = RootPath();
  std::error_code ec;
  if (fs::is_directory(root, ec)) return root;
  fs::create_directories(root, ec);
  if (ec || !fs::is_directory(root)) {
    Log::Error(Format("Could not make the data folder {0}: {1}", root.string(), ec.message()));
    return {};
  }
  return root;
}

bool DataFolder::IsValidName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find('/') != std::string_view::npos) return false;
  // Refuses ".." anywhere, so "a..b" fails too; this reserves such names for the temporary files
  // of WriteBytes.
  if (name.find("..") != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return true;
}

std::optional<fs::path> DataFolder::PathOf(std::string_view name) {
  if (!IsValidName(name)) {
    Log::Error(Format("Refused the data file name \"{0}\": it must stay inside the data folder", name));
    return std::nullopt;
  }
  fs::path root = Root();
  if (root.empty()) return std::nullopt;
  // Joining with an absolute path would drop the root, which IsValidName prevents by refusing "/".
  return root / fs::path(std::string(name));
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
  auto path = PathOf(name);
  if (!path) return std::nullopt;
  return ReadWhole(*path);
}

std::optional<std::vector<uint8_t>> DataFolder::ReadBytes(std::string_view name) {
  auto text = ReadText(name);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

bool DataFolder::WriteText(std::string_view name, std::string_view text, unsigned mode) {
  return WriteBytes(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), mode);
}

bool DataFolder::WriteBytes(std::string_view name, std::span<const uint8_t> bytes, unsigned mode) {
  auto path = PathOf(name);
  if (!path) return false;
  static std::atomic<uint64_t> counter{0};
  // The temporary name holds ".." so no caller's name can ever collide with it.
  fs::path temp = path->parent_path() /
                  Format("..{0}.tmp-{1}-{2}", std::string(name), static_cast<long>(::getpid()), ++counter);
  // O_EXCL makes an existing file of that name an error instead of overwriting it. Every write
  // makes a new file, so `mode`, less the umask, also applies when an old file is replaced.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    Log::Error(Format("Could not write {0}: {1}", path->string(), std::strerror(errno)));
    return false;
  }
  // The bytes must be on disk before the rename, or a crash could leave the new name on incomplete
  // data.
  bool ok = WriteAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size()) && ::fsync(fd) == 0;
  // Taken before close and unlink can change errno.
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error(Format("Could not write {0}: {1}", path->string(), std::strerror(err)));
    return false;
  }
  // The rename itself is only durable once the folder's entry is on disk.
  SyncFolder(path->parent_path());
  return true;
}

bool DataFolder::Delete(std::string_view name) {
  auto path = PathOf(name);
  if (!path) return false;
  // A file that is already gone counts as deleted.
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
    Log::Error(Format("Could not delete {0}: {1}", path->string(), std::strerror(errno)));
    return false;
  }
  SyncFolder(path->parent_path());
  return true;
}

bool DataFolder::Exists(std::string_view name) {
  auto path = PathOf(name);
  if (!path) return false;
  struct stat st;
  // Only a regular file counts; a folder of that name gives false.
  return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace engine
