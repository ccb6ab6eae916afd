#pragma once
// Drawing into pictures in memory, for pictures made in code: the minimap, the steering wheel.
// Coordinates are pixels, x right and y down, edges softened over one pixel.
#include <span>

#include <glm/glm.hpp>

#include "engine/render/image/Image.h"

namespace engine::raster {

// Blends `color` (alpha included) over the pixel, scaled by coverage 0..1.
void Blend(ImageRgba& image, int x, int y, glm::vec4 color, float coverage = 1.0f);
void FillRect(ImageRgba& image, glm::vec2 min, glm::vec2 max, glm::vec4 color);
void FillCircle(ImageRgba& image, glm::vec2 center, float radius, glm::vec4 color);
// A ring between two radii.
void Ring(ImageRgba& image, glm::vec2 center, float inner, float outer, glm::vec4 color);
void Line(ImageRgba& image, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
void Polyline(ImageRgba& image, std::span<const glm::vec2> points, float width, glm::vec4 color);
// A convex polygon (any winding).
void FillPolygon(ImageRgba& image, std::span<const glm::vec2> points, glm::vec4 color);

}  // namespace engine::raster
