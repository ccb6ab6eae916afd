/*
 * Draws soft-edged shapes straight into a picture. A shape supplies a bounding box and a function
 * for the signed distance of a point to its outline; Shade walks the box, turns distance into
 * coverage and hands the pixel to Blend. Adding a shape therefore takes just those two things,
 * with the distance in pixels and negative inside. Later shapes are painted over earlier ones.
 */
#include "engine/render/image/Raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::raster {

namespace {

// Calls shade(x, y, signedDistance) over the bounding box, where the distance is negative
// inside the shape; coverage comes from the distance.
template <class Distance>
void Shade(ImageRgba& image, glm::vec2 min, glm::vec2 max, glm::vec4 color, Distance distance) {
  // One pixel of margin takes in the soft rim, and the limits keep the walk inside the picture. A
  // shape wholly outside leaves an empty range.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1.0f)));
  const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(max.x + 1.0f)));
  const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(max.y + 1.0f)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      // Distance 0 gives half coverage, -0.5 or less gives full and 0.5 or more gives none.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0.0f) Blend(image, x, y, color, coverage);
    }
  }
}

}  // namespace

// Pixels outside the picture are skipped, so callers need not clip. The stored colour is not
// multiplied by alpha. The channels of color should lie in 0..1, as alpha alone is clamped here.
void Blend(ImageRgba& image, int x, int y, glm::vec4 color, float coverage) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  for (int c = 0; c < 3; ++c) {
    const float under = p[c] / 255.0f;
    // Moves the channel towards color by the share a: white at 0.5 over 0 gives 127.5, stored as
    // 128.
    p[c] = static_cast<std::uint8_t>(std::lround((under + (color[c] - under) * a) * 255.0f));
  }
  const float underAlpha = p[3] / 255.0f;
  // What a leaves uncovered keeps its old alpha: 0.5 over 0.5 gives 0.75.
  p[3] = static_cast<std::uint8_t>(std::lround((a + underAlpha * (1.0f - a)) * 255.0f));
}

void FillRect(ImageRgba& image, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  const glm::vec2 center = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  Shade(image, min, max, color, [&](glm::vec2 p) {
    // Per axis, how far the point lies beyond the side; the larger of the two decides, so the
    // corners stay square.
    const glm::vec2 q = glm::abs(p - center) - half;
    return std::max(q.x, q.y);
  });
}

void FillCircle(ImageRgba& image, glm::vec2 center, float radius, glm::vec4 color) {
  Shade(image, center - glm::vec2(radius), center + glm::vec2(radius), color,
        [&](glm::vec2 p) { return glm::distance(p, center) - radius; });
}

void Ring(ImageRgba& image, glm::vec2 center, float inner, float outer, glm::vec4 color) {
  // The band is measured from its middle radius: for radii 8 and 12, a point at 11 gives 1 - 2 =
  // -1, inside, and one at 13 gives 1, outside.
  const float middle = (inner + outer) * 0.5f;
  const float half = (outer - inner) * 0.5f;
  Shade(image, center - glm::vec2(outer), center + glm::vec2(outer), color,
        [&](glm::vec2 p) { return std::abs(glm::distance(p, center) - middle) - half; });
}

void Line(ImageRgba& image, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
  const float half = width * 0.5f;
  const glm::vec2 ab = b - a;
  // The lower limit avoids dividing by zero when both ends are equal; t is then 0 and the line
  // becomes a dot.
  const float lengthSquared = std::max(glm::dot(ab, ab), 1e-6f);
  Shade(image, glm::min(a, b) - glm::vec2(half), glm::max(a, b) + glm::vec2(half), color, [&](glm::vec2 p) {
    // t is the nearest place along the segment; holding it to 0..1 makes the ends round.
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return glm::distance(p, a + ab * t) - half;
  });
}

void Polyline(ImageRgba& image, std::span<const glm::vec2> points, float width, glm::vec4 color) {
  if (points.size() < 2) return;
  // One pass over the union of segments, so joints are not blended twice.
  glm::vec2 min(1e9f), max(-1e9f);
  for (const glm::vec2& p : points) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  const float half = width * 0.5f;
  // Cuts the box back where points run far off the picture, so that Shade does not convert huge
  // coordinates to int on those sides.
  min = glm::max(min, glm::vec2(-half)) - glm::vec2(half);
  max = glm::min(max, glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)) + half) +
        glm::vec2(half);
  Shade(image, min, max, color, [&](glm::vec2 p) {
    // Takes the nearest of all segments, so the cost is the box's pixels times the segments.
    float best = 1e9f;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const glm::vec2 a = points[i - 1];
      const glm::vec2 ab = points[i] - a;
      const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
      best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best - half;
  });
}

void FillPolygon(ImageRgba& image, std::span<const glm::vec2> points, glm::vec4 color) {
  if (points.size() < 3) return;
  glm::vec2 min(1e9f), max(-1e9f);
  float area = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    min = glm::min(min, points[i]);
    max = glm::max(max, points[i]);
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % points.size()];
    // Adds up twice the signed area; the sign tells which way round the points run.
    area += a.x * b.y - b.x * a.y;
  }
  const float winding = area >= 0.0f ? 1.0f : -1.0f;
  Shade(image, min, max, color, [&](glm::vec2 p) {
    float inside = -1e9f;  // the largest distance outside any edge
    for (std::size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 a = points[i];
      const glm::vec2 edge = points[(i + 1) % points.size()] - a;
      // The edge turned a quarter, flipped by winding so that it points out of the polygon for
      // either order of points.
      const glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x)) * winding;
      // A point is inside when it lies behind all edges, that is when even the largest value is
      // negative; this holds for convex outlines alone.
      inside = std::max(inside, glm::dot(p - a, outward));
    }
    return inside;
  });
}

}  // namespace engine::raster
