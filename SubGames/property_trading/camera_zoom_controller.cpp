/*
 * Start takes the main camera's position, aspect and orthographic size as the baseline, and
 * AdjustCamera refits from that baseline, so repeated calls do not add up. Without a main camera
 * both leave everything as it is.
 */
#include "SubGames/property_trading/camera_zoom_controller.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace PropertyTrading {

void cameraZoomController::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  cameraPos = camera->transform().position();
  defaultAspectRatio = camera->aspect();
  defaultHeight = camera->orthographicSize;
  defaultWidth = defaultAspectRatio * defaultHeight;
  AdjustCamera();
}

void cameraZoomController::AdjustCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float aspect = camera->aspect();
  engine::Vector3 at = cameraPos;
  if (maintainWidth) {
    // A defaultWidth of 10 at aspect 2 gives size 5, so size times aspect stays 10.
    camera->orthographicSize = defaultWidth / aspect;
    at.y += (defaultHeight - camera->orthographicSize) * static_cast<float>(adaptPosition);
  } else {
    at.x += (defaultAspectRatio - aspect) * camera->orthographicSize * static_cast<float>(adaptPosition);
  }
  camera->transform().SetPosition(at);
}

}  // namespace PropertyTrading
