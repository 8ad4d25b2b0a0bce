#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

// Debug overlay of the table's searches and the computer's aim: it records lines and draws
// nothing.
class MyGizmos : public engine::Component {
 public:
  static inline MyGizmos* instance = nullptr;
  engine::Ref<engine::GameObject> mainCanvas;
  std::vector<engine::Vector3> allVecsToDraw;
  std::vector<engine::Vector3> quadList;
  engine::Ref<engine::Camera> mCam;

  void DrawLine_UI(const engine::Transform& a, const engine::Transform& b);
  void DrawLineWithScreenPoints_UI(engine::Vector2 p1, engine::Vector2 p2);
  void DrawQuadScreenPoints_UI(engine::Vector2 p1, engine::Vector2 p2);
  void Clear() { allVecsToDraw.clear(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
