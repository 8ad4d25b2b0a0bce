/*
 * Converts colours between float channels and hex text or bytes, and blends them. Parsing goes
 * through bytes to floats, and formatting goes back through ToByte, so byte-valued colours survive
 * the round trip.
 */
#include "engine/math/color.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // The negative result lets ParseHex reject a bad character in either half of a pair.
  return -1;
}
}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six-digit text gives an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]);
    int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Text that fails to parse gives white, not an error.
Color Color::Hex(std::string_view text) { return ParseHex(text).value_or(Color::white()); }

// Alpha is dropped.
std::string Color::ToHex() const {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t v : {R8(), G8(), B8()}) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
uint8_t Color::ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace engine
