/*
 * Turns a list of keyframes into a value for a time. Both ways of building a curve put the keys in
 * time order first, because Evaluate finds the surrounding pair by binary search and would go
 * wrong on an unsorted list. An empty curve evaluates to 0.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys that share a time in their given order, so such a pair between the
  // ends forms a step that takes the later key's value at that time.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(std::vector<std::pair<float, float>> points) {
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    Keyframe k{points[i].first, points[i].second, 0, 0};
    if (i > 0) {
      float dt = points[i].first - points[i - 1].first;
      // Equal slopes at both ends of a segment reduce the cubic to a line: from (0, 0) to (2, 4)
      // both slopes are 2, and time 1 gives 2. Points at the same time get slope 0 instead of a
      // division by zero.
      k.inTangent = dt > 0 ? (points[i].second - points[i - 1].second) / dt : 0;
    }
    if (i + 1 < points.size()) {
      float dt = points[i + 1].first - points[i].first;
      k.outTangent = dt > 0 ? (points[i + 1].second - points[i].second) / dt : 0;
    }
    keys.push_back(k);
  }
  Curve c;
  c.keys_ = std::move(keys);
  return c;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The end checks leave a time strictly between the first and last key, so there is a key on
  // either side of it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * dt * b.inTangent;
}

}  // namespace engine
