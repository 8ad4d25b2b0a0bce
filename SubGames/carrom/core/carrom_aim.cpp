/*
 * Maps a drag's pull to the aim's look and, on release, to a shot. Both use the same fraction of
 * full pull, so the ring and bar shown match the force that follows.
 */
#include "SubGames/carrom/core/carrom_aim.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace CARROM {
namespace {

// Works on squared length: with a limit of 4, a pull of 1 unit gives 0.25 and 2 units or more give
// 1.
float PullFraction(float squared, const StrikerTuning& t) {
  return engine::Mathf::Clamp(squared, 0.0f, t.m_MaxTouchMagnitudeAllowed) / t.m_MaxTouchMagnitudeAllowed;
}

}  // namespace

DragLook LookOfDrag(Vector2 pull, const StrikerTuning& tuning) {
  using engine::Mathf::Lerp;
  const float t = PullFraction(pull.sqrMagnitude(), tuning);
  DragLook look;
  look.ringScale = Lerp(0.65f, tuning.m_MaxScaleAllowed, t);
  look.barWidthFactor = Lerp(0.1f, tuning.m_MaxBarScaleAllowed, t);
  // With a largest factor of 3 and three colours each band is 1 wide, so a factor of 2.5 gives
  // index 2.
  const float band = tuning.m_MaxBarScaleAllowed / static_cast<float>(tuning.colourCount);
  look.colourIndex = engine::Mathf::Clamp(static_cast<int>(std::ceil(look.barWidthFactor / band)) - 1, 0, 2);
  const Vector2 d = pull.normalized();
  look.barAngle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
  look.glowScale = 1 - t;
  return look;
}

std::optional<DragShot> ShotOfRelease(Vector2 pull, const StrikerTuning& tuning) {
  const float m = pull.sqrMagnitude();
  if (m < kMinDragSquared) {
    engine::Log::Info("force is too small to recognize " + std::to_string(m));
    return std::nullopt;
  }
  // With the default tuning, a 1-unit pull gives 50 + 0.25 * 650 = 212.5.
  const float force = engine::Mathf::Lerp(kMinShotForce, static_cast<float>(tuning.m_MaxForceAllowed),
                                          PullFraction(m, tuning));
  return DragShot{pull.normalized(), force};
}

}  // namespace CARROM
