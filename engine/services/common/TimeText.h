#pragma once
// Text forms of wall-clock times, all in UTC.
#include <chrono>
#include <string>

namespace engine {

// "2024-05-01T12:34:56.789Z"
std::string FormatIso8601(std::chrono::system_clock::time_point time);
// "2024-05-01 12:34:56 UTC", the form diagnostics show to people.
std::string FormatDateTime(std::chrono::system_clock::time_point time);

}  // namespace engine
