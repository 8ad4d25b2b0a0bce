/*
 * Builds tweens that move, turn and scale a transform by pairing a getter and a setter with a
 * driver. Plain moves go through a value driver from the current value to an end; punches and
 * shakes add an offset that returns to zero; paths follow a curve by measured distance. In the
 * drivers defined here, Startup must run before Apply, since it records the starting value that
 * Apply builds on. Every factory ends in Make, which ties the tween to its transform.
 */
#include "engine/tween/shortcuts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/tween/value_driver.h"

namespace engine::tween {

namespace {

// Setting the target here means no factory can forget it; the drivers hold raw pointers into the
// transform, so the tween must not outlive it.
Tween Make(Transform& t, std::unique_ptr<detail::TweenDriver> driver, float duration) {
  Tween tw(detail::Create(std::move(driver), duration));
  tw.SetTarget(t);
  return tw;
}

// `adjust` may rewrite the start and end values; rotations use it to pick the direction of turn.
template <typename T>
Tween Drive(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration,
            std::function<void(T&, T&)> adjust = nullptr) {
  return Make(t, std::make_unique<detail::ValueDriver<T>>(std::move(get), std::move(set), end, std::move(adjust)),
              duration);
}

// One axis of a vector property; the other axes are read fresh each frame, so other tweens
// may move them at the same time.
Tween Axis(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), int axis, float end,
           float duration) {
  Transform* p = &t;
  auto read = [p, get, axis] {
    Vector3 v = (p->*get)();
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  };
  auto write = [p, get, set, axis](float value) {
    Vector3 v = (p->*get)();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    (p->*set)(v);
  };
  return Drive<float>(t, read, write, end, duration);
}

// Shortest moves the end to the nearest equivalent angle: from 350 to 10 the difference is 20, so
// the end becomes 370 and the turn goes forward 20 degrees instead of back 340. The end may
// therefore lie outside 0 to 360.
std::function<void(Vector3&, Vector3&)> RotateAdjust(RotateMode mode) {
  if (mode == RotateMode::Beyond360) return nullptr;
  return [](Vector3& start, Vector3& end) {
    end = {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
           start.z + Mathf::DeltaAngle(start.z, end.z)};
  };
}

// The three angles are interpolated, and a quaternion is made only on writing. That is what lets
// Beyond360 make full turns, since 0 and 720 degrees are the same orientation once converted.
Tween Euler(Transform& t, bool local, Vector3 end, float duration, RotateMode mode) {
  Transform* p = &t;
  if (local)
    return Drive<Vector3>(t, [p] { return p->localEulerAngles(); },
                          [p](Vector3 e) { p->SetLocalRotation(Quaternion::Euler(e)); }, end, duration,
                          RotateAdjust(mode));
  return Drive<Vector3>(t, [p] { return p->eulerAngles(); }, [p](Vector3 e) { p->SetRotation(Quaternion::Euler(e)); },
                        end, duration, RotateAdjust(mode));
}

// Offsets from a start value read when the tween starts, as a function of eased progress.
class OffsetDriver : public detail::TweenDriver {
 public:
  OffsetDriver(std::function<Vector3()> get, std::function<void(Vector3)> set) : get_(std::move(get)), set_(std::move(set)) {}
  // The relative flag has no effect here, because the motion is already an offset from the start.
  void Startup(bool) override { start_ = get_(); }
  // Each write is the start plus an offset, not a step from the last frame, so errors don't build
  // up, but anything else written to the same property meanwhile is overwritten.
  void Apply(float eased, int, bool snapping) override {
    Vector3 v = start_ + OffsetAt(eased);
    set_(snapping ? detail::Snap(v) : v);
  }

 protected:
  virtual Vector3 OffsetAt(float t) const = 0;
  Vector3 start_;

