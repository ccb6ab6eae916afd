#include "engine/nav/MinimapView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/render/image/Raster.h"
#include "engine/render/scene/SpriteLibrary.h"

namespace engine {

glm::vec2 MinimapView::ToPixel(glm::vec3 world) const {
  const float scale = static_cast<float>(pixels) / viewMeters;
  return {(world.x - centre_.x) * scale + pixels * 0.5f, (centre_.y - world.z) * scale + pixels * 0.5f};
}

void MinimapView::LateUpdate() {
  Draw();
  GetWorld().GetSystem<SpriteLibrary>().Set(sprite, picture_);
}

void MinimapView::Draw() {
  const MinimapRoute* routeDisplay = route.Get();
  const Object* car = routeDisplay ? routeDisplay->startPoint.Get() : nullptr;
  if (car != nullptr) centre_ = {car->transform.Position().x, car->transform.Position().z};
  if (picture_.width != pixels) picture_ = ImageRgba(pixels, pixels);

  // The map under the view, sampled from the map picture.
  const float step = viewMeters / static_cast<float>(pixels);
  const glm::u8vec4 empty(glm::vec4(emptyColor) * 255.0f);
  const ImageRgba* base = map.image.get();
  for (int y = 0; y < pixels; ++y) {
    const float worldZ = centre_.y - (static_cast<float>(y) + 0.5f - pixels * 0.5f) * step;
    for (int x = 0; x < pixels; ++x) {
      const float worldX = centre_.x + (static_cast<float>(x) + 0.5f - pixels * 0.5f) * step;
      glm::u8vec4 color = empty;
      if (base != nullptr) {
        const int bx = static_cast<int>(std::floor((worldX - map.origin.x) / map.metersPerPixel));
        const int by = static_cast<int>(std::floor((map.origin.y - worldZ) / map.metersPerPixel));
        if (bx >= 0 && by >= 0 && bx < base->width && by < base->height) color = base->At(bx, by);
      }
      picture_.Set(x, y, color);
    }
  }
  if (routeDisplay == nullptr) return;

  // The route, drawn as a wide bright line with a dark edge.
  const auto& points = routeDisplay->CurrentRoute().points;
  std::vector<glm::vec2> line;
  for (const glm::vec3& p : points) line.push_back(ToPixel(p));
  for (std::size_t i = 1; i < line.size(); ++i) raster::Line(picture_, line[i - 1], line[i], 7.0f, {0.0f, 0.1f, 0.2f, 0.8f});
  for (std::size_t i = 1; i < line.size(); ++i) raster::Line(picture_, line[i - 1], line[i], 4.0f, routeColor);

  // The destination, kept inside the picture's edge when it is out of view.
  if (const Object* destination = routeDisplay->destinationPoint.Get()) {
    const glm::vec2 margin(10.0f);
    const glm::vec2 at = glm::clamp(ToPixel(destination->transform.Position()), margin,
                                    glm::vec2(static_cast<float>(pixels)) - margin);
    raster::FillCircle(picture_, at, 8.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    raster::FillCircle(picture_, at, 6.0f, markerColor);
  }

  // The car: an arrow pointing where it heads.
  if (car != nullptr) {
    const glm::vec3 forward = car->transform.Forward();
    glm::vec2 ahead(forward.x, -forward.z);  // rows grow southwards
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec2(0.0f, -1.0f);
    const glm::vec2 side(-ahead.y, ahead.x);
    const glm::vec2 c(pixels * 0.5f);
    const glm::vec2 outline[4] = {c + ahead * 11.0f, c - ahead * 7.0f + side * 8.0f, c - ahead * 3.0f,
                                  c - ahead * 7.0f - side * 8.0f};
    // Two halves, as the arrow's outline is not convex.
    const glm::vec2 left[3] = {outline[0], outline[1], outline[2]};
    const glm::vec2 right[3] = {outline[0], outline[2], outline[3]};
    raster::FillPolygon(picture_, left, arrowColor);
    raster::FillPolygon(picture_, right, arrowColor);
  }
}

}  // namespace engine
