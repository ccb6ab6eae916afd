#pragma once
// The renderer's shader programs, each linked once with its uniform locations looked up once
// and kept; the uniforms that never change (texture unit, glyph edge) are set at creation.
#include <epoxy/gl.h>

#include "engine/core/Result.h"
#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

// Compiles and links a vertex and a fragment source; `defines` go between the version line and
// a fragment body that has none of its own.
Result<Program> LinkProgram(const char* vertex, const char* fragment, const char* defines = nullptr);

// Lit, fogged, instanced meshes; `textured` multiplies in a texture.
struct MeshProgram {
  Program program;
  GLint viewProjection = -1, toSun = -1, sunColor = -1, ambientSky = -1, ambientGround = -1;
  GLint fogColor = -1, fog = -1, cameraPosition = -1, cameraForward = -1;

  static Result<MeshProgram> Create(bool textured);
};

// The sky dome and the sun's disc.
struct SkyProgram {
  Program program;
  GLint viewProjection = -1, zenith = -1, horizon = -1, ground = -1, toSun = -1, sunColor = -1, disc = -1;

  static Result<SkyProgram> Create();
};

// One kind of 2D quad (Draw2D::Mode: shape, texture, glyph).
struct UiProgram {
  Program program;
  GLint screen = -1;

  static Result<UiProgram> Create(int mode);
};

// A window-sized picture copied over the window; `over` puts it (premultiplied) over a second
// one in the same pass.
struct LayerProgram {
  Program program;
  GLint screen = -1;

  static Result<LayerProgram> Create(bool over);
};

}  // namespace engine::gl
