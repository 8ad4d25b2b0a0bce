#pragma once

#include "engine/core/game_object.h"

namespace engine {

// For components of which one copy exists: the first claims `instance`; a later copy removes
// its own object and returns false.
template <typename T>
bool KeepFirstInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

// Clears `instance` when it is `self` (for OnDestroy).
template <typename T>
void ReleaseInstance(T*& instance, const T& self) {
  if (instance == &self) instance = nullptr;
}

}  // namespace engine
