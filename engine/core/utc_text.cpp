/*
 * Converts between system clock times and a fixed UTC text with whole-second precision. Parsing
 * converts the fields to a time and back again, and accepts the text only if they return
 * unchanged.
 */
#include "engine/core/utc_text.h"

#include <cstdio>
#include <ctime>

namespace engine {

std::string FormatUtc(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}

std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
  std::tm utc{};
  int consumed = 0;
  // %n stores how many characters were read and does not add to the count of six. Comparing it
  // with the length rejects trailing text: "10:00:00Z" leaves the Z unread.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &utc.tm_mon, &utc.tm_mday, &utc.tm_year, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size())) {
    return std::nullopt;
  }
  // Copied before the shift to tm's zero-based months and years since 1900, so the check below
  // compares the numbers as written.
  const std::tm asRead = utc;
  utc.tm_mon -= 1;
  utc.tm_year -= 1900;
  const std::time_t t = timegm(&utc);
  // timegm rolls 02/31 over into March; a text that does not name a real time is no time.
  std::tm back{};
  if (t == -1 || !gmtime_r(&t, &back) || back.tm_mon + 1 != asRead.tm_mon || back.tm_mday != asRead.tm_mday ||
      back.tm_year + 1900 != asRead.tm_year || back.tm_hour != asRead.tm_hour || back.tm_min != asRead.tm_min ||
      back.tm_sec != asRead.tm_sec) {
    return std::nullopt;
  }
  return std::chrono::system_clock::from_time_t(t);
}

}  // namespace engine
