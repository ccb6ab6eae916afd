/*
 * Supplies the sets of house-ad creatives, either built in or read from a JSON file. Load reads
 * the text and hands it to Parse, which checks each entry and gives back a whole set or the first
 * failure, not a partial set. Both sources hold at least one creative for each of the four
 * formats, so a caller that picks by format finds one.
 */
#include "engine/services/ads/AdCreatives.h"

#include <nlohmann/json.hpp>

#include "engine/services/common/AtomicFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Names must match exactly, lower case included; anything else gives no format, which Parse
// reports with the text it found.
std::optional<AdFormat> FormatFromName(const std::string& name) {
  if (name == "banner") return AdFormat::Banner;
  if (name == "rectangle") return AdFormat::Rectangle;
  if (name == "interstitial") return AdFormat::Interstitial;
  if (name == "rewarded") return AdFormat::Rewarded;
  return std::nullopt;
}

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Rectangle: return "rectangle";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  // Reached only by a value outside the enum; the function still has to return something.
  return "banner";
}

// Takes exactly # and six hex digits, in either case. Short forms such as #FFF and forms with
// alpha are turned down, and alpha is set to 1.
std::optional<std::array<float, 4>> ParseColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::array<float, 4> colour{0, 0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    unsigned value = 0;
    for (int j = 0; j < 2; ++j) {
      // Digit j of channel i is at 1 + i * 2 + j, so green is read from places 3 and 4. For
      // #F2C40F the red is 15 * 16 + 2 = 242, stored as 242 / 255, about 0.95.
      const char c = text[static_cast<std::size_t>(1 + i * 2 + j)];
      unsigned digit = 0;
      if (c >= '0' && c <= '9')
        digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = static_cast<unsigned>(c - 'A' + 10);
      else
        return std::nullopt;
      value = value * 16 + digit;
    }
    colour[static_cast<std::size_t>(i)] = static_cast<float>(value) / 255.0f;
  }
  return colour;
}

}  // namespace

AdCreatives AdCreatives::Fallback() {
  AdCreatives set;
  // Filled by position: id, format, headline, body, background, foreground. The order has to
  // follow the struct's, and what comes after keeps the struct's defaults. Keep one entry for each
  // format, as Parse demands of a file.
  set.creatives_ = {
      {"fallback-banner",
       AdFormat::Banner,
       "House ad",
       "A banner of the house network",
       {0.95f, 0.77f, 0.06f, 1},
       {0.1f, 0.1f, 0.1f, 1}},
      {"fallback-rectangle",
       AdFormat::Rectangle,
       "House ad",
       "A rectangle of the house network",
       {0.13f, 0.2f, 0.33f, 1},
       {1, 1, 1, 1}},
      {"fallback-interstitial",
       AdFormat::Interstitial,
       "House ad",
       "A full-screen ad of the house network",
       {0.1f, 0.1f, 0.1f, 1},
       {0.95f, 0.77f, 0.06f, 1}},
      {"fallback-rewarded",
       AdFormat::Rewarded,
       "House ad",
       "Watch to earn your reward",
       {0.1f, 0.25f, 0.1f, 1},
       {1, 1, 1, 1}},
  };
  return set;
}

Result<AdCreatives> AdCreatives::Load(const std::filesystem::path& file) {
  const Result<std::string> text = ReadWholeFile(file);
  if (!text) return text.TakeFailure();
  // The file's name is passed along only to lead the failure messages.
  return Parse(*text, file.string());
}

Result<AdCreatives> AdCreatives::Parse(const std::string& text, const std::string& fileName) {
  auto fail = [&](const std::string& why) { return Fail(fileName + ": " + why); };
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // turns into a failure.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  // The key is looked for before it is read: on a const Json, operator[] has no defined result for
  // a key that is absent.
  if (!root.is_object() || !root.contains("creatives") || !root["creatives"].is_array()) {
    return fail("field 'creatives' is missing or not an array");
  }
  AdCreatives set;
  const Json& list = root["creatives"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "creatives[" + std::to_string(i) + "]";
    const Json& entry = list[i];
    if (!entry.is_object()) return fail(where + " is not an object");
    // False when the field is absent, not a text or empty, and then `out` is left as it was.
    // Required fields fail on any of these; optional ones are first tested for being there.
    auto textField = [&](const char* name, std::string& out) {
      if (!entry.contains(name) || !entry[name].is_string() || entry[name].get<std::string>().empty()) {
        return false;
      }
      out = entry[name].get<std::string>();
      return true;
    };
    AdCreative creative;
    std::string formatName;
    std::string background;
    std::string foreground;
    if (!textField("id", creative.id)) return fail(where + ".id is missing or not a non-empty text");
    if (!textField("format", formatName)) return fail(where + ".format is missing or not a text");
    const auto format = FormatFromName(formatName);
    if (!format) {
      return fail(where + ".format '" + formatName + "' is not banner, rectangle, interstitial or rewarded");
    }
    creative.format = *format;
    if (!textField("headline", creative.headline)) return fail(where + ".headline is missing or not a non-empty text");
    // Checked by hand because the body, unlike the other texts, may be present and empty.
    if (entry.contains("body")) {
      if (!entry["body"].is_string()) return fail(where + ".body is not a text");
      creative.body = entry["body"].get<std::string>();
    }
    if (!textField("background", background) || !ParseColour(background)) {
      return fail(where + ".background is missing or not a colour #RRGGBB");
    }
    if (!textField("foreground", foreground) || !ParseColour(foreground)) {
      return fail(where + ".foreground is missing or not a colour #RRGGBB");
    }
    // Both texts have passed ParseColour above, so there is a value to take.
    creative.background = *ParseColour(background);
    creative.foreground = *ParseColour(foreground);
    for (const auto& [name, out] :
         {std::pair{"brand", &creative.brand}, std::pair{"callToAction", &creative.callToAction},
          std::pair{"picture", &creative.picture}, std::pair{"logo", &creative.logo},
          std::pair{"pattern", &creative.pattern}}) {
      // Leaving one of these out is fine, but giving it empty is a failure. An empty member thus
      // means the file did not give it, which the view uses to hide the part.
      if (entry.contains(name) && !textField(name, *out)) return fail(where + "." + name + " is not a non-empty text");
    }
    // The default has to be set before the loop, which overwrites it when the entry names an
    // accent. A missing patternColor keeps the struct's own default.
    creative.accent = creative.foreground;
    for (const auto& [name, out] :
         {std::pair{"accent", &creative.accent}, std::pair{"patternColor", &creative.patternColor}}) {
      if (!entry.contains(name)) continue;
      std::string colour;
      if (!textField(name, colour) || !ParseColour(colour))
        return fail(where + "." + name + " is not a colour #RRGGBB");
      *out = *ParseColour(colour);
    }
    set.creatives_.push_back(std::move(creative));
  }
  for (AdFormat format : {AdFormat::Banner, AdFormat::Rectangle, AdFormat::Interstitial, AdFormat::Rewarded}) {
    // Checked once the entire list is read, as the formats may come in any order.
    if (set.OfFormat(format).empty()) return fail(std::string("no creative has format '") + FormatName(format) + "'");
  }
  return set;
}

// The pointers lead into this set, in the order of its entries, and must not outlive it. The
// result is empty when no creative has the format.
std::vector<const AdCreative*> AdCreatives::OfFormat(AdFormat format) const {
  std::vector<const AdCreative*> out;
  for (const AdCreative& creative : creatives_) {
    if (creative.format == format) out.push_back(&creative);
  }
  return out;
}

}  // namespace engine
