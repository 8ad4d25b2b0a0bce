#pragma once
// A trail of a picture behind a moving object: a copy of the picture at every point the object
// passed in the last `time` seconds, shrinking and fading with age, always facing the camera.
// The picture is made once, at the size of the newest point, for all of them.

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace PenFight {

class FingerTrail : public engine::Renderer {
 public:
  std::shared_ptr<engine::Sprite> picture;
  float time = 0.35f;
  float minVertexDistance = 0.08f;
  float startWidth = 0.45f;  // world units
  float endWidth = 0.1f;
  engine::Color color = engine::Color::white();

  int positionCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override {
    points_.clear();
    placed_ = false;
  }
  void LateUpdate() override;
  void Draw(engine::DrawContext& context) override;

 private:
  struct Point {
    engine::Vector3 position;
    float born;
  };
  std::vector<Point> points_;
  engine::Vector3 last_;
  bool placed_ = false;
};

}  // namespace PenFight
