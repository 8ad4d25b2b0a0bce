#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// Small values by key, kept in one SQLite database ("prefs.db") in the data folder. Every set is
// its own committed transaction, so a crash loses nothing already set; Save exists for callers
// that expect it and does nothing. A value read as another type than it was stored with reads as
// the default. A damaged database is logged, moved aside and replaced by an empty one.
// Safe to call from any thread; the connection follows the data folder and closes at shutdown.
class Preferences {
 public:
  static constexpr const char* kFileName = "prefs.db";

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  // A stored count or level, held to [lo, hi] on read: a damaged or foreign value is clamped.
  static int GetIntIn(std::string_view key, int defaultValue, int lo, int hi) {
    return std::clamp(GetInt(key, defaultValue), lo, hi);
  }
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

  // Closes the connection; the next call opens it again. Runs at runtime shutdown.
  static void Close();
};

// A count moved by `step` that stops at the ends of int instead of overflowing.
constexpr int AddSaturating(int value, int step) {
  if (step > 0 && value > std::numeric_limits<int>::max() - step) return std::numeric_limits<int>::max();
  if (step < 0 && value < std::numeric_limits<int>::min() - step) return std::numeric_limits<int>::min();
  return value + step;
}

}  // namespace engine
