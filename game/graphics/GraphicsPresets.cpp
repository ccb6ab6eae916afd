/*
 * Keeps the player's graphics choice in the world's store and turns it into render settings.
 * UsePreset writes the choice's name and then applies it, while UseStoredPreset reads the name
 * back and applies that. Both end in Apply, which hands the render system the whole list from
 * PresetQualities with either a fixed index into it or none. The enum's values serve as indices
 * into the names and the qualities, so the three orders must agree.
 */
#include "game/graphics/GraphicsPresets.h"

#include <array>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/scene/RenderSystem.h"

namespace game {
namespace {

// In the order of GraphicsPreset, since PresetName indexes it and ParsePreset casts the index
// back: "high" is found at 2 and becomes High.
constexpr std::array<std::string_view, 4> kNames{"low", "medium", "high", "auto"};

void Apply(engine::RenderSystem& render, GraphicsPreset preset) {
  if (preset == GraphicsPreset::Auto) {
    // Auto starts in the middle and moves by what the frames cost.
    render.quality.Set(PresetQualities(), std::nullopt, static_cast<std::size_t>(GraphicsPreset::Medium));
  } else {
    render.quality.Set(PresetQualities(), static_cast<std::size_t>(preset));
  }
}

}  // namespace

std::string_view PresetName(GraphicsPreset preset) { return kNames[static_cast<std::size_t>(preset)]; }

engine::Result<GraphicsPreset> ParsePreset(std::string_view text) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (text == kNames[i]) return static_cast<GraphicsPreset>(i);
  }
  return engine::Fail("unknown graphics quality \"" + std::string(text) + "\" (expected low, medium, high or auto)");
}

std::vector<engine::RenderQuality> PresetQualities() {
  engine::RenderQuality low;
  low.shadowMapSize = 0;
  low.blobShadows = true;
  low.shadowDistance = 50.0f;
  low.multisamples = 0;
  low.edgeFilter = true;
  low.sharpen = 0.4f;
  low.groundLightDistance = 70.0f;

  // Each step copies the one below, so a field not set here is inherited: medium keeps low's
  // blobShadows and edgeFilter.
  engine::RenderQuality medium = low;
  medium.shadowMapSize = 1024;
  medium.shadowDistance = 60.0f;
  medium.sharpen = 0.5f;
  medium.groundLightDistance = 110.0f;

  engine::RenderQuality high = medium;
  high.shadowMapSize = 2048;
  high.shadowDistance = 90.0f;
  // Multisampled where the driver gives it (on a software rasterizer it costs far more than
  // the edge filter of the presets below).
  high.multisamples = 4;
  high.groundLightDistance = 160.0f;
  return {low, medium, high};
}

GraphicsPreset StoredPreset(const engine::World& world) {
  const engine::Result<GraphicsPreset> stored = ParsePreset(world.Store().GetString(kGraphicsKey, "auto"));
  return stored ? *stored : GraphicsPreset::Auto;
}

void UsePreset(engine::World& world, GraphicsPreset preset) {
  // Stored before the renderer is looked up, so the choice is kept even in a world without one.
  world.Store().SetString(kGraphicsKey, std::string(PresetName(preset)));
  if (auto* render = world.FindSystem<engine::RenderSystem>()) Apply(*render, preset);
}

void UseStoredPreset(engine::World& world) {
  engine::RenderSystem* render = world.FindSystem<engine::RenderSystem>();
  if (!render) render = &world.AddSystem(std::make_unique<engine::RenderSystem>());
  Apply(*render, StoredPreset(world));
}

}  // namespace game
