#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A stand-in program on $PATH that writes each argument it gets on its own line to a file, so a
// test sees exactly what was started and with which arguments. $PATH is restored on destruction.
class FakeProgram {
 public:
  FakeProgram(const std::filesystem::path& folder, const std::string& name) : folder_(folder / "bin") {
    std::filesystem::create_directories(folder_);
    log_ = folder_ / (name + ".args");
    const auto script = folder_ / name;
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log_.string()
                          << ".part'\n/bin/mv '" << log_.string() << ".part' '" << log_.string() << "'\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", folder_.c_str(), 1);
  }
  ~FakeProgram() { setenv("PATH", oldPath_.c_str(), 1); }

  // The arguments of the (first) run, waiting up to a few seconds for the program to finish.
  std::vector<std::string> Arguments() const {
    for (int i = 0; i < 500 && !std::filesystem::exists(log_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> args;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
  }
  bool Ran() const { return std::filesystem::exists(log_); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path log_;
  std::string oldPath_;
};

}  // namespace engine::testing