 private:
  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
};

// A sine wave that fades out linearly, scaled by the punch vector.
class PunchDriver : public OffsetDriver {
 public:
  // `swings_` counts half waves: the first goes out, and each unit of vibrato adds one more. A
  // negative vibrato counts as 0, leaving a single swing out and back.
  PunchDriver(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, int vibrato, float elasticity)
      : OffsetDriver(std::move(get), std::move(set)),
        punch_(punch),
        swings_(static_cast<float>(std::max(vibrato, 0) + 1)),
        elasticity_(Mathf::Clamp01(elasticity)) {}

 protected:
  // With vibrato 1 there are two half waves: at t = 0.25 the offset is 0.75 of the punch, at t =
  // 0.75 it is -0.25 times the elasticity. The factor (1 - t) makes the end land exactly on the
  // start.
  Vector3 OffsetAt(float t) const override {
    float wave = std::sin(Mathf::PI * swings_ * t);
    // Only the half waves behind the start are weakened; elasticity 0 holds the value at the start
    // during them.
    if (wave < 0) wave *= elasticity_;
    return punch_ * (wave * (1 - t));
  }

 private:
  Vector3 punch_;
  float swings_;
  float elasticity_;
};

// The jolts are drawn once, in the constructor, so the random numbers are used up when the tween
// is created and not when it starts.
class ShakeDriver : public OffsetDriver {
 public:
  ShakeDriver(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
              int vibrato, float randomness, bool fadeOut)
      : OffsetDriver(std::move(get), std::move(set)) {
    // Ten a second for 0.5 s gives 5 points: four jolts and the return. The minimum of 2 leaves
    // room for one jolt and keeps the fade's divisor above zero.
    const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    float angle = Random::Range(0.0f, 360.0f);
    points_.reserve(count);
    for (int i = 0; i < count - 1; ++i) {
      // Adding 180 sends each jolt to the opposite side; randomness 0 shakes along one line, while
      // 180 allows any direction.
      if (i > 0) angle += 180 + Random::Range(-randomness, randomness);
      // With 5 points the jolts fade as 1, 0.75, 0.5 and 0.25.
      const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count - 1) : 1;
      const float a = angle * Mathf::Deg2Rad;
      points_.push_back(Vector3(std::cos(a) * strength.x, std::sin(a) * strength.y, Random::Range(-1.0f, 1.0f) * strength.z) *
                        fade);
    }
    // A final zero offset brings the value back to its start, with or without fading.
    points_.push_back(Vector3::zero());
  }

 protected:
  // The first piece runs from zero to the first point. With 5 points, t = 0.5 gives position 2.5,
  // halfway from the second point to the third; at t = 1 the index is held at the last point and
  // the fraction at 1.
  Vector3 OffsetAt(float t) const override {
    const float pos = Mathf::Clamp01(t) * static_cast<float>(points_.size());
    const size_t i = std::min(static_cast<size_t>(pos), points_.size() - 1);
    const Vector3 from = i == 0 ? Vector3::zero() : points_[i - 1];
    return Vector3::LerpUnclamped(from, points_[i], std::min(pos - static_cast<float>(i), 1.0f));
  }

 private:
  std::vector<Vector3> points_;
};

