#pragma once
// The one text form of stored UTC times ("app_install_time", the spin wheel's last spin and the
// like): "MM/dd/yyyy HH:mm:ss", the general date-and-time form of the invariant culture.

#include <chrono>
#include <optional>
#include <string>

namespace engine {

std::string FormatUtc(std::chrono::system_clock::time_point time);
// The time a text of that form names; none for anything else, a date that does not exist included.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text);

}  // namespace engine
