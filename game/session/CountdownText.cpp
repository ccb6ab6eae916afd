#include "game/session/CountdownText.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds, halves away from zero; a negative time reads as none.
long long WholeSeconds(float seconds) { return std::max(0LL, std::llround(static_cast<double>(seconds))); }

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string FormatCountdown(float seconds) {
  const long long whole = WholeSeconds(seconds);
  return std::to_string(whole / 60) + ":" + TwoDigits(whole % 60);
}

std::string FormatTimeSpent(float seconds) {
  const long long whole = WholeSeconds(seconds);
  return "00 : " + TwoDigits(whole / 60) + " : " + TwoDigits(whole % 60) + " SECS";
}
