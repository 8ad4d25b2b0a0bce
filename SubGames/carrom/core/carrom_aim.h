#pragma once
// The striker's drag to shoot: how far the finger pulls back sets the force and the look of the
// drag ring, the aim bar and the glow; the shot leaves away from the finger.

#include <optional>

#include "engine/math/vector.h"

namespace CARROM {

using engine::Vector2;

struct StrikerTuning {
  float m_MaxScaleAllowed = 2.2f;            // the drag ring's largest scale
  float m_MaxTouchMagnitudeAllowed = 4;      // squared drag length giving full force
  float m_MaxBarScaleAllowed = 3;            // the aim bar's largest width factor
  int m_MaxForceAllowed = 700;
  int colourCount = 3;                       // aim bar colours, weak to strong
};

// Squared pulls below this are not shots.
constexpr float kMinDragSquared = 0.1f;
constexpr float kMinShotForce = 50;

struct DragLook {
  float ringScale = 0;
  float barWidthFactor = 0;
  int colourIndex = 0;  // 0, 1 or 2
  float barAngle = 0;   // degrees, the direction of the shot
  float glowScale = 1;
};

// `pull` is the striker's position minus the finger's, in world units.
DragLook LookOfDrag(Vector2 pull, const StrikerTuning& tuning);

struct DragShot {
  Vector2 direction;
  float force = 0;
};

// The shot a release makes; none, with a log line, for too small a pull.
std::optional<DragShot> ShotOfRelease(Vector2 pull, const StrikerTuning& tuning);

}  // namespace CARROM
