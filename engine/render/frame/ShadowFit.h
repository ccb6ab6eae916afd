#pragma once
// Where a sun's shadow map lies for one camera view, as plain numbers: an orthographic box seen
// along the sun's rays that covers the part of the view within the shadow distance (what
// receives shadows) and reaches towards the sun far enough to hold whatever can cast a shadow
// into it. Nothing further down the camera's frustum takes any of the map's texels, so the
// map's resolution goes where the player looks.
#include <glm/glm.hpp>

#include "engine/render/camera/CameraView.h"

namespace engine {

struct ShadowFit {
  glm::mat4 viewProjection{1.0f};  // world to the map's clip volume (-1..1 on every axis)
  Frustum casters;                 // the boxes that may cast into the covered part of the view
  float texelMetres = 0.0f;        // the size of one texel of the map on the ground
};

// `aspect`: of the view; `toSun`: unit direction towards the sun; `distance`: how far from
// the camera shadows reach; `mapSize`: texels per side of the map; `casterReach`: how far
// towards the sun casters are looked for, beyond the covered slice of the view. The box moves
// in whole texels, so a still scene's shadow edges stay put as the camera turns and moves.
ShadowFit FitShadow(const CameraView& camera, float aspect, glm::vec3 toSun, float distance, int mapSize,
                    float casterReach = 120.0f);

}  // namespace engine
