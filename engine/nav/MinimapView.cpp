#include "engine/nav/MinimapView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/render/image/Raster.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/render/scene/SpriteLibrary.h"

namespace engine {

glm::vec2 MinimapView::ToPixel(glm::vec3 world) const {
  Refresh();
  return PixelOf(drawn_.centre, world);
}

glm::vec2 MinimapView::PixelOf(glm::vec2 centre, glm::vec3 world) const {
  const float scale = static_cast<float>(pixels) / viewMeters;
  return {(world.x - centre.x) * scale + pixels * 0.5f, (centre.y - world.z) * scale + pixels * 0.5f};
}

const ImageRgba& MinimapView::Picture() const {
  Refresh();
  return *picture_;
}

MinimapView::Shown MinimapView::Observe() const {
  Shown shown;
  const MinimapRoute* routeDisplay = route.Get();
  const Object* car = routeDisplay ? routeDisplay->startPoint.Get() : nullptr;
  shown.centre = drawn_.centre;  // a map without a car stays where it was
  if (car != nullptr) {
    shown.hasCar = true;
    shown.car = {car->transform.Position().x, car->transform.Position().z};
    const glm::vec3 forward = car->transform.Forward();
    glm::vec2 ahead(forward.x, -forward.z);  // rows grow southwards
    shown.ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec2(0.0f, -1.0f);
    // Ahead on the ground is the picture's ahead with its rows turned back northwards.
    shown.centre = shown.car + glm::vec2(shown.ahead.x, -shown.ahead.y) * (leadShare * viewMeters * 0.5f);
  }
  if (routeDisplay != nullptr) {
    shown.route = routeDisplay->CurrentRoute().points;
    if (const Object* destination = routeDisplay->destinationPoint.Get()) {
      shown.hasDestination = true;
      shown.destination = destination->transform.Position();
    }
  }
  shown.pixels = pixels;
  shown.viewMeters = viewMeters;
  shown.leadShare = leadShare;
  shown.routeWidth = routeWidth;
  shown.arrowScale = arrowScale;
  shown.base = map.image.get();
  return shown;
}

bool MinimapView::Shown::Alike(const Shown& other, float metersPerPixel) const {
  return hasCar == other.hasCar && hasDestination == other.hasDestination && pixels == other.pixels &&
         viewMeters == other.viewMeters && leadShare == other.leadShare && routeWidth == other.routeWidth &&
         arrowScale == other.arrowScale && base == other.base && route == other.route &&
         glm::distance(centre, other.centre) < 0.1f * metersPerPixel && glm::dot(ahead, other.ahead) > 0.99996f &&
         glm::distance(destination, other.destination) < 0.1f * metersPerPixel;
}

void MinimapView::Refresh() const {
  if (map.image == nullptr && makeMap) {
    auto& self = const_cast<MinimapView&>(*this);
    self.map = makeMap();
    self.makeMap = nullptr;
  }
  Shown shown = Observe();
  if (redraws_ > 0 && shown.Alike(drawn_, viewMeters / static_cast<float>(std::max(pixels, 1)))) return;
  // The picture is a cache of what the view shows: drawing it does not change the view.
  auto& self = const_cast<MinimapView&>(*this);
  self.Draw(shown);
  self.drawn_ = std::move(shown);
}

void MinimapView::LateUpdate() {
  SpriteLibrary& library = GetWorld().GetSystem<SpriteLibrary>();
  if (picture_->width != pixels) *picture_ = ImageRgba(pixels, pixels, glm::u8vec4(glm::vec4(emptyColor) * 255.0f));
  if (!published_) {
    library.Share(sprite, picture_);
    published_ = true;
  }
  // Headless, nobody looks at the picture each frame.
  if (GetWorld().FindSystem<RenderSystem>() == nullptr) return;
  const int before = redraws_;
  {
    // The picture is part of the UI's cost, though drawn among the components' late steps.
    const PartTimer timer(&GetWorld().Profile(), FramePart::UiMinimap, true);
    Refresh();
  }
  if (redraws_ != before) library.Touch(sprite);
}

void MinimapView::Draw(const Shown& shown) {
  ++redraws_;
  ImageRgba& picture = *picture_;
  if (picture.width != pixels) picture = ImageRgba(pixels, pixels);

  // The map under the view, sampled from the map picture: the column and the row of the map
  // picture are worked out once per picture column and row.
  const float step = viewMeters / static_cast<float>(pixels);
  const glm::u8vec4 empty(glm::vec4(emptyColor) * 255.0f);
  const ImageRgba* base = map.image.get();
  columns_.resize(static_cast<std::size_t>(pixels));
  for (int x = 0; x < pixels; ++x) {
    const float worldX = shown.centre.x + (static_cast<float>(x) + 0.5f - pixels * 0.5f) * step;
    const int bx = base ? static_cast<int>(std::floor((worldX - map.origin.x) / map.metersPerPixel)) : -1;
    columns_[static_cast<std::size_t>(x)] = base && bx >= 0 && bx < base->width ? bx : -1;
  }
  for (int y = 0; y < pixels; ++y) {
    const float worldZ = shown.centre.y - (static_cast<float>(y) + 0.5f - pixels * 0.5f) * step;
    const int by = base ? static_cast<int>(std::floor((map.origin.y - worldZ) / map.metersPerPixel)) : -1;
    std::uint8_t* out = &picture.pixels[static_cast<std::size_t>(y) * pixels * 4];
    const bool rowInside = base != nullptr && by >= 0 && by < base->height;
    const std::uint8_t* row = rowInside ? &base->pixels[static_cast<std::size_t>(by) * base->width * 4] : nullptr;
    for (int x = 0; x < pixels; ++x, out += 4) {
      const int bx = columns_[static_cast<std::size_t>(x)];
      if (row != nullptr && bx >= 0) {
        std::memcpy(out, row + static_cast<std::size_t>(bx) * 4, 4);
      } else {
        std::memcpy(out, &empty, 4);
      }
    }
  }
  const MinimapRoute* routeDisplay = route.Get();
  if (routeDisplay == nullptr) return;

  // The route, drawn as a wide bright line with a dark edge.
  std::vector<glm::vec2> line;
  line.reserve(shown.route.size());
  for (const glm::vec3& p : shown.route) line.push_back(PixelOf(shown.centre, p));
  const float edge = routeWidth + 3.0f;
  for (std::size_t i = 1; i < line.size(); ++i)
    raster::Line(picture, line[i - 1], line[i], edge, {0.0f, 0.1f, 0.2f, 0.8f});
  for (std::size_t i = 1; i < line.size(); ++i) raster::Line(picture, line[i - 1], line[i], routeWidth, routeColor);

  // The destination, kept inside the picture's edge when it is out of view.
  if (shown.hasDestination) {
    const glm::vec2 margin(10.0f);
    const glm::vec2 at =
        glm::clamp(PixelOf(shown.centre, shown.destination), margin, glm::vec2(static_cast<float>(pixels)) - margin);
    raster::FillCircle(picture, at, 8.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    raster::FillCircle(picture, at, 6.0f, markerColor);
  }

  // The car: an arrow pointing where it heads.
  if (shown.hasCar) {
    const glm::vec2 ahead = shown.ahead * arrowScale;
    const glm::vec2 side = glm::vec2(-shown.ahead.y, shown.ahead.x) * arrowScale;
    const glm::vec2 c = PixelOf(shown.centre, glm::vec3(shown.car.x, 0.0f, shown.car.y));
    const glm::vec2 outline[4] = {c + ahead * 11.0f, c - ahead * 7.0f + side * 8.0f, c - ahead * 3.0f,
                                  c - ahead * 7.0f - side * 8.0f};
    // Two halves, as the arrow's outline is not convex.
    const glm::vec2 left[3] = {outline[0], outline[1], outline[2]};
    const glm::vec2 right[3] = {outline[0], outline[2], outline[3]};
    raster::FillPolygon(picture, left, arrowColor);
    raster::FillPolygon(picture, right, arrowColor);
  }
}

}  // namespace engine
