#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

// What a camera does to the target before it draws. Nothing keeps the previous frame's pixels.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Looks along its transform's forward (+z) with up (+y) as up. Screen points are pixels with the
// origin top-left and y down (as Input gives them); viewport points are 0..1 of the camera's
// viewport in the same orientation; z of a screen or viewport point is the distance in front of
// the camera.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  bool orthographic = true;
  float orthographicSize = 5;  // half the viewport's height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect = Rect(0, 0, 1, 1);  // viewport, fractions of the screen
  float depth = 0;               // cameras draw in increasing depth
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1);
  int cullingMask = ~0;  // layers of the objects drawn

  Rect pixelRect() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();
  static const std::vector<Camera*>& registered();

 private:
  Vector3 ToView(Vector3 world) const;
  Vector3 FromView(Vector3 view) const;
};

}  // namespace engine
