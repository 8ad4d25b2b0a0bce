#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A strip through points, its width and colour blended from start to end, in world units.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // otherwise positions are in the object's space
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
  void SetPosition(int index, Vector3 p);
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetColor(Color c) { startColor = endColor = c; }
  void SetWidth(float w) { startWidth = endWidth = w; }

  void Draw(DrawContext& context) override;
};

// Leaves a fading strip behind a moving object: points live for `time` seconds.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;
  float minVertexDistance = 0.05f;
  float startWidth = 0.2f;
  float endWidth = 0;
  Color startColor = Color::white();
  Color endColor = Color::white().WithAlpha(0);
  bool emitting = true;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  void LateUpdate() override;
  void OnEnable() override { points_.clear(); }
  void Draw(DrawContext& context) override;

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  std::vector<Point> points_;
};

struct StripPoint {
  Vector3 position;
  float width;
  Color color;
};
// Adds a strip through world points as screen-space quads, mitred at the joints.
void AddStrip(const DrawContext& ctx, const std::vector<StripPoint>& points, bool loop);

}  // namespace engine
