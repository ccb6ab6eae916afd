#pragma once
// The game's graphics presets: what each of low, medium and high draws (shadows, anti-aliasing,
// sharpening, how far ground lights reach), and auto, which picks among them by the frame time.
// The player's choice is kept in the store under kGraphicsKey; a stored text the game does not
// know counts as auto.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/frame/RenderQuality.h"

namespace engine {
class World;
}

namespace game {

enum class GraphicsPreset { Low, Medium, High, Auto };

inline constexpr const char* kGraphicsKey = "Graphics";

// "low", "medium", "high" or "auto".
std::string_view PresetName(GraphicsPreset preset);
// A failure naming the text when it is none of the names.
engine::Result<GraphicsPreset> ParsePreset(std::string_view text);

// What the fixed presets draw, cheapest first (low, medium, high).
std::vector<engine::RenderQuality> PresetQualities();

GraphicsPreset StoredPreset(const engine::World& world);
// Keeps the preset in the store and has the world's renderer (if it has one) draw with it.
void UsePreset(engine::World& world, GraphicsPreset preset);
// Has the world's renderer draw with the stored preset (adding its render system when it has
// none yet, so a window opened afterwards starts with it).
void UseStoredPreset(engine::World& world);

}  // namespace game
