#pragma once
// How much of each pixel a shape covers (0..1): the anti-aliasing of the vector painter.
// Fills take the exact area of each pixel inside the outline; strokes take the distance of the
// pixel centre to the line, so joins and caps come out round. Pixel (x, y) spans
// [x, x+1] x [y, y+1]; row 0 is the top.
//
// A fill integrates the winding number over each pixel, so where contours of one path overlap
// with edges in the same pixel, that pixel reads a little heavier (or, even-odd, lighter) than
// its true share; shapes meant to be unioned are best filled one by one.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image/VectorPath.h"

namespace engine {

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Round, Butt };

class CoverageMask {
 public:
  CoverageMask() = default;
  CoverageMask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const;
  void Set(int x, int y, float value);
  // The pixels that may be non-zero: [min, max).
  glm::ivec2 BoundsMin() const { return min_; }
  glm::ivec2 BoundsMax() const { return max_; }
  bool Empty() const { return min_.x >= max_.x || min_.y >= max_.y; }
  float Sum() const;

  // Union (the larger value per pixel).
  void Add(const CoverageMask& other);
  // Moved by an offset in pixels (fractions resample).
  CoverageMask Shifted(glm::vec2 offset) const;
  // A Gaussian blur of this standard deviation in pixels (three box passes).
  void Blur(float sigma);

  static CoverageMask Fill(const std::vector<Polyline>& contours, int width, int height, FillRule rule);
  static CoverageMask Stroke(const std::vector<Polyline>& contours, int width, int height, float lineWidth,
                             LineCap cap);

 private:
  void Grow(glm::ivec2 min, glm::ivec2 max);
  int width_ = 0;
  int height_ = 0;
  glm::ivec2 min_{0};
  glm::ivec2 max_{0};
  std::vector<float> values_;
};

}  // namespace engine
