#pragma once
// The house network's creatives: what a filled ad shows. Read from a JSON file:
//   {"creatives": [{"id": "...", "format": "banner" | "rectangle" | "interstitial" | "rewarded",
//                   "headline": "...", "body": "...", "background": "#RRGGBB",
//                   "foreground": "#RRGGBB"}, ...]}
// Every format needs at least one creative.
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
