/*
 * Turns flattened outlines into a grid of per-pixel coverage, and joins, moves and softens such
 * grids. A fill gathers edge contributions in a scratch buffer, sums them along the rows and folds
 * the winding by the fill rule; a stroke measures distances to segments instead. Beside the
 * values, a box of possibly non-zero pixels is kept, and joining, moving and blurring walk that
 * box rather than the whole image. Code that writes values directly must therefore grow the box as
 * well, or the new pixels are passed over.
 */
#include "engine/render/image/CoverageMask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Starts inside out, so the first point sets both corners, and a box that got no point still has
// min above max.
struct Box {
  glm::vec2 min{std::numeric_limits<float>::max()};
  glm::vec2 max{std::numeric_limits<float>::lowest()};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// Adds the signed area that the edge a-b leaves to its right in each pixel of the rows it
// crosses; a running sum along a row then gives the winding coverage of each pixel. x is
// clamped to the image, so parts left of it still count and parts right of it do not.
void AccumulateEdge(std::vector<float>& acc, int stride, int width, int height, glm::vec2 a, glm::vec2 b) {
  // A horizontal edge adds nothing to a row, and the slope below would divide by zero.
  if (a.y == b.y) return;
  float direction = 1.0f;
  // Rows are walked downwards, so an upward edge is turned round and its sign kept in direction;
  // the two opposite sides of a shape then cancel to the right of it.
  if (a.y > b.y) {
    std::swap(a, b);
    direction = -1.0f;
  }
  if (b.y <= 0.0f || a.y >= static_cast<float>(height)) return;
  const float dxdy = (b.x - a.x) / (b.y - a.y);
  const int rowStart = std::max(0, static_cast<int>(std::floor(a.y)));
  const int rowEnd = std::min(height, static_cast<int>(std::ceil(b.y)));
  const float right = static_cast<float>(width);
  for (int row = rowStart; row < rowEnd; ++row) {
    const float top = std::max(static_cast<float>(row), a.y);
    const float bottom = std::min(static_cast<float>(row + 1), b.y);
    if (bottom <= top) continue;
    const float xTop = std::clamp(a.x + (top - a.y) * dxdy, 0.0f, right);
    const float xBottom = std::clamp(a.x + (bottom - a.y) * dxdy, 0.0f, right);
    // The part of the row's height that the edge spans, signed: an edge from y 3.25 down to 5
    // gives 0.75 in row 3 and 1 in row 4.
    const float d = (bottom - top) * direction;
    float* line = &acc[static_cast<std::size_t>(row) * static_cast<std::size_t>(stride)];
    const float x0 = std::min(xTop, xBottom), x1 = std::max(xTop, xBottom);
    const float x0floor = std::floor(x0);
    const int x0i = static_cast<int>(x0floor);
    const float x1ceil = std::ceil(x1);
    const int x1i = static_cast<int>(x1ceil);
    // A vertical edge at x 2.25 over a full row puts 0.75 into cell 2 and 0.25 into cell 3, so the
    // running sum reads 0.75 in column 2 and 1 from column 3 on.
    if (x1i <= x0i + 1) {
      // Within one pixel column: the part right of the edge's mean x.
      const float xmf = 0.5f * (xTop + xBottom) - x0floor;
      line[x0i] += d - d * xmf;
      line[x0i + 1] += d * xmf;
      continue;
    }
    // The edge now spans more than one column, so x1 is above x0. From x 0.5 to 3.5 over a full
    // row, s is 1/3 and the cells get 0.042, 0.292, 0.333, 0.292 and 0.042. The shares must add up
    // to d, or the error would run on through the rest of the row.
    const float s = 1.0f / (x1 - x0);
    const float x0f = x0 - x0floor;
    const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
    const float x1f = x1 - x1ceil + 1.0f;
    const float am = 0.5f * s * x1f * x1f;
    line[x0i] += d * a0;
    if (x1i == x0i + 2) {
      line[x0i + 1] += d * (1.0f - a0 - am);
    } else {
      // a1 is the total up to and including the second column, a2 the total before column x1i - 1;
      // a cell gets the difference between neighbouring totals.
      const float a1 = s * (1.5f - x0f);
      line[x0i + 1] += d * (a1 - a0);
      for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += d * s;
      const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
      line[x1i - 1] += d * (1.0f - a2 - am);
    }
    line[x1i] += d * am;
  }
}

float Folded(float winding, FillRule rule) {
  const float magnitude = std::fabs(winding);
  if (rule == FillRule::NonZero) return std::min(1.0f, magnitude);
  const float a = std::fmod(magnitude, 2.0f);
  return a > 1.0f ? 2.0f - a : a;
}

// Signed distance from a pixel centre to one segment of a stroke of half width `half`; the
// ends flagged butt are cut square at the end points, the others are round.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half, bool buttStart, bool buttEnd) {
  const glm::vec2 ab = b - a;
  const float length = glm::length(ab);
  // Two equal points have no direction; they give a disc, and the division below is avoided.
  if (length < 1e-6f) return glm::length(p - a) - half;
  const glm::vec2 dir = ab / length;
  const glm::vec2 ap = p - a;
  const float along = glm::dot(ap, dir);
  const float across = std::fabs(dir.x * ap.y - dir.y * ap.x);
  float d;
  if (along < 0.0f && !buttStart) {
    d = glm::length(ap) - half;
  } else if (along > length && !buttEnd) {
    d = glm::length(p - b) - half;
  } else {
    // Also reached beyond a butt end, where the limits below take over: on the axis 3 pixels
    // before a butt start, with half 2, d becomes max(-2, 3) = 3, while a round end gives 3 - 2 =
    // 1.
    d = across - half;
  }
  if (buttStart) d = std::max(d, -along);
  if (buttEnd) d = std::max(d, along - length);
  return d;
}

}  // namespace

