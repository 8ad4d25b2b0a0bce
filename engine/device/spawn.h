#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The full path of a program found on $PATH, or nullopt.
std::optional<std::string> FindProgram(std::string_view name);

// Starts argv[0] (a full path) with the given arguments, each passed as one argument and never
// through a shell, and does not wait for it. False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace engine