// Follows a Catmull-Rom curve by distance travelled, since equal steps of the curve's parameter do
// not cover equal lengths.
class PathDriver : public detail::TweenDriver {
 public:
  PathDriver(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints)
      : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)) {}

  // Rebuilds the points and the length table from the position at start. Relative waypoints are
  // all offsets from that position, not from one another. Without waypoints only the start
  // remains, the length is 0 and the object stays put.
  void Startup(bool relative) override {
    const Vector3 start = get_();
    points_.assign(1, start);
    for (Vector3 w : waypoints_) points_.push_back(relative ? start + w : w);
    // Each segment is measured in small steps so the tween keeps an even speed.
    lengths_.assign(1, 0);
    total_ = 0;
    for (size_t seg = 0; seg + 1 < points_.size(); ++seg) {
      Vector3 prev = points_[seg];
      for (int step = 1; step <= kSteps; ++step) {
        Vector3 p = At(seg, static_cast<float>(step) / kSteps);
        total_ += Vector3::Distance(prev, p);
        // Entry k is the length of the path up to k sixteenths of a segment, counted from the
        // first point.
        lengths_.push_back(total_);
        prev = p;
      }
    }
  }

  void Apply(float eased, int, bool snapping) override {
    // Progress at or beyond either end uses the exact end point, so an ease that overshoots does
    // not leave the path.
    Vector3 v = eased <= 0 ? points_.front() : points_.back();
    if (eased > 0 && eased < 1 && total_ > 0) {
      const float want = eased * total_;
      // The table begins with 0 and `want` is not negative, so k is at least 1 and k - 1 is a
      // valid entry. If rounding brings `want` up to the total, k falls off the table and the last
      // point stands.
      const size_t k = std::upper_bound(lengths_.begin(), lengths_.end(), want) - lengths_.begin();
      if (k < lengths_.size()) {
        const float span = lengths_[k] - lengths_[k - 1];
        const float f = span > 0 ? (want - lengths_[k - 1]) / span : 0;
        // For k - 1 = 20 and f = 0.5 this is 20.5 / 16 = 1.28125: the second segment at 0.28125.
        const float u = (static_cast<float>(k - 1) + f) / kSteps;  // in segments
        const size_t seg = std::min(static_cast<size_t>(u), points_.size() - 2);
        v = At(seg, u - static_cast<float>(seg));
      }
    }
    set_(snapping ? detail::Snap(v) : v);
  }

  // Zero until Startup has measured the path; being a sum of short chords, it never overstates the
  // curve's length by more than rounding.
  float Distance() const override { return total_; }

 private:
  static constexpr int kSteps = 16;
  // The first and last segments lack an outer neighbour, so the end point itself is used twice.
  Vector3 At(size_t seg, float t) const {
    const size_t last = points_.size() - 1;
    const Vector3 p0 = points_[seg == 0 ? 0 : seg - 1];
    const Vector3 p3 = points_[std::min(seg + 2, last)];
    return CatmullRom(p0, points_[seg], points_[seg + 1], p3, t);
  }

  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  std::vector<Vector3> waypoints_;
  std::vector<Vector3> points_;
  std::vector<float> lengths_;
  float total_ = 0;
};

std::function<Vector3()> LocalPosGet(Transform* p) { return [p] { return p->localPosition(); }; }
std::function<void(Vector3)> LocalPosSet(Transform* p) { return [p](Vector3 v) { p->SetLocalPosition(v); }; }
std::function<Vector3()> ScaleGet(Transform* p) { return [p] { return p->localScale(); }; }
std::function<void(Vector3)> ScaleSet(Transform* p) { return [p](Vector3 v) { p->SetLocalScale(v); }; }
std::function<Vector3()> EulerGet(Transform* p) { return [p] { return p->localEulerAngles(); }; }
std::function<void(Vector3)> EulerSet(Transform* p) { return [p](Vector3 v) { p->SetLocalRotation(Quaternion::Euler(v)); }; }

}  // namespace

// Yields p1 at t = 0 and p2 at t = 1. The slope at p1 is half of p2 - p0, so neighbouring segments
// join without a corner.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Tween Move(Transform& t, Vector3 end, float duration, bool snapping) {
  Transform* p = &t;
  return Drive<Vector3>(t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration)
      .SetSnapping(snapping);
}
Tween MoveX(Transform& t, float end, float d, bool s) { return Axis(t, &Transform::position, &Transform::SetPosition, 0, end, d).SetSnapping(s); }
Tween MoveY(Transform& t, float end, float d, bool s) { return Axis(t, &Transform::position, &Transform::SetPosition, 1, end, d).SetSnapping(s); }
Tween MoveZ(Transform& t, float end, float d, bool s) { return Axis(t, &Transform::position, &Transform::SetPosition, 2, end, d).SetSnapping(s); }

