#pragma once
// A camera on an object: it looks along the object's forward (+z) with its up (+y). Cameras
// draw in order of depth; those that draw into a named texture (a minimap, say) draw first,
// so UI images can show that texture in the same frame.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/camera/CameraView.h"

namespace engine {

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other)
      : Component(other),
        fieldOfView(other.fieldOfView),
        nearClip(other.nearClip),
        farClip(other.farClip),
        orthographicSize(other.orthographicSize),
        viewport(other.viewport),
        depth(other.depth),
        targetTexture(other.targetTexture),
        targetSize(other.targetSize),
        drawSky(other.drawSky),
        backgroundColor(other.backgroundColor),
        renderInterval(other.renderInterval) {}

  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float orthographicSize = 0.0f;  // > 0: orthographic
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  int depth = 0;
  std::string targetTexture;  // empty: the window; otherwise a sprite name UI images can show
  glm::ivec2 targetSize{512, 512};
  bool drawSky = true;
  glm::vec4 backgroundColor{0.2f, 0.22f, 0.25f, 1.0f};
  // A camera that draws into a texture may redraw it only every so many frames (a minimap
  // does not need every frame); the window's cameras draw every frame.
  int renderInterval = 1;

  // The view from the object's current world pose.
  CameraView View() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
