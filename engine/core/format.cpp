/*
 * Expands a pattern in one left-to-right pass, copying as plain text whatever is neither a doubled
 * brace nor a placeholder with a matching argument.
 */
#include "engine/core/format.h"

namespace engine::detail {

std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
    // argument.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        size_t index = 0;
        bool digits = true;
        for (char d : inner) {
          if (d < '0' || d > '9') { digits = false; break; }
          index = index * 10 + static_cast<size_t>(d - '0');
        }
        // With two arguments "{1}" gives args[1]; for "{2}" or "{x}" the brace is copied and the
        // rest follows as ordinary characters.
        if (digits && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine::detail
