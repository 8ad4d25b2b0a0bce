#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
template <typename T>
std::string ToText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else {
    std::ostringstream s;
    s << v;
    return s.str();
  }
}
std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

// Positional formatting: "{0} of {1}". A placeholder without an argument is kept as written;
// "{{" and "}}" stand for braces.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FormatArgs(pattern, {detail::ToText(args)...});
}

}  // namespace engine
