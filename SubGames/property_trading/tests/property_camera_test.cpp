// The camera fit: the width the camera sees stays when the screen's shape changes, and the camera
// moves by the change of its size times the adapt factor.
#include <gtest/gtest.h>

#include "SubGames/property_trading/camera_zoom_controller.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"

namespace {

using PropertyTrading::cameraZoomController;

TEST(PropertyTradingCamera, KeepsTheWidthSeenAndMovesByTheChangeOfSize) {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register("Scenes/CameraFit", [](engine::Scene&) {
      auto& go = engine::GameObject::Create("Main Camera");
      go.transform().SetPosition({0, 2, -10});
      go.AddComponent<engine::Camera>().orthographicSize = 5;
      go.AddComponent<cameraZoomController>().adaptPosition = 1;
    });
    engine::Screen::SetSize(720, 1280);
    engine::SceneManager::LoadSceneAsync("Scenes/CameraFit");
  };
  engine::testing::Harness h(o);
  h.RunFrames(3);
  auto* camera = engine::Camera::main();
  auto* fit = engine::SceneManager::FindObjectOfType<cameraZoomController>();
  ASSERT_TRUE(camera && fit);
  // Fitted right after recording: nothing moves.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 2);
  EXPECT_FLOAT_EQ(fit->defaultWidth, 5 * 720.0f / 1280);

  engine::Screen::SetSize(720, 1560);
  fit->AdjustCamera();
  const float size = fit->defaultWidth / (720.0f / 1560);
  EXPECT_FLOAT_EQ(camera->orthographicSize, size);
  EXPECT_NEAR(camera->transform().position().y, 2 + (5 - size), 1e-4f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0);
  engine::Screen::SetSize(720, 1280);
}

}  // namespace
