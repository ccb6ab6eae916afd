#pragma once
// Draws the minimap into a picture of the sprite library, for a UI image in a HUD corner to
// show: a top-down map around the car (north up), the route as a bright line, the car as an
// arrow pointing its way, and the destination as a marker (held at the map's edge while it is
// out of view). The picture is redrawn in place, only in frames where something it shows has
// changed, and only where something draws it (a world with a render system); otherwise it is
// drawn when asked for (Picture, ToPixel).
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // Makes `map` when the picture is first drawn, if it has none (painting a city's map is
  // work that a run where nobody looks at the minimap need not do).
  std::function<MapPicture()> makeMap;
  std::string sprite = kDefaultSprite;
  int pixels = 256;
  float viewMeters = 360.0f;
  // The car sits this share of half the view behind the picture's centre, against its heading,
  // so that more of the road ahead shows (0: the car in the middle).
  float leadShare = 0.0f;
  float routeWidth = 4.0f;  // pixels of the picture, without its dark edge
  float arrowScale = 1.0f;  // the car's arrow: 1 is 18 pixels from tip to tail
  glm::vec4 routeColor{0.15f, 0.85f, 1.0f, 1.0f};
  glm::vec4 arrowColor{1.0f, 0.85f, 0.1f, 1.0f};
  glm::vec4 markerColor{0.95f, 0.2f, 0.25f, 1.0f};
  glm::vec4 emptyColor{0.18f, 0.19f, 0.21f, 1.0f};

  // The picture as of the last frame.
  const ImageRgba& Picture() const;
  // Where a world point falls in that picture.
  glm::vec2 ToPixel(glm::vec3 world) const;
  // How many times the picture has been drawn.
  int Redraws() const { return redraws_; }

 protected:
  void LateUpdate() override;

 private:
  // What the picture shows; it is redrawn when this changes.
  struct Shown {
    glm::vec2 centre{0.0f};  // of the picture, on the ground
    glm::vec2 car{0.0f};
    glm::vec2 ahead{0.0f};
    glm::vec3 destination{0.0f};
    bool hasCar = false, hasDestination = false;
    int pixels = 0;
    float viewMeters = 0.0f;
    float leadShare = 0.0f;
    float routeWidth = 0.0f;
    float arrowScale = 0.0f;
    const ImageRgba* base = nullptr;
    std::vector<glm::vec3> route;
    // Alike when no pixel would change: the car within a tenth of a pixel and half a degree
    // (so the last digits of a pose drawn between physics steps cost no redraw).
    bool Alike(const Shown& other, float metersPerPixel) const;
  };
  Shown Observe() const;
  // Where a world point falls in a picture centred on `centre`.
  glm::vec2 PixelOf(glm::vec2 centre, glm::vec3 world) const;
  void Draw(const Shown& shown);
  // Draws the picture if what it shows has changed since it was last drawn.
  void Refresh() const;

  std::shared_ptr<ImageRgba> picture_ = std::make_shared<ImageRgba>();
  Shown drawn_;  // what the picture showed when it was last drawn
  bool published_ = false;
  int redraws_ = 0;
  std::vector<int> columns_;  // the map picture's column under each picture column
};

}  // namespace engine
