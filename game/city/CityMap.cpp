/*
 * Paints the city from above into an image: the background fill is left showing as road, slabs go
 * over it, then parks and buildings over the slabs.
 */
#include "game/city/CityMap.h"

#include <cmath>

#include "engine/render/image/Raster.h"

namespace game {

engine::MapPicture RenderCityMap(const CityLayout& layout, float metersPerPixel) {
  const glm::vec2 min = layout.BoundsMin();
  const glm::vec2 max = layout.BoundsMax();
  // Rounding up keeps a partly covered last pixel: 101 m at 2 m per pixel gives 51. metersPerPixel
  // must be above zero.
  const int width = static_cast<int>(std::ceil((max.x - min.x) / metersPerPixel));
  const int height = static_cast<int>(std::ceil((max.y - min.y) / metersPerPixel));
  auto image = std::make_shared<engine::ImageRgba>(width, height, glm::u8vec4(70, 72, 78, 255));
  const auto toPixel = [&](glm::vec2 world) {
    // Rows count down from max.y, so larger world z lies higher in the picture.
    return glm::vec2((world.x - min.x) / metersPerPixel, (max.y - world.y) / metersPerPixel);
  };
  for (const CitySlab& slab : layout.Slabs()) {
    std::vector<glm::vec2> outline;
    for (const glm::vec2& p : slab.Outline(4)) outline.push_back(toPixel(p));
    engine::raster::FillPolygon(*image, outline, {0.62f, 0.62f, 0.60f, 1.0f});
  }
  for (const CityBox& box : layout.Boxes()) {
    // Adding the z half extent here makes a the upper left corner and b the lower right.
    const glm::vec2 a = toPixel({box.center.x - box.halfExtents.x, box.center.z + box.halfExtents.z});
    const glm::vec2 b = toPixel({box.center.x + box.halfExtents.x, box.center.z - box.halfExtents.z});
    if (box.kind == CityBox::Kind::Park) {
      engine::raster::FillRect(*image, a, b, {0.36f, 0.62f, 0.32f, 1.0f});
    } else if (box.kind == CityBox::Kind::Building) {
      // Taller buildings darker, so the map reads like the skyline.
      const float shade = std::clamp(0.86f - box.halfExtents.y * 0.006f, 0.45f, 0.86f);
      // A half height of 10 gives shade 0.80; from about 68 it stays at 0.45.
      engine::raster::FillRect(*image, a, b, {shade, shade * 0.97f, shade * 0.92f, 1.0f});
    }
  }
  // The corner passed is (min.x, max.y), the world point that toPixel maps to pixel (0, 0).
  return engine::MapPicture{std::move(image), min + glm::vec2(0.0f, max.y - min.y), metersPerPixel};
}

}  // namespace game
