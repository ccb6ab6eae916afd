#pragma once
// Everything a camera view needs worked out before it is drawn, as plain numbers: where on the
// surface it goes, its matrices and frustum, what it is cleared to, and the per-view values of
// the lighting and fog the mesh shaders read.
#include <glm/glm.hpp>

#include "engine/render/camera/CameraView.h"
#include "engine/render/scene/Environment.h"

namespace engine {

// How far into the fog (its share from start to end) textures give way to their average colour.
inline constexpr float kPlainFogShare = 0.4f;

struct ViewSetup {
  glm::ivec4 viewport{0};  // pixels on the surface: x, y, width, height
  glm::mat4 viewProjection{1.0f};
  Frustum frustum;
  // With a sky the view starts as the horizon's colour; the dome then covers only the part of
  // the sky whose colour differs from it.
  glm::vec4 background{0.0f};
  bool drawSky = false;  // an orthographic view has no horizon to speak of: it keeps its clear colour
  glm::vec3 toSun{0.0f, 1.0f, 0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  // Textured geometry wholly further than this is drawn plain, in its texture's average colour:
  // there the texture is a blur under the fog, and the plain program costs far less per pixel.
  float plainBeyond = 0.0f;
  glm::vec2 fog{0.0f};  // fog amount = planar depth * x + y (0 at the fog's start, 1 at its end)
};

// `surface` is the size in pixels of what the view draws into (the window or its target).
ViewSetup SetUpView(const CameraView& camera, const Environment& environment, glm::ivec2 surface);

}  // namespace engine
