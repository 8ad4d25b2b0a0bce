#pragma once

namespace QuorApp {

// Registers every scene of the app and builds the persistent scene. Runs inside a fresh runtime.
// Without a usable catalogue it shows why the app cannot start instead, and sets an error exit
// status.
void Boot();

inline constexpr const char* kStartRefusedScenePath = "Scenes/StartRefused";

}  // namespace QuorApp
