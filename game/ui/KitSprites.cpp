/*
 * Paints the kit's decorations with vector shapes and gradients and makes them known to a world by
 * name. RegisterKit stores only the painting functions, each of which takes no input and returns a
 * finished image. The pictures hold white, grey or black with varying alpha, so the tint of an
 * image decides the final colour.
 */
#include "game/ui/KitSprites.h"

#include <cmath>
#include <numbers>

#include "engine/render/image/SpriteRecipes.h"
#include "engine/render/image/VectorCanvas.h"
#include "game/ui/Icons.h"

namespace kit {
namespace {

using engine::GradientStop;
using engine::ImageRgba;
using engine::VectorCanvas;
using engine::VectorPaint;
using engine::VectorPath;

glm::vec4 Gray(float value, float alpha = 1.0f) { return glm::vec4(glm::vec3(value), alpha); }

// Four pixels of width are enough, as the colour changes only from top to bottom.
ImageRgba VerticalProfile(std::vector<GradientStop> stops) {
  VectorCanvas canvas(4, 128);
  canvas.Fill(VectorPath::Rect({0, 0}, {4, 128}), VectorPaint::Linear({0, 0}, {0, 128}, std::move(stops)));
  return canvas.ToImage();
}

ImageRgba Gloss() {
  return VerticalProfile(
      {{0.0f, Gray(1.0f)}, {0.07f, Gray(1.0f)}, {0.10f, Gray(0.95f)}, {0.55f, Gray(0.91f)}, {1.0f, Gray(0.80f)}});
}

ImageRgba Shade() { return VerticalProfile({{0.0f, Gray(1.0f)}, {0.35f, Gray(0.9f)}, {1.0f, Gray(0.62f)}}); }

// The gradient's radius of 92 just passes the corners, about 90.5 from the middle, so they come
// out darkest while the middle of each side stays lighter.
ImageRgba Vignette() {
  VectorCanvas canvas(128, 128);
  canvas.Fill(VectorPath::Rect({0, 0}, {128, 128}),
              VectorPaint::Radial({64, 64}, 92,
                                  {{0.0f, Gray(0.0f, 0.0f)}, {0.55f, Gray(0.0f, 0.15f)}, {1.0f, Gray(0.0f, 0.7f)}}));
  return canvas.ToImage();
}

ImageRgba Glow() {
  VectorCanvas canvas(128, 128);
  canvas.Fill(VectorPath::Circle({64, 64}, 64),
              VectorPaint::Radial({64, 64}, 64,
                                  {{0.0f, Gray(1.0f, 0.9f)}, {0.35f, Gray(1.0f, 0.45f)}, {1.0f, Gray(1.0f, 0.0f)}}));
  return canvas.ToImage();
}

ImageRgba Rays() {
  constexpr int kRays = 14;
  VectorCanvas canvas(256, 256);
  const VectorPaint fade = VectorPaint::Radial(
      {128, 128}, 128, {{0.0f, Gray(1.0f, 0.5f)}, {0.4f, Gray(1.0f, 0.3f)}, {1.0f, Gray(1.0f, 0.0f)}});
  for (int i = 0; i < kRays; ++i) {
    // Rays start every 1/14 of a turn and cover half of that, so rays and gaps are equally wide,
    // about 12.9 degrees.
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRays;
    canvas.Fill(VectorPath::Pie({128, 128}, 128, a, a + std::numbers::pi_v<float> / kRays), fade);
  }
  return canvas.ToImage();
}

}  // namespace

void RegisterKit(engine::World& world) {
  RegisterIcons(world);
  engine::SpriteRecipes& recipes = engine::SpriteRecipes::Of(world);
  const std::pair<const char*, ImageRgba (*)()> decorations[] = {
      {sprite::kGloss, Gloss}, {sprite::kShade, Shade}, {sprite::kVignette, Vignette},
      {sprite::kGlow, Glow},   {sprite::kRays, Rays},
  };
  for (const auto& [name, paint] : decorations) {
    // A recipe already stored under a name is kept, so registering again replaces none of these.
    if (!recipes.Has(name)) recipes.Add(name, paint);
  }
}

}  // namespace kit
