#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

struct EaseParams {
  // Overshoot for the back eases; for the flash eases, the number of flashes.
  float overshoot = 1.70158f;
  // Amplitude and period of the elastic eases; for the flash eases, period sets the decay.
  float amplitude = 1.0f;
  float period = 0.0f;
};

// Eased progress for t in [0, 1]; the ends map to 0 and 1 (flash eases end where their flashes leave them).
float Evaluate(Ease ease, float t, const EaseParams& params = {});

}  // namespace engine
