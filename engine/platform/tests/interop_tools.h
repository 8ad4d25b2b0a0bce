#pragma once
// What the interop tests share: finding mono's tools, running a program to its end, and a suite
// around one C# program.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace engine::interop {

// The executable's path on PATH, or empty.
inline std::string FindTool(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// The program's exit status, or -1 when it could not start or did not exit.
inline int Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A suite around one C# program (`Source::kPath`): compiled once with mcs into an assembly named
// "Assembly-CSharp" (the home its classes' records name), whose "write" step fills dir_/mono;
// the C++ side writes into dir_/ours for ReadOurs. Without mono the suite's tests are skipped.
template <typename Source>
class MonoProgramSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mono_ = FindTool("mono");
    std::string mcs = FindTool("mcs");
    if (mono_.empty() || mcs.empty()) return;
    char pattern[] = "/tmp/quor-interop-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "mono");
    std::filesystem::create_directories(dir_ / "ours");
    program_ = dir_ / "Assembly-CSharp.exe";
    compiled_ = Spawn({mcs, "-nologo", "-out:" + program_.string(), Source::kPath}) == 0;
    if (compiled_) wrote_ = Spawn({mono_, program_.string(), "write", (dir_ / "mono").string()}) == 0;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  void SetUp() override {
    if (mono_.empty()) GTEST_SKIP() << "mono or mcs is not installed";
    ASSERT_TRUE(compiled_) << "the interop program did not compile";
    ASSERT_TRUE(wrote_) << "the interop program could not write its records";
  }
  // The program's "read" step over dir_/ours: 0 when it read every file as it expects.
  static int ReadOurs() { return Spawn({mono_, program_.string(), "read", (dir_ / "ours").string()}); }

  static inline std::string mono_;
  static inline std::filesystem::path dir_, program_;
  static inline bool compiled_ = false, wrote_ = false;
};

}  // namespace engine::interop
