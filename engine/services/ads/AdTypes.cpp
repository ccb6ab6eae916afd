/*
 * Formats ad errors and responses as text, and turns a behaviour string into an
 * AdNetworkBehaviour, stopping at the first bad item so that a half-read setting is never
 * returned.
 */
#include "engine/services/ads/AdTypes.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string ResponseInfo::ToString() const {
  return "{ \"responseId\": \"" + responseId + "\", \"adapter\": \"" + adapter + "\" }";
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code_) + ", Domain: house-ads, Message: " + message_;
}

// Starts from the defaults, so a setting that is not named keeps its own; when a name comes twice,
// the later value wins.
Result<AdNetworkBehaviour> ParseAdNetworkBehaviour(std::string_view text) {
  AdNetworkBehaviour behaviour;
  if (text.empty()) return Fail("expected fill=F,latency=S,show-fail=F");
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // The last item leaves an empty view, which ends the loop. A trailing comma does the same and
    // is accepted, but an empty item between two commas fails for lack of '='.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) return Fail("'" + std::string(item) + "' is not NAME=VALUE");
    const std::string name(item.substr(0, equals));
    const std::string_view valueText = item.substr(equals + 1);
    double value = 0.0;
    const auto [end, status] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
    // The number must use up the whole value, so "0.5x" fails. from_chars also reads "inf" and
    // "nan"; NaN would pass both range comparisons below, hence the finite check.
    if (valueText.empty() || status != std::errc() || end != valueText.data() + valueText.size() ||
        !std::isfinite(value)) {
      return Fail(name + ": '" + std::string(valueText) + "' is not a number");
    }
    if (name == "fill" || name == "show-fail") {
      if (value < 0.0 || value > 1.0) return Fail(name + ": " + std::string(valueText) + " is not between 0 and 1");
      (name == "fill" ? behaviour.fill : behaviour.showFail) = value;
    } else if (name == "latency") {
      if (value < 0.0 || value > 3600.0) {
        return Fail("latency: " + std::string(valueText) + " is not between 0 and 3600 seconds");
      }
      behaviour.latencySeconds = value;
    } else {
      return Fail("unknown setting '" + name + "' (expected fill, latency or show-fail)");
    }
  }
  return behaviour;
}

}  // namespace engine