Tween LocalMove(Transform& t, Vector3 end, float duration, bool snapping) {
  return Drive<Vector3>(t, LocalPosGet(&t), LocalPosSet(&t), end, duration).SetSnapping(snapping);
}
Tween LocalMoveX(Transform& t, float end, float d, bool s) { return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, d).SetSnapping(s); }
Tween LocalMoveY(Transform& t, float end, float d, bool s) { return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, d).SetSnapping(s); }
Tween LocalMoveZ(Transform& t, float end, float d, bool s) { return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, end, d).SetSnapping(s); }

Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }
Tween Scale(Transform& t, Vector3 end, float duration) { return Drive<Vector3>(t, ScaleGet(&t), ScaleSet(&t), end, duration); }
Tween ScaleX(Transform& t, float end, float d) { return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 0, end, d); }
Tween ScaleY(Transform& t, float end, float d) { return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 1, end, d); }
Tween ScaleZ(Transform& t, float end, float d) { return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 2, end, d); }

Tween Rotate(Transform& t, Vector3 end, float d, RotateMode mode) { return Euler(t, false, end, d, mode); }
Tween LocalRotate(Transform& t, Vector3 end, float d, RotateMode mode) { return Euler(t, true, end, d, mode); }
// x and y are read at this call, not when the tween starts, and are driven along with z. Unlike
// the single-axis moves, this competes with other tweens turning the same transform.
Tween RotateZ(Transform& t, float end, float d, RotateMode mode) {
  Vector3 e = t.eulerAngles();
  return Euler(t, false, Vector3(e.x, e.y, end), d, mode);
}
Tween LocalRotateZ(Transform& t, float end, float d, RotateMode mode) {
  Vector3 e = t.localEulerAngles();
  return Euler(t, true, Vector3(e.x, e.y, end), d, mode);
}
// Takes no RotateMode, because a quaternion end cannot express extra full turns.
Tween LocalRotateQuaternion(Transform& t, Quaternion end, float duration) {
  Transform* p = &t;
  return Drive<Quaternion>(t, [p] { return p->localRotation(); }, [p](Quaternion q) { p->SetLocalRotation(q); }, end,
                           duration);
}

// Linear easing keeps the swings evenly spaced in time; the driver already does the fading.
Tween PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Make(t, std::make_unique<PunchDriver>(LocalPosGet(&t), LocalPosSet(&t), punch, vibrato, elasticity), d)
      .SetEase(Ease::Linear);
}
Tween PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Make(t, std::make_unique<PunchDriver>(ScaleGet(&t), ScaleSet(&t), punch, vibrato, elasticity), d)
      .SetEase(Ease::Linear);
}
// The punch is in degrees, added to the local Euler angles.
Tween PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Make(t, std::make_unique<PunchDriver>(EulerGet(&t), EulerSet(&t), punch, vibrato, elasticity), d)
      .SetEase(Ease::Linear);
}

Tween ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  // The duration goes to both the driver, which sizes its list of jolts by it, and the tween; they
  // must match for vibrato to mean jolts per second.
  return Make(t, std::make_unique<ShakeDriver>(LocalPosGet(&t), LocalPosSet(&t), d, strength, vibrato, randomness, fadeOut), d)
      .SetEase(Ease::Linear);
}
Tween ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakePosition(t, d, Vector3(strength, strength, 0), vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Make(t, std::make_unique<ShakeDriver>(EulerGet(&t), EulerSet(&t), d, strength, vibrato, randomness, fadeOut), d)
      .SetEase(Ease::Linear);
}

// No ease is set here; the even speed is relative to eased progress, so a curved ease still speeds
// up and slows down along the path.
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration) {
  Transform* p = &t;
  return Make(t, std::make_unique<PathDriver>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); },
                                              std::move(waypoints)),
              duration);
}
Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration) {
  return Make(t, std::make_unique<PathDriver>(LocalPosGet(&t), LocalPosSet(&t), std::move(waypoints)), duration);
}

}  // namespace engine::tween
