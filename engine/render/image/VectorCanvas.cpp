/*
 * Paints vector paths into a float picture whose colours are stored multiplied by alpha. A path is
 * flattened through the current transform into pixel positions, becomes a coverage mask, and
 * PaintMask lays the paint through that mask with the current opacity and blend mode. Shadows take
 * the same way, with the mask moved and blurred first. ToImage finally divides the alpha out again
 * and gives bytes.
 */
#include "engine/render/image/VectorCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Curves are cut into lines in pixels, this close to the true curve (a shape loses about
// two thirds of this times its perimeter of area).
constexpr float kFlatness = 0.05f;

}  // namespace

VectorCanvas::VectorCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), glm::vec4(0.0f)) {}

void VectorCanvas::Restore() {
  // A Restore without a saved state is ignored and keeps the current one.
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
}

// Replaces all pixels, whatever the current opacity or blend mode. Red at alpha 0.5 is stored as
// (0.5, 0, 0, 0.5).
void VectorCanvas::Clear(glm::vec4 color) {
  color = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
  std::fill(pixels_.begin(), pixels_.end(), glm::vec4(glm::vec3(color) * color.a, color.a));
}

CoverageMask VectorCanvas::FillCoverage(const VectorPath& path, FillRule rule) const {
  return CoverageMask::Fill(path.Flatten(state_.transform, kFlatness), width_, height_, rule);
}

CoverageMask VectorCanvas::StrokeCoverage(const VectorPath& path, const StrokeStyle& style) const {
  // The points come out in pixels, so the width must be scaled to pixels as well.
  return CoverageMask::Stroke(path.Flatten(state_.transform, kFlatness), width_, height_,
                              style.width * state_.transform.LengthScale(), style.cap);
}

CoverageMask VectorCanvas::AlphaCoverage() const {
  CoverageMask mask(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float a =
          pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)].a;
      // Skips clear pixels, which the new mask already holds as 0, and so keeps its box down to
      // what is painted.
      if (a > 0.0f) mask.Set(x, y, a);
    }
  }
  return mask;
}

void VectorCanvas::Fill(const VectorPath& path, const VectorPaint& paint, FillRule rule) {
  PaintMask(FillCoverage(path, rule), paint);
}

void VectorCanvas::Stroke(const VectorPath& path, const VectorPaint& paint, const StrokeStyle& style) {
  PaintMask(StrokeCoverage(path, style), paint);
}

void VectorCanvas::FillShadow(const VectorPath& path, glm::vec2 offset, float blur, glm::vec4 color, FillRule rule) {
  const float scale = state_.transform.LengthScale();
  // The offset goes through the transform as the path does, so a shadow turns and scales with the
  // drawing.
  CoverageMask mask = FillCoverage(path, rule).Shifted(state_.transform.ApplyVector(offset));
  mask.Blur(blur * scale);
  PaintMask(mask, VectorPaint(color));
}

void VectorCanvas::DropShadow(glm::vec2 offset, float blur, glm::vec4 color) {
  CoverageMask mask = AlphaCoverage().Shifted(state_.transform.ApplyVector(offset));
  mask.Blur(blur * state_.transform.LengthScale());
  const BlendMode blend = state_.blend;
  // The shadow is made from what is already on the canvas, so it has to go beneath it. The
  // caller's blend mode is put back afterwards.
  state_.blend = BlendMode::Behind;
  PaintMask(mask, VectorPaint(color));
  state_.blend = blend;
}

void VectorCanvas::PaintMask(const CoverageMask& mask, const VectorPaint& paint) {
  // The mask is indexed with canvas positions, so one of another size is not painted.
  if (mask.Empty() || mask.Width() != width_ || mask.Height() != height_) return;
  const bool solid = paint.GetKind() == VectorPaint::Kind::Solid;
  // Paint that varies from place to place is looked up in drawing coordinates, so pixel centres
  // are carried back through the transform.
  const Affine2 toDrawing = state_.transform.Inverse();
  const float opacity = std::clamp(state_.opacity, 0.0f, 1.0f);
  const glm::ivec2 min = mask.BoundsMin(), max = mask.BoundsMax();
  for (int y = min.y; y < max.y; ++y) {
    for (int x = min.x; x < max.x; ++x) {
      const float coverage = mask.At(x, y) * opacity;
      if (coverage <= 0.0f) continue;
      // Multiplying all four channels by the coverage fades the paint without shifting its hue,
      // because the colour already contains its alpha.
      const glm::vec4 source = (solid ? paint.PremultipliedSolid()
                                      : paint.PremultipliedAt(toDrawing.Apply(
                                            glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)))) *
                               coverage;
      glm::vec4& target =
          pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      // With source and target alpha both 0.5, Over and Behind each give alpha 0.75 but favour a
      // different colour, and Erase leaves 0.25. Erase uses the paint's alpha and ignores its
      // colour.
      switch (state_.blend) {
        case BlendMode::Over: target = source + target * (1.0f - source.a); break;
        case BlendMode::Behind: target = target + source * (1.0f - target.a); break;
        case BlendMode::Erase: target = target * (1.0f - source.a); break;
      }
    }
  }
}

