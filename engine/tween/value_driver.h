/*
 * Animates one value of type T by blending between a start read from a getter and an end, and
 * passing the result to a setter. The overloads of Lerp, Offset, Change, Distance and Snap supply
 * the arithmetic per type, so ValueDriver itself stays generic. Startup must come before Apply and
 * Distance, which use the endpoints it settles.
 */
#pragma once
// Drivers that move one value through a getter and setter; shared by Tween::To and the shortcuts.

#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/tween_node.h"

namespace engine::detail {

// t may leave 0 to 1: from 0 to 10 at t = 1.1 gives 11, which lets eases overshoot.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Unclamped, so overshooting eases (back, elastic) overshoot rotations too.
Quaternion Lerp(Quaternion a, Quaternion b, float t);

inline float Offset(float a, float b) { return a + b; }
inline Vector2 Offset(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Offset(Vector3 a, Vector3 b) { return a + b; }
inline Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
// The product order must match Change below: a * (Inverse(a) * b) gives back b.
inline Quaternion Offset(Quaternion a, Quaternion b) { return a * b; }

inline float Change(float a, float b) { return b - a; }
inline Vector2 Change(Vector2 a, Vector2 b) { return b - a; }
inline Vector3 Change(Vector3 a, Vector3 b) { return b - a; }
inline Color Change(Color a, Color b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
inline Quaternion Change(Quaternion a, Quaternion b) { return Quaternion::Inverse(a) * b; }

inline float Distance(float a, float b) { return std::fabs(b - a); }
inline float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
inline float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
// The largest change in a single channel: 0.5 if red moves by 0.5 and green by 0.2.
inline float Distance(Color a, Color b) {
  return std::fmax(std::fmax(std::fabs(b.r - a.r), std::fabs(b.g - a.g)), std::fmax(std::fabs(b.b - a.b), std::fabs(b.a - a.a)));
}
inline float Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
inline float Snap(float v) { return std::round(v); }
inline Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
inline Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
// Colours and rotations ignore snapping.
inline Color Snap(Color v) { return v; }
inline Quaternion Snap(Quaternion v) { return v; }

// Colours and rotations take this loop; the overloads below replace it with one multiplication.
template <typename T>
T Repeat(T start, T change, int times) {
  T v = start;
  for (int i = 0; i < times; ++i) v = Offset(v, change);
  return v;
}
inline float Repeat(float start, float change, int times) { return start + change * static_cast<float>(times); }
inline Vector2 Repeat(Vector2 start, Vector2 change, int times) { return start + change * static_cast<float>(times); }
inline Vector3 Repeat(Vector3 start, Vector3 change, int times) { return start + change * static_cast<float>(times); }

template <typename T>
class ValueDriver : public TweenDriver {
 public:
  // `adjust` may change start and end once they are known (rotation modes use it).
  ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end,
              std::function<void(T&, T&)> adjust = nullptr)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), adjust_(std::move(adjust)) {}

  void Startup(bool relative) override {
    start_ = getter_ ? getter_() : T{};
    // From here end_ is absolute, so a second relative Startup would add the offset again.
    if (relative) end_ = Offset(start_, end_);
    // Runs before change_ is computed, so incremental loops follow the adjusted endpoints.
    if (adjust_) adjust_(start_, end_);
    change_ = Change(start_, end_);
  }

  void Apply(float eased, int increments, bool snapping) override {
    // Shifts both endpoints by whole loops: 0 to 10 with increments 2 runs from 20 to 30, so eased
    // 0.5 gives 25.
    T from = increments > 0 ? Repeat(start_, change_, increments) : start_;
    T to = increments > 0 ? Offset(from, change_) : end_;
    T v = Lerp(from, to, eased);
    if (snapping) v = Snap(v);
    if (setter_) setter_(v);
  }

  float Distance() const override { return detail::Distance(start_, end_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  T change_{};
  std::function<void(T&, T&)> adjust_;
};

}  // namespace engine::detail
