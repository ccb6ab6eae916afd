#pragma once
// The widgets that show a house-ad creative in its box, composed for the box's shape: a
// banner strip (picture, headline over the brand, the call to action at the end), a card (the
// logo and brand at the top, a large picture, headline, body and the action button), or a
// full screen (the picture on a glow on one side, the words and the button on the other). The
// background takes the creative's colour with its pattern over it; an "Ad" mark sits in a
// corner. Parts a creative leaves out are hidden.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/services/ads/AdCreatives.h"

namespace engine {

class Image;
class Object;
class Text;

class AdCreativeView {
 public:
  enum class Shape { Strip, Card, FullScreen };
  // The shape a box of `size` (canvas units) takes.
  static Shape ShapeFor(glm::vec2 size);

  // Makes the widgets as children of `box`, which draws the background.
  explicit AdCreativeView(Object& box);
  // Fills and lays out the widgets for `creative` in a box of `size`.
  void Show(const AdCreative& creative, glm::vec2 size);

  Object* Part(const std::string& name) const;

 private:
  Ref<Object> box_;
  Ref<Image> background_, pattern_, glow_, picture_, logo_, action_;
  Ref<Text> headline_, body_, brand_, actionLabel_, mark_;
};

}  // namespace engine
