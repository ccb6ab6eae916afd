#pragma once
// A CPU vector painter: anti-aliased fills and strokes of paths into an RGBA picture, with
// solid or gradient paints, a transform stack, soft shadows and cut-outs. Meant for pictures
// made in code (icons, badges, UI decorations) at sizes from a few dozen to a few hundred
// pixels. The picture is kept premultiplied in floats while painting; ToImage gives the
// straight-alpha 8-bit picture the renderer uploads.
//
// Image space: pixel (x, y) spans [x, x+1] x [y, y+1], row 0 at the top, y down.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image/Affine2.h"
#include "engine/render/image/CoverageMask.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/VectorPaint.h"
#include "engine/render/image/VectorPath.h"

namespace engine {

enum class BlendMode {
  Over,    // paint over what is there
  Behind,  // paint under what is there (only shows where it is not yet opaque)
  Erase,   // cut away what is there, as much as the paint is opaque
};

struct StrokeStyle {
  float width = 1.0f;  // in the drawing's own units (scaled by the transform)
  LineCap cap = LineCap::Round;
};

class VectorCanvas {
 public:
  VectorCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // --- state ------------------------------------------------------------------------------
  // The transform from the drawing's units to pixels, applied to everything drawn next.
  const Affine2& Transform() const { return state_.transform; }
  void SetTransform(const Affine2& transform) { state_.transform = transform; }
  // These apply inside the current transform (as a 2D canvas does).
  void Translate(glm::vec2 by) { state_.transform = state_.transform * Affine2::Translate(by); }
  void Scale(glm::vec2 by) { state_.transform = state_.transform * Affine2::Scale(by); }
  void Scale(float by) { Scale(glm::vec2(by)); }
  void Rotate(float radians) { state_.transform = state_.transform * Affine2::Rotate(radians); }
  void SetBlend(BlendMode blend) { state_.blend = blend; }
  // Multiplies every paint's opacity.
  void SetOpacity(float opacity) { state_.opacity = opacity; }
  void Save() { stack_.push_back(state_); }
  void Restore();

  // --- drawing ----------------------------------------------------------------------------
  void Clear(glm::vec4 color = glm::vec4(0.0f));
  void Fill(const VectorPath& path, const VectorPaint& paint, FillRule rule = FillRule::NonZero);
  void Stroke(const VectorPath& path, const VectorPaint& paint, const StrokeStyle& style);
  // A soft shadow of a filled shape: offset (drawing units), blurred by `blur` (drawing units,
  // the Gaussian's standard deviation), painted with the current blend mode.
  void FillShadow(const VectorPath& path, glm::vec2 offset, float blur, glm::vec4 color,
                  FillRule rule = FillRule::NonZero);
  // A soft shadow of everything painted so far, laid under it (offset and blur in drawing
  // units, as for FillShadow).
  void DropShadow(glm::vec2 offset, float blur, glm::vec4 color);
  // Paints a coverage mask (pixels) with a paint and the current blend mode.
  void PaintMask(const CoverageMask& mask, const VectorPaint& paint);

  // Coverage of a path under the current transform, for masks of one's own.
  CoverageMask FillCoverage(const VectorPath& path, FillRule rule = FillRule::NonZero) const;
  CoverageMask StrokeCoverage(const VectorPath& path, const StrokeStyle& style) const;
  // The opacity of every pixel painted so far.
  CoverageMask AlphaCoverage() const;

  // --- results ----------------------------------------------------------------------------
  // Straight-alpha colour of a pixel (0..1).
  glm::vec4 PixelAt(int x, int y) const;
  // The 8-bit picture. Fully transparent pixels take the colour of nearby painted ones, so
  // filtering and mipmaps do not darken the edges.
  ImageRgba ToImage() const;

 private:
  struct State {
    Affine2 transform;
    BlendMode blend = BlendMode::Over;
    float opacity = 1.0f;
  };

  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // premultiplied
  State state_;
  std::vector<State> stack_;
};

}  // namespace engine
