#pragma once
// The knobs of how well the 3D views are drawn, as the renderer takes them; which values make
// up a preset is the game's choice.
namespace engine {

struct RenderQuality {
  // Sun shadows from a shadow map of this many texels per side (0: none), reaching this far
  // from the camera.
  int shadowMapSize = 0;
  float shadowDistance = 60.0f;
  // Without a shadow map: a soft dark blob on the ground under each small thing standing on it
  // (cars, people, props).
  bool blobShadows = true;
  // Anti-aliasing: multisampled views with this many samples where the driver gives them
  // (0 or 1: none), otherwise an edge-smoothing filter over the finished view.
  int multisamples = 0;
  bool edgeFilter = true;
  // How strongly a view drawn at a lower scale is sharpened as it is scaled up (0: not at all).
  float sharpen = 0.5f;
  // Ground lights (lamp pools, headlights) are drawn within this many metres of the camera.
  float groundLightDistance = 120.0f;
};

}  // namespace engine
