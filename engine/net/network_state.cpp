/*
 * Answers from the forced value when one is set, otherwise from the system's interface list, read
 * anew on each call.
 */
#include "engine/net/network_state.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

#include "engine/core/runtime.h"

namespace engine {

namespace {
// -1: no override, 0: off, 1: on.
std::atomic<int> g_override{-1};
}  // namespace

bool NetworkState::IsOnNetwork() {
  if (const int forced = g_override.load(); forced >= 0) return forced == 1;
  ifaddrs* list = nullptr;
  // A list that cannot be read counts as being off the network.
  if (getifaddrs(&list) != 0) return false;
  bool on = false;
  for (ifaddrs* a = list; a && !on; a = a->ifa_next) {
    // An interface without an address has a null pointer here.
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    on = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return on;
}

void NetworkState::SetOverride(std::optional<bool> onNetwork) {
  g_override = onNetwork ? (*onNetwork ? 1 : 0) : -1;
  // Clearing the override needs no shutdown hook.
  if (onNetwork && Runtime::Exists()) Runtime::Get().AtShutdown([] { g_override = -1; });
}

}  // namespace engine
