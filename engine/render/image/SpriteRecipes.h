#pragma once
// Sprites painted on demand. A recipe says how to make the picture of a sprite name; the
// picture is made, and put into the world's SpriteLibrary, only when something about to be
// drawn names it (an active UI image or a mesh material) and a renderer is there to draw it.
// Headless runs, which have no RenderSystem, never pay for painting. Runs in the render phase
// just before the RenderSystem.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/render/image/Image.h"

namespace engine {

class SpriteLibrary;
class World;

class SpriteRecipes : public System {
 public:
  using Recipe = std::function<ImageRgba()>;

  // The world's recipes (made, with the sprite library, on first use; call it while setting
  // up, not from inside a frame's drawing).
  static SpriteRecipes& Of(World& world);

  int Order() const override { return 90; }
  void Render(World& world) override;

  // Adding a name again replaces its recipe; a picture already made is made again when next
  // needed. A picture put into the library under that name by anyone else is left alone.
  void Add(const std::string& name, Recipe recipe, bool smooth = true);
  bool Has(std::string_view name) const { return recipes_.find(name) != recipes_.end(); }
  bool Painted(std::string_view name) const;
  // Makes the picture now (when it is not in the library yet); false for an unknown name.
  bool Prepare(World& world, std::string_view name);

 private:
  struct Entry {
    Recipe recipe;
    bool smooth = true;
    bool painted = false;  // this recipe has been dealt with
    bool own = false;      // the library's picture of this name came from a recipe here
  };
  void Need(SpriteLibrary& library, std::string_view name);
  std::map<std::string, Entry, std::less<>> recipes_;
  std::size_t pending_ = 0;  // recipes not painted yet
};

}  // namespace engine