// Negative sizes become 0 before they are multiplied, as a negative int cast to size_t would ask
// for a huge buffer.
CoverageMask::CoverageMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      values_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f) {}

// Outside the image reads as 0, which lets Shifted sample past the edges without checks of its
// own.
float CoverageMask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// A write outside the image is dropped. Writing 0 leaves the box alone, so the box may hold more
// than the non-zero pixels.
void CoverageMask::Set(int x, int y, float value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value;
  if (value != 0.0f) Grow({x, y}, {x + 1, y + 1});
}

void CoverageMask::Grow(glm::ivec2 min, glm::ivec2 max) {
  min = glm::clamp(min, glm::ivec2(0), glm::ivec2(width_, height_));
  max = glm::clamp(max, glm::ivec2(0), glm::ivec2(width_, height_));
  if (min.x >= max.x || min.y >= max.y) return;
  // An empty box sits at (0, 0); joining with it would stretch the result to that corner.
  if (Empty()) {
    min_ = min;
    max_ = max;
  } else {
    min_ = glm::min(min_, min);
    max_ = glm::max(max_, max);
  }
}

float CoverageMask::Sum() const {
  // Summed in double, because a large float total would swallow small coverages.
  double sum = 0.0;
  for (float v : values_) sum += v;
  return static_cast<float>(sum);
}

// A mask of another size is ignored without telling the caller. Two half-covered pixels stay at
// 0.5 here, they do not add up to 1.
void CoverageMask::Add(const CoverageMask& other) {
  if (other.width_ != width_ || other.height_ != height_ || other.Empty()) return;
  for (int y = other.min_.y; y < other.max_.y; ++y) {
    for (int x = other.min_.x; x < other.max_.x; ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      values_[i] = std::max(values_[i], other.values_[i]);
    }
  }
  Grow(other.min_, other.max_);
}

