#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vector.h"

namespace engine {

// The one random generator of the app; seeded once, so a test is repeatable. Main thread only.
class Random {
 public:
  static void Seed(uint32_t seed);
  // In [min, max); min when max <= min.
  static int Range(int min, int max);
  // In [min, max], both bounds included.
  static float Range(float min, float max);
  // In [0, 1].
  static float Value();
  // A point inside the circle of radius 1.
  static Vector2 InsideUnitCircle();
  static uint32_t NextUInt();

  // `bytes` bytes from the system's entropy as hex digits, for identifiers and tokens that must
  // not be guessable (not from the seeded generator).
  static std::string EntropyHex(int bytes, bool upperCase = false);
};

}  // namespace engine
