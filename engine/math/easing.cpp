/*
 * Maps linear progress to eased progress. Evaluate clamps its input and picks a formula by
 * enumerator; simple curves are computed in place, while the bounce, elastic and flash families
 * share the helpers above it. The in-out forms mostly squeeze an in curve into the first half and
 * an out curve into the second. Everything is stateless, so a call depends on its arguments alone.
 */
#include "engine/math/easing.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas of equal steepness, each touching or nearing 1 where it meets the next. Since
// 7.5625 is 2.75 squared, the first reaches 1 exactly at t = 1 / 2.75. Each later one is shifted
// to its own lowest point, such as 0.75 at t = 1.5 / 2.75, and climbs back to 1.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The out curve turned around in both time and value.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float Elastic(float t, float amplitude, float period, bool in) {
  // The ends are pinned because the decaying power is still about 0.001 at the far end, not zero.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float p = period == 0 ? 0.3f : period;
  // An amplitude below 1 would put 1 / a outside the domain of asin.
  float a = amplitude < 1 ? 1 : amplitude;
  // This phase shift makes a * sin(s * 2 * pi / p) equal 1, so the out curve starts at -1 + 1 = 0.
  // With a = 1 and p = 0.3, s is 0.075.
  float s = p / (2 * kPi) * std::asin(1 / a);
  if (in) {
    float u = t - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / p));
  }
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// Flash eases go back and forth between 0 and 1 `flashes` times; an odd count ends at 1.
float Flash(float t, float flashes, float decay, int kind) {
  // The count is rounded to a whole number of at least 1, so the default overshoot of 1.70158
  // means 2 flashes, ending at 0.
  float steps = flashes < 1 ? 1 : std::round(flashes);
  float stepDur = 1.0f / steps;
  // With 3 flashes and t = 0.4, t / stepDur is 1.2, so this is step 2 with stepT 0.2; even steps
  // fall, giving 0.8.
  float step = std::ceil(t / stepDur);
  // At t = 0 the ceiling is 0, which would count as a falling step and start the curve at the
  // wrong end.
  if (step < 1) step = 1;
  float stepT = (t - (step - 1) * stepDur) / stepDur;
  bool rising = static_cast<int>(step) % 2 != 0;
  float v = rising ? stepT : 1 - stepT;
  switch (kind) {
    case 1: v = v * v; break;
    case 2: v = 1 - (1 - v) * (1 - v); break;
    case 3: v = v < 0.5f ? 2 * v * v : 1 - 2 * (1 - v) * (1 - v); break;
    default: break;
  }
  // A positive decay brings the result to 0 at t = 1 whatever the count; a negative one gives
  // exponent 0 and changes nothing.
  if (decay != 0) v *= std::pow(1 - t, decay > 0 ? decay : 0);
  return v;
}

}  // namespace

float Evaluate(Ease ease, float t, const EaseParams& p) {
  t = Mathf::Clamp01(t);
  const float s = p.overshoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; float u = t - 1; return 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1; return 1 + u * u * u * u * u; }
    case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; float u = t - 1; return 1 + 16 * u * u * u * u * u; }
    // Tested explicitly because 2 to the power -10 is not zero.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t)) : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
    case Ease::InOutBack: {
      float s2 = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::InElastic: return Elastic(t, p.amplitude, p.period, true);
    case Ease::OutElastic: return Elastic(t, p.amplitude, p.period, false);
    case Ease::InOutElastic:
      // Each half runs a full elastic curve at double speed, with a longer default period than the
      // one-sided forms use.
      return t < 0.5f ? 0.5f * Elastic(t * 2, p.amplitude, p.period == 0 ? 0.45f : p.period, true)
                      : 0.5f * Elastic(t * 2 - 1, p.amplitude, p.period == 0 ? 0.45f : p.period, false) + 0.5f;
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? InBounce(t * 2) * 0.5f : OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    case Ease::Flash: return Flash(t, s, p.period, 0);
    case Ease::InFlash: return Flash(t, s, p.period, 1);
    case Ease::OutFlash: return Flash(t, s, p.period, 2);
    case Ease::InOutFlash: return Flash(t, s, p.period, 3);
  }
  // Reached only when ease holds a value outside the enumerators; progress then stays linear.
  return t;
}

}  // namespace engine
