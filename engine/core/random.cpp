/*
 * Draws numbers from one lazily created Mersenne Twister, seeded from the system's entropy until
 * Seed is called; hex strings bypass it and read the entropy source directly.
 */
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
  static std::mt19937 gen(std::random_device{}());
  return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(Generator()()); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // 64-bit arithmetic holds the widest span: from -2147483648 to 2147483647 it is 4294967295, too
  // big for int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  std::uniform_int_distribution<uint64_t> dist(0, span - 1);
  return static_cast<int>(min + static_cast<int64_t>(dist(Generator())));
}

float Random::Value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 6.2831853f);
  // The square root spreads points evenly over the area: a value of 0.25 gives radius 0.5, whose
  // circle holds a quarter of the area.
  float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

std::string Random::EntropyHex(int bytes, bool upperCase) {
  std::random_device entropy;
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    const unsigned b = entropy() & 0xFF;
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0xF]);
  }
  return out;
}

}  // namespace engine
