#pragma once
// The house network's creatives: what a filled ad shows. Read from a JSON file:
//   {"creatives": [{"id": "...", "format": "banner" | "rectangle" | "interstitial" | "rewarded",
//                   "headline": "...", "body": "...", "background": "#RRGGBB",
//                   "foreground": "#RRGGBB",
//                   "brand": "...", "callToAction": "...", "picture": "<sprite>",
//                   "logo": "<sprite>", "pattern": "<sprite>", "accent": "#RRGGBB",
//                   "patternColor": "#RRGGBB"}, ...]}
// Every format needs at least one creative. The design fields after the colours are optional:
// the brand's name beside its logo, the call to action on a button in the accent colour, and
// the names of the pictures (sprites the game provides) of the picture, the logo and a pattern
// laid over the background in its colour.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

enum class AdFormat { Banner, Rectangle, Interstitial, Rewarded };

struct AdCreative {
  std::string id;
  AdFormat format = AdFormat::Banner;
  std::string headline;
  std::string body;
  std::array<float, 4> background{0.1f, 0.1f, 0.1f, 1.0f};  // RGBA, 0..1
  std::array<float, 4> foreground{1.0f, 1.0f, 1.0f, 1.0f};
  std::string brand;
  std::string callToAction;
  std::string picture;  // sprite names; empty: none
  std::string logo;
  std::string pattern;
  std::array<float, 4> accent{1.0f, 1.0f, 1.0f, 1.0f};  // the foreground when not given
  std::array<float, 4> patternColor{1.0f, 1.0f, 1.0f, 0.15f};
};

class AdCreatives {
 public:
  // A plain built-in set, for runs and tests without the content folder.
  static AdCreatives Fallback();
  // A failure naming the file and the field when the file is unusable.
  static Result<AdCreatives> Load(const std::filesystem::path& file);
  static Result<AdCreatives> Parse(const std::string& text, const std::string& fileName);

  // Creatives of a format, in file order (never empty for a loaded set).
  std::vector<const AdCreative*> OfFormat(AdFormat format) const;
  const std::vector<AdCreative>& All() const { return creatives_; }

 private:
  std::vector<AdCreative> creatives_;
};

}  // namespace engine
