#pragma once

namespace QuorApp {

// Registers every scene of the app and builds the persistent scene. Runs inside a fresh runtime.
void Boot();

}  // namespace QuorApp
