/*
 * Converts points between world, viewport and screen space, and keeps a list of the live cameras.
 * World points pass through view space, where z is the distance ahead, then are scaled by the half
 * extents of the view at that depth; the way back reverses each step. Constructor and destructor
 * maintain the list that the camera lookups filter by enabled state.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// Holds plain pointers in construction order and owns none of them.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::registered() { return Registry(); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1;
}

Vector3 Camera::ToView(Vector3 world) const {
  const Transform& t = transform();
  // Only position and rotation are undone, so the transform's scale has no effect on the view.
  return Quaternion::Inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::FromView(Vector3 view) const {
  const Transform& t = transform();
  return t.rotation() * view + t.position();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = ToView(world);
  // In perspective the half height grows with depth: 60 degrees at z = 10 gives tan(30°) * 10,
  // about 5.77.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
  // A point level with a perspective camera has z = 0, which would divide by zero below.
  if (std::fabs(halfH) < 1e-8f) halfH = 1e-8f;
  const float halfW = halfH * aspect();
  return {0.5f + 0.5f * v.x / halfW, 0.5f - 0.5f * v.y / halfH, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  // With perspective and z = 0 both extents vanish, so every viewport point lands on the camera's
  // position.
  const float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * vp.z;
  const float halfW = halfH * aspect();
  return FromView({(vp.x - 0.5f) * 2 * halfW, (0.5f - vp.y) * 2 * halfH, vp.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  Rect r = pixelRect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 vp = ScreenToViewportPoint(Vector3(screen.x, screen.y, 0));
  if (orthographic) {
    Vector3 near = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    return {near, transform().forward()};
  }
  // Any positive depth gives the same direction once normalized.
  Vector3 far = ViewportToWorldPoint({vp.x, vp.y, 1});
  Vector3 origin = transform().position();
  return {origin, (far - origin).normalized()};
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep their construction order.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
