#pragma once
// The kit's decoration pictures, painted on demand like the icons: shading that is tinted by
// the image colour and stretched over any size (so it only varies from top to bottom, or from
// the middle out).
namespace engine {
class World;
}

namespace kit {

namespace sprite {
inline constexpr const char* kGloss = "kit/gloss";        // button faces: a bright top edge, darker below
inline constexpr const char* kShade = "kit/shade";        // panels: full at the top, darker below
inline constexpr const char* kVignette = "kit/vignette";  // a clear middle, dark edges
inline constexpr const char* kGlow = "kit/glow";          // a soft round light
inline constexpr const char* kRays = "kit/rays";          // a burst of rays behind a reward
}  // namespace sprite

// Stores the recipes of the icons and of the decorations in the world; paints nothing yet.
void RegisterKit(engine::World& world);

}  // namespace kit
