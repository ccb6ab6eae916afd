#pragma once
// Named pictures for UI images and mesh textures. Plain data, so scenes can fill it headless;
// the renderer uploads a picture when it is first drawn or has changed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/render/image/Image.h"

namespace engine {

class SpriteLibrary : public System {
 public:
  struct Entry {
    std::shared_ptr<const ImageRgba> image;
    std::uint64_t version = 0;
    bool smooth = true;
    // Redrawn in place over and over (Share, then Touch): the renderer keeps one texture of
    // it without mipmaps and refreshes its pixels.
    bool live = false;
  };
  void Set(const std::string& name, ImageRgba image, bool smooth = true);
  // Shows a picture its owner keeps drawing into; Touch after each change.
  void Share(const std::string& name, std::shared_ptr<const ImageRgba> image, bool smooth = true);
  void Touch(const std::string& name);
  const Entry* Find(std::string_view name) const;
  const std::map<std::string, Entry, std::less<>>& Entries() const { return entries_; }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
