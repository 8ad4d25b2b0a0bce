#pragma once
// The ludo scene on its own, without the hub's persistent scene.

#include "SubGames/ludo/ludo_scene.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace ludo_test {

inline engine::testing::Harness::Options LudoSceneOptions() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(Ludo::kLudoScenePath, Ludo::BuildLudoScene);
    engine::SceneManager::LoadSceneAsync(Ludo::kLudoScenePath);
  };
  return o;
}

}  // namespace ludo_test
