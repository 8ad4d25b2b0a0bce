// A child writes preferences and files in a loop, reporting each finished write through a pipe,
// and is killed at a random moment: everything it reported must be there, every file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/format.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 3;

struct Report {
  int32_t kind;  // 0: preference, 1 + n: file n
  int32_t index;
};

// A file's text for write `index`: its size varies so torn writes show.
std::string FileText(int index) {
  std::string body(static_cast<size_t>(1000 + (index * 7919) % 60000), static_cast<char>('a' + index % 26));
  return Format("begin {0}\n{1}\nend {0}\n", index, body);
}

// The write index a whole file holds, or -1 for a torn or foreign one.
int WholeIndex(const std::string& text) {
  int index = -1;
  if (std::sscanf(text.c_str(), "begin %d\n", &index) != 1 || index < 0) return -1;
  return text == FileText(index) ? index : -1;
}

[[noreturn]] void Writer(int out) {
  for (int i = 0;; ++i) {
    Preferences::SetInt(Format("key{0}", i), i);
    Preferences::SetString("last", Format("{0}", i));
    Report r{0, i};
    if (::write(out, &r, sizeof r) != sizeof r) ::_exit(1);
    int file = i % kFiles;
    if (DataFolder::WriteText(Format("file{0}", file), FileText(i))) {
      r = {1 + file, i};
      if (::write(out, &r, sizeof r) != sizeof r) ::_exit(1);
    }
  }
}

TEST(KillTest, NothingReportedWrittenIsLostWhenTheWriterIsKilled) {
  std::mt19937 random(20261226);
  int preferencesSeen = 0, filesSeen = 0;
  for (int round = 0; round < 50; ++round) {
    char pattern[] = "/tmp/quor-kill-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    setenv(DataFolder::kVariable, pattern, 1);
    Preferences::Close();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      Writer(fds[1]);
    }
    ::close(fds[1]);
    // The kill lands at a random moment after the writer's first report, however slowly a
    // loaded machine starts it.
    Report r;
    bool started = ::read(fds[0], &r, sizeof r) == sizeof r;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(started) << "the writer reported nothing in round " << round;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;

    int lastPreference = -1;
    int lastFile[kFiles] = {-1, -1, -1};
    bool first = true;
    while (first || ::read(fds[0], &r, sizeof r) == sizeof r) {
      first = false;
      if (r.kind == 0) {
        EXPECT_EQ(Preferences::GetInt(Format("key{0}", r.index), -1), r.index) << "round " << round;
        lastPreference = r.index;
      } else if (r.kind >= 1 && r.kind <= kFiles) {
        lastFile[r.kind - 1] = r.index;
      }
    }
    ::close(fds[0]);
    if (lastPreference >= 0) {
      ++preferencesSeen;
      EXPECT_GE(std::atoi(Preferences::GetString("last").c_str()), lastPreference) << "round " << round;
    }
    for (int f = 0; f < kFiles; ++f) {
      auto text = DataFolder::ReadText(Format("file{0}", f));
      if (!text) {
        EXPECT_EQ(lastFile[f], -1) << "a reported file is missing in round " << round;
        continue;
      }
      ++filesSeen;
      int index = WholeIndex(*text);
      EXPECT_GE(index, 0) << "file" << f << " is torn in round " << round;
      // A newer write may have finished after the last report; an older one must not remain.
      EXPECT_GE(index, lastFile[f]) << "file" << f << " lost a reported write in round " << round;
    }
    Preferences::Close();
    fs::remove_all(pattern);
  }
  unsetenv(DataFolder::kVariable);
  // The kills must have landed mid-run often enough for the checks to mean something.
  EXPECT_GT(preferencesSeen, 40);
  EXPECT_GT(filesSeen, 40);
}

}  // namespace
}  // namespace engine
