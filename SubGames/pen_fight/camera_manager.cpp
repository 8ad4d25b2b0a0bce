#include "SubGames/pen_fight/camera_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/math/mathf.h"
#include "engine/render/screen.h"
#include "engine/tween/shortcuts.h"

namespace PenFight {

using engine::Vector3;

void CameraManager::Awake() {
  instance = this;
  MainCamera = engine::Camera::main();
}

void CameraManager::OnDestroy() {
  move_.Kill();
  if (MainCamera && instance == this) MainCamera = nullptr;
  engine::ReleaseInstance(instance, *this);
}

float CameraManager::VerticalFieldOfView(float horizontal, float width, float height) {
  if (width <= 0) return horizontal;
  return 2 * std::atan(std::tan(horizontal * 0.5f * engine::Mathf::Deg2Rad) * height / width) * engine::Mathf::Rad2Deg;
}

void CameraManager::Start() {
  if (MainCamera)
    MainCamera->fieldOfView = VerticalFieldOfView(horizontalFoV, static_cast<float>(engine::Screen::width()),
                                                  static_cast<float>(engine::Screen::height()));
}

void CameraManager::AssignTargets(engine::Transform& pen1, engine::Transform& pen2) { targets = {&pen1, &pen2}; }

void CameraManager::ResetCameraPosition() {
  shouldMoveCamera = false;
  move_.Kill();
  if (!MainCamera) return;
  auto& t = MainCamera->transform();
  t.SetPosition({0, t.position().y, 0});
}

// A fresh half-second move each frame to above the pens' centre: a smoothed follow. The third
// coordinate comes from the pens' height, so the camera follows the pens across x only.
void CameraManager::LateUpdate() {
  if (!shouldMoveCamera || !MainCamera || targets.empty()) return;
  Vector3 lo, hi;
  bool any = false;
  for (const auto& target : targets) {
    if (!target) continue;
    const Vector3 p = target->position();
    lo = any ? Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)) : p;
    hi = any ? Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)) : p;
    any = true;
  }
  if (!any) return;
  const Vector3 c = (lo + hi) * 0.5f;
  const Vector3 goal(c.x + offset.x, kHeight, c.y + offset.y);
  auto& t = MainCamera->transform();
  move_.Kill();
  // Already there: nothing moves, so a table at rest draws no new frames for the camera.
  if ((t.position() - goal).sqrMagnitude() < 1e-8f) return;
  move_ = engine::tween::Move(t, goal, 0.5f);
}

}  // namespace PenFight