// Splits the offset into whole pixels and a remainder from 0 to 1, then weighs four neighbours by
// it. An offset of 2.25 along x gives pixel x 0.75 of source x - 2 and 0.25 of x - 3. Using floor
// keeps the remainder positive, so -0.25 is -1 plus 0.75. What moves off the image is lost.
CoverageMask CoverageMask::Shifted(glm::vec2 offset) const {
  CoverageMask out(width_, height_);
  if (Empty()) return out;
  const glm::ivec2 whole(static_cast<int>(std::floor(offset.x)), static_cast<int>(std::floor(offset.y)));
  const glm::vec2 f = offset - glm::vec2(whole);
  // One more column and row, as the remainder spreads the last source pixel into the next one.
  const glm::ivec2 min = min_ + whole, max = max_ + whole + glm::ivec2(1);
  for (int y = std::max(min.y, 0); y < std::min(max.y, height_); ++y) {
    for (int x = std::max(min.x, 0); x < std::min(max.x, width_); ++x) {
      // The source point (x - offset) falls between four source pixels.
      const int sx = x - whole.x, sy = y - whole.y;
      const float v = At(sx, sy) * (1.0f - f.x) * (1.0f - f.y) + At(sx - 1, sy) * f.x * (1.0f - f.y) +
                      At(sx, sy - 1) * (1.0f - f.x) * f.y + At(sx - 1, sy - 1) * f.x * f.y;
      out.values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = v;
    }
  }
  out.Grow(min, max);
  return out;
}

void CoverageMask::Blur(float sigma) {
  if (Empty() || sigma <= 0.0f) return;
  // Three box passes whose widths sum to the Gaussian's variance.
  constexpr int kPasses = 3;
  // The one width that would match the variance in all passes. A box needs an odd width to stay
  // centred, so the odd widths around it are mixed, m of the smaller. For sigma 2, ideal is 4.12,
  // lower 3 and m 2 (rounded from 1.5), giving widths 3, 3, 5 and radii 1, 1, 2.
  const float ideal = std::sqrt(12.0f * sigma * sigma / kPasses + 1.0f);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const float mIdeal = (12.0f * sigma * sigma - kPasses * lower * lower - 4.0f * kPasses * lower - 3.0f * kPasses) /
                       (-4.0f * lower - 4.0f);
  const int m = static_cast<int>(std::round(mIdeal));
  int radii[kPasses];
  int total = 0;
  for (int i = 0; i < kPasses; ++i) {
    radii[i] = ((i < m ? lower : lower + 2) - 1) / 2;
    total += radii[i];
  }
  // A small sigma, such as 0.5, rounds to three boxes one pixel wide, which would change nothing.
  if (total == 0) return;
  // Values spread by the radius of each pass, total pixels in all. The box must grow before w and
  // h are taken, or the soft rim would be cut off.
  Grow(min_ - glm::ivec2(total), max_ + glm::ivec2(total));

  std::vector<float> line, blurred;
  // Averages with a sliding sum, so the cost per pixel does not depend on the radius. Positions
  // beyond the ends count as 0 while the divisor stays the full width, so coverage fades there.
  auto boxPass = [&](int count, int length, auto get, auto put, int radius) {
    line.resize(static_cast<std::size_t>(length));
    blurred.resize(static_cast<std::size_t>(length));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int k = 0; k < count; ++k) {
      for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = get(k, i);
      float sum = 0.0f;
      for (int i = 0; i <= std::min(radius, length - 1); ++i) sum += line[static_cast<std::size_t>(i)];
      for (int i = 0; i < length; ++i) {
        blurred[static_cast<std::size_t>(i)] = sum * scale;
        // Moves the window on by one: with radius 1 at i = 4, cell 6 enters and cell 3 leaves.
        const int enter = i + radius + 1, leave = i - radius;
        if (enter < length) sum += line[static_cast<std::size_t>(enter)];
        if (leave >= 0) sum -= line[static_cast<std::size_t>(leave)];
      }
      for (int i = 0; i < length; ++i) put(k, i, blurred[static_cast<std::size_t>(i)]);
    }
  };
  const int w = max_.x - min_.x, h = max_.y - min_.y;
  auto index = [&](int x, int y) {
    return static_cast<std::size_t>(y + min_.y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x + min_.x);
  };
  for (int radius : radii) {
    if (radius == 0) continue;
    // A square average splits into a pass along the rows and one down the columns; the second must
    // read the results of the first.
    boxPass(
        h, w, [&](int row, int i) { return values_[index(i, row)]; },
        [&](int row, int i, float v) { values_[index(i, row)] = v; }, radius);
    boxPass(
        w, h, [&](int column, int i) { return values_[index(column, i)]; },
        [&](int column, int i, float v) { values_[index(column, i)] = v; }, radius);
  }
}

