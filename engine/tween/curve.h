#pragma once

#include <utility>
#include <vector>

namespace engine {

// One point of an authored curve; the tangents are slopes (value per unit of time).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A curve through keyframes with cubic Hermite segments; flat before the first key and after
// the last. Used as a custom ease (time and value both 0 to 1) or for values over a lifetime.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);
  // Straight segments through the points (time, value).
  static Curve Linear(std::vector<std::pair<float, float>> points);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
