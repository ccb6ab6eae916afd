#pragma once
// Paints the UI model into the 2D layer: canvases by sorting order, each one's elements parents
// first (the order hit testing assumes), open dropdown lists over everything. Colours take the
// canvas groups' alpha and, on a button's own image, the button's tint; texts and corner radii
// follow the canvas scale and every scale on the way, so pop-in animations show. The
// dispatcher's shown keyboard focus gets a rim in its selection colour.
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/draw2d/Draw2D.h"

namespace engine {

class GlyphAtlas;
class World;

struct SpriteTexture {
  TextureId texture = 0;  // 0: not known; the image is drawn in its plain colour
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};
using SpriteLookup = std::function<SpriteTexture(std::string_view name)>;

// `screen` is the window in pixels.
void PaintUi(const World& world, glm::vec2 screen, Draw2D& out, GlyphAtlas& atlas, const SpriteLookup& sprites);

}  // namespace engine