CoverageMask CoverageMask::Fill(const std::vector<Polyline>& contours, int width, int height, FillRule rule) {
  CoverageMask mask(width, height);
  Box box;
  for (const Polyline& contour : contours) {
    for (glm::vec2 p : contour.points) box.Add(p);
  }
  if (width <= 0 || height <= 0 || box.min.x > box.max.x) return mask;
  const int rowMin = std::max(0, static_cast<int>(std::floor(box.min.y)));
  const int rowMax = std::min(height, static_cast<int>(std::ceil(box.max.y)));
  const int columnMin = std::clamp(static_cast<int>(std::floor(box.min.x)), 0, width);
  // One column beyond the shape, because an edge passes part of its share on to the cell at its
  // right.
  const int columnMax = std::clamp(static_cast<int>(std::ceil(box.max.x)) + 1, 0, width);
  if (rowMin >= rowMax || columnMin >= columnMax) return mask;

  // Two spare cells per row: an edge clamped to x = width writes cells width and width + 1, which
  // would otherwise land in the next row or past the buffer.
  const int stride = width + 2;
  std::vector<float> acc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0.0f);
  for (const Polyline& contour : contours) {
    const std::size_t n = contour.points.size();
    if (n < 2) continue;
    for (std::size_t i = 0; i < n; ++i) {  // every contour is closed for filling
      AccumulateEdge(acc, stride, width, height, contour.points[i], contour.points[(i + 1) % n]);
    }
  }
  for (int y = rowMin; y < rowMax; ++y) {
    const float* line = &acc[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride)];
    // Starting from 0 at columnMin is right, since no edge writes to a cell left of it.
    float winding = 0.0f;
    for (int x = columnMin; x < columnMax; ++x) {
      winding += line[x];
      mask.values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          Folded(winding, rule);
    }
  }
  mask.Grow({columnMin, rowMin}, {columnMax, rowMax});
  return mask;
}

CoverageMask CoverageMask::Stroke(const std::vector<Polyline>& contours, int width, int height, float lineWidth,
                                  LineCap cap) {
  CoverageMask mask(width, height);
  const float half = lineWidth * 0.5f;
  if (width <= 0 || height <= 0 || half <= 0.0f) return mask;
  auto paint = [&](glm::vec2 a, glm::vec2 b, bool buttStart, bool buttEnd) {
    // Coverage reaches half + 0.5 from the segment, so a margin of half + 1 holds all of it.
    const glm::vec2 low = glm::min(a, b) - glm::vec2(half + 1.0f), high = glm::max(a, b) + glm::vec2(half + 1.0f);
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x))),
              x1 = std::min(width, static_cast<int>(std::ceil(high.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y))),
              y1 = std::min(height, static_cast<int>(std::ceil(high.y)));
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const glm::vec2 center(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Softens the outline over one pixel: a centre 0.5 inside gets 1, one on the outline 0.5,
        // one 0.5 outside 0.
        const float coverage = std::clamp(0.5f - SegmentDistance(center, a, b, half, buttStart, buttEnd), 0.0f, 1.0f);
        float& value =
            mask.values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        // Neighbouring segments overlap at their joint; a sum would show there as a heavier spot.
        value = std::max(value, coverage);
      }
    }
    mask.Grow({x0, y0}, {x1, y1});
  };
  for (const Polyline& contour : contours) {
    const std::size_t n = contour.points.size();
    if (n == 0) continue;
    // A lone point gives a butt cap no direction to cut along, so it shows as a dot with round
    // caps and not at all with butt ones.
    if (n == 1) {
      if (cap == LineCap::Round) paint(contour.points[0], contour.points[0], false, false);
      continue;
    }
    // Square cuts belong to the two outer ends of an open contour; the inner ends stay round and
    // so fill the joints. A closed contour has one segment more, from the last point back to the
    // first.
    const bool butt = cap == LineCap::Butt && !contour.closed;
    const std::size_t segments = contour.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      paint(contour.points[i], contour.points[(i + 1) % n], butt && i == 0, butt && i + 1 == segments);
    }
  }
  return mask;
}

}  // namespace engine
