#pragma once
// The camera straight above the table: its field of view keeps the table's width on every
// screen shape, and it glides after the two pens across the table's x.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace PenFight {

class CameraManager : public engine::Component {
 public:
  static inline CameraManager* instance = nullptr;
  static inline engine::Camera* MainCamera = nullptr;
  // The height the camera glides at.
  static constexpr float kHeight = 13.5f;

  std::vector<engine::Ref<engine::Transform>> targets;
  engine::Vector3 offset;  // x and y are read
  bool shouldMoveCamera = true;
  float horizontalFoV = 36;
  float ViewPortBound = 0.25f;
  engine::Vector3 MaxBoundInWorldSpace;         // authored, not read
  engine::Ref<engine::Transform> RotationHelper;  // authored, not read

  void AssignTargets(engine::Transform& pen1, engine::Transform& pen2);
  void StopCameraMovement() { shouldMoveCamera = false; }
  void ResetCameraPosition();
  // The vertical field of view that gives `horizontal` degrees across a screen of that shape.
  static float VerticalFieldOfView(float horizontal, float width, float height);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Tween move_;
};

}  // namespace PenFight
