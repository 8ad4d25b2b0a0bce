#pragma once
// Ready-made tweens of a transform. Each targets the transform, so it stops silently when the
// object is destroyed and Tween::KillTarget(transform) ends it.

#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode {
  Shortest,   // each angle turns the short way, never a full turn
  Beyond360,  // the angles are taken as given: 720 is two full turns
};

namespace tween {

Tween Move(Transform& t, Vector3 end, float duration, bool snapping = false);
Tween MoveX(Transform& t, float end, float duration, bool snapping = false);
Tween MoveY(Transform& t, float end, float duration, bool snapping = false);
Tween MoveZ(Transform& t, float end, float duration, bool snapping = false);
Tween LocalMove(Transform& t, Vector3 end, float duration, bool snapping = false);
Tween LocalMoveX(Transform& t, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform& t, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform& t, float end, float duration, bool snapping = false);

// Local scale.
Tween Scale(Transform& t, float end, float duration);
Tween Scale(Transform& t, Vector3 end, float duration);
Tween ScaleX(Transform& t, float end, float duration);
Tween ScaleY(Transform& t, float end, float duration);
Tween ScaleZ(Transform& t, float end, float duration);

// Euler angles in degrees.
Tween Rotate(Transform& t, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& t, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateZ(Transform& t, float end, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotateZ(Transform& t, float end, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotateQuaternion(Transform& t, Quaternion end, float duration);

// Out to `punch` and back, swinging `vibrato` times past the start with `elasticity` (0 to 1) of
// the strength, and settling where it began. Position and rotation are local.
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random jolts up to `strength` per axis, `vibrato` a second, each turning from the last by
// 180 degrees give or take `randomness`; ends where it began. A single strength shakes in the
// x-y plane. Position and rotation are local.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Through `waypoints` from where it stands, on a Catmull-Rom curve at an even speed.
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration);
Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration);

// The point at t (0 to 1) on the Catmull-Rom segment from p1 to p2; for drawing a tween's path.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

}  // namespace tween
}  // namespace engine
