/*
 * Derives from a camera, the environment and a surface size the values one view is drawn with.
 */
#include "engine/render/frame/ViewSetup.h"

#include <algorithm>

namespace engine {

ViewSetup SetUpView(const CameraView& camera, const Environment& environment, glm::ivec2 surface) {
  ViewSetup view;
  view.viewport = ViewportPixels(camera.viewport, surface);
  const float aspect = static_cast<float>(view.viewport.z) / static_cast<float>(view.viewport.w);
  view.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  view.frustum = Frustum::FromMatrix(view.viewProjection);
  view.background = camera.drawSky ? glm::vec4(environment.skyHorizon, 1.0f) : camera.clearColor;
  view.drawSky = camera.drawSky && camera.orthographicSize <= 0.0f;
  view.toSun = -glm::normalize(environment.sunDirection);
  view.cameraForward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // Kept above zero because the fog terms divide by it.
  const float fogSpan = std::max(environment.fogEnd - environment.fogStart, 1e-3f);
  // Scale and offset of a linear ramp: with fog from 100 to 300, distance 200 gives 200 * 0.005 -
  // 0.5 = 0.5.
  view.fog = glm::vec2(1.0f / fogSpan, -environment.fogStart / fogSpan);
  view.plainBeyond = environment.fogStart + kPlainFogShare * fogSpan;
  return view;
}

}  // namespace engine
