#pragma once
// The renderer's shader programs, each linked once with its uniform locations looked up once
// and kept; the uniforms that never change (texture unit, glyph edge) are set at creation.
#include <epoxy/gl.h>

#include "engine/core/Result.h"
#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

// Compiles and links a vertex and a fragment source; `defines` go between the version line and
// the body of a source that has none of its own.
Result<Program> LinkProgram(const char* vertex, const char* fragment, const char* defines = nullptr);

// Lit, fogged, instanced meshes; `textured` multiplies in a texture, `shadowed` reads the
// sun's shadow map (texture unit 1).
struct MeshProgram {
  Program program;
  GLint viewProjection = -1, toSun = -1, sunColor = -1, ambientSky = -1, ambientGround = -1;
  GLint fogColor = -1, fog = -1, cameraPosition = -1, cameraForward = -1;
  GLint occlusion = -1, emissionStrength = -1, glowColor = -1, shadowMatrix = -1, shadowOffset = -1;
  static Result<MeshProgram> Create(bool textured, bool shadowed);
};

// Depth only, for the shadow map.
struct DepthProgram {
  Program program;
  GLint viewProjection = -1;
  static Result<DepthProgram> Create();
};

// Ground lights (`blob` false, added) or blob shadows (multiplied).
struct DecalProgram {
  Program program;
  GLint viewProjection = -1, cameraPosition = -1, cameraForward = -1, fog = -1;
  static Result<DecalProgram> Create(bool blob);
};

// The sky dome and the sun's disc.
struct SkyProgram {
  Program program;
  GLint viewProjection = -1, zenith = -1, horizon = -1, ground = -1, toSun = -1, sunColor = -1, disc = -1;
  GLint cloudCover = -1, cloudColor = -1;

  static Result<SkyProgram> Create();
};

// One kind of 2D quad (Draw2D::Mode: shape, texture, glyph).
struct UiProgram {
  Program program;
  GLint screen = -1;

  static Result<UiProgram> Create(int mode);
};

// A window-sized picture copied over the window: the kept layer (kCopy), the 3D view (kScene),
// or the layer (premultiplied) over the view in the same pass (kOver). `filtered`, the view is
// read through the edge filter and the sharpening; otherwise it is read once a pixel (a
// software rasterizer runs both sides of a branch, so the plain read is a program of its own).
struct LayerProgram {
  enum Mode { kCopy, kOver, kScene };
  Program program;
  GLint screen = -1, sceneTexel = -1, edge = -1, sharpen = -1;
  static Result<LayerProgram> Create(Mode mode, bool filtered);
};

}  // namespace engine::gl