glm::vec4 VectorCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  const glm::vec4 p =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  // A clear pixel has no colour to recover, and the division below would be by zero.
  if (p.a <= 0.0f) return glm::vec4(0.0f);
  return glm::vec4(glm::vec3(p) / p.a, p.a);
}

// Clear pixels get a colour too, with alpha 0. Texture filtering mixes neighbouring texels, and
// black ones would draw a dark rim round the shape.
ImageRgba VectorCanvas::ToImage() const {
  ImageRgba image(width_, height_);
  const std::size_t count = pixels_.size();
  std::vector<glm::vec3> colors(count, glm::vec3(0.0f));
  std::vector<std::uint8_t> known(count, 0);
  glm::dvec3 total(0.0);
  double weight = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec4 p = pixels_[i];
    if (p.a <= 0.0f) continue;
    colors[i] = glm::clamp(glm::vec3(p) / p.a, glm::vec3(0.0f), glm::vec3(1.0f));
    known[i] = 1;
    // Weighted by alpha, so a faint edge pixel counts little towards the mean colour.
    total += glm::dvec3(colors[i]) * static_cast<double>(p.a);
    weight += p.a;
  }
  // Spread the edge colours a few pixels outwards, ring by ring, then give what is left the
  // mean colour.
  constexpr int kBleedSteps = 4;
  auto forNeighbours = [&](std::size_t i, auto&& visit) {
    const int x = static_cast<int>(i % static_cast<std::size_t>(width_)),
              y = static_cast<int>(i / static_cast<std::size_t>(width_));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        visit(static_cast<std::size_t>(ny) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(nx));
      }
    }
  };
  std::vector<std::size_t> ring;
  std::vector<std::uint8_t> queued(count, 0);
  // The first ring: clear pixels with a painted one among their eight neighbours.
  for (std::size_t i = 0; i < count; ++i) {
    if (known[i] != 0) continue;
    bool touches = false;
    forNeighbours(i, [&](std::size_t j) { touches = touches || known[j] != 0; });
    if (touches) {
      ring.push_back(i);
      queued[i] = 1;
    }
  }
  for (int step = 0; step < kBleedSteps && !ring.empty(); ++step) {
    for (std::size_t i : ring) {
      glm::vec3 sum(0.0f);
      int found = 0;
      forNeighbours(i, [&](std::size_t j) {
        // Pixels of the same ring are not known yet, so the result does not depend on the order
        // they are visited in.
        if (known[j] == 0) return;
        sum += colors[j];
        ++found;
      });
      if (found > 0) colors[i] = sum / static_cast<float>(found);
    }
    std::vector<std::size_t> next;
    // Marked after the whole ring has its colours and before the next is gathered, so that the
    // following step can draw on them.
    for (std::size_t i : ring) known[i] = 1;
    for (std::size_t i : ring) {
      forNeighbours(i, [&](std::size_t j) {
        if (known[j] != 0 || queued[j] != 0) return;
        // A pixel can border several ring pixels; the mark keeps it from entering the next ring
        // twice.
        queued[j] = 1;
        next.push_back(j);
      });
    }
    ring.swap(next);
  }
  // A canvas with nothing painted has no weight and falls back to black.
  const glm::vec3 mean = weight > 0.0 ? glm::vec3(total / weight) : glm::vec3(0.0f);
  // Adding 0.5 before the cut rounds to the nearest byte: 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (std::size_t i = 0; i < count; ++i) {
    // Pixels still unknown after the last step lie further out than the rings reached.
    const glm::vec3 c = known[i] != 0 ? colors[i] : mean;
    image.pixels[i * 4 + 0] = byte(c.r);
    image.pixels[i * 4 + 1] = byte(c.g);
    image.pixels[i * 4 + 2] = byte(c.b);
    image.pixels[i * 4 + 3] = byte(pixels_[i].a);
  }
  return image;
}

}  // namespace engine
