#pragma once
// Draws the minimap into a picture of the sprite library each frame, for a UI image in a HUD
// corner to show: a top-down map around the car (north up), the route as a bright line, the
// car as an arrow pointing its way, and the destination as a marker (held at the map's edge
// while it is out of view).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/image/Image.h"

namespace engine {

class MinimapRoute;

// A top-down picture of the world: pixel (0, 0) is the world point (origin.x, origin.y) on the
// ground plane (x, z), columns grow with x and rows shrink z (north up).
struct MapPicture {
  std::shared_ptr<const ImageRgba> image;
  glm::vec2 origin{0.0f};
  float metersPerPixel = 1.0f;
};

class MinimapView : public Component {
 public:
  static constexpr const char* kDefaultSprite = "Minimap";

  Ref<MinimapRoute> route;
  MapPicture map;
  std::string sprite = kDefaultSprite;
  int pixels = 256;
  float viewMeters = 360.0f;
  glm::vec4 routeColor{0.15f, 0.85f, 1.0f, 1.0f};
  glm::vec4 arrowColor{1.0f, 0.85f, 0.1f, 1.0f};
  glm::vec4 markerColor{0.95f, 0.2f, 0.25f, 1.0f};
  glm::vec4 emptyColor{0.18f, 0.19f, 0.21f, 1.0f};

  // The picture of the last frame.
  const ImageRgba& Picture() const { return picture_; }
  // Where a world point falls in the picture of the last frame.
  glm::vec2 ToPixel(glm::vec3 world) const;

 protected:
  void LateUpdate() override;

 private:
  void Draw();
  ImageRgba picture_;
  glm::vec2 centre_{0.0f};
};

}  // namespace engine
