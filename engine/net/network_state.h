#pragma once

#include <optional>

namespace engine {

// Whether the device is on a network: some interface other than loopback is up and has an
// address. Tests can force the answer; the forced answer ends with the runtime.
class NetworkState {
 public:
  static bool IsOnNetwork();
  static void SetOverride(std::optional<bool> onNetwork);
};

}  // namespace engine
