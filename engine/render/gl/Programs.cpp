/*
 * Builds the renderer's shader programs from the GLSL sources, choosing variants by preprocessor
 * defines. Each Create passes its sources and defines to LinkProgram, returns the failure if that
 * fails, and otherwise looks up the uniform locations from the linked program. Samplers and other
 * constants are set there too, which needs the program in use for a moment; those functions leave
 * no program bound.
 */
#include "engine/render/gl/Programs.h"

#include <string>
#include <string_view>

#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine::gl {
namespace {

// A failure carries the driver's log, cut to what fits in 2047 characters; the handle deletes the
// shader on that path.
Result<Shader> Compile(GLenum type, const char* source) {
  Shader shader = Shader::Adopt(glCreateShader(type));
  glShaderSource(shader.Name(), 1, &source, nullptr);
  glCompileShader(shader.Name());
  GLint ok = 0;
  glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader.Name(), sizeof log, nullptr, log);
    return Fail(std::string("shader does not compile: ") + log);
  }
  return shader;
}

// Gives -1 for a name the linked program does not use, and GL ignores values set at -1. So one
// list of lookups serves every variant, whichever uniforms its defines leave out.
GLint Uniform(const Program& program, const char* name) { return glGetUniformLocation(program.Name(), name); }

}  // namespace

Result<Program> LinkProgram(const char* vertex, const char* fragment, const char* defines) {
  const auto source = [defines](const char* body) {
    // GLSL wants the version line ahead of everything but comments and blank space, so a body that
    // brings its own is compiled as it stands and never sees the defines. With kDecalVertex and
    // kDecalFragment, for example, BLOB reaches only the fragment stage.
    if (std::string_view(body).starts_with("#version")) return std::string(body);
    return std::string("#version 330 core\n") + (defines ? defines : "") + "\n" + body;
  };
  // The temporary string lives until the call returns, which is enough because glShaderSource
  // copies the text.
  Result<Shader> vs = Compile(GL_VERTEX_SHADER, source(vertex).c_str());
  if (!vs) return vs.TakeFailure();
  Result<Shader> fs = Compile(GL_FRAGMENT_SHADER, source(fragment).c_str());
  if (!fs) return fs.TakeFailure();
  Program program = Program::Create();
  glAttachShader(program.Name(), vs->Name());
  glAttachShader(program.Name(), fs->Name());
  glLinkProgram(program.Name());
  // The shaders go when `vs` and `fs` do; a linked program keeps what it needs of them.
  glDetachShader(program.Name(), vs->Name());
  // While still attached, a deleted shader would only be marked for deletion and would last as
  // long as the program.
  glDetachShader(program.Name(), fs->Name());
  GLint ok = 0;
  glGetProgramiv(program.Name(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program.Name(), sizeof log, nullptr, log);
    return Fail(std::string("shader program does not link: ") + log);
  }
  return program;
}

Result<MeshProgram> MeshProgram::Create(bool textured, bool shadowed) {
  // Each define ends its own line, since a directive runs to the line's end; with both flags set
  // the two would otherwise merge into one. Neither mesh source has a version line, so both stages
  // get them and their inputs and outputs match.
  const std::string defines =
      std::string(textured ? "#define TEXTURED\n" : "") + (shadowed ? "#define SHADOWED\n" : "");
  Result<Program> linked = LinkProgram(shaders::kMeshVertex, shaders::kMeshFragment, defines.c_str());
  if (!linked) return linked.TakeFailure();
  MeshProgram p;
  p.program = std::move(*linked);
  p.viewProjection = Uniform(p.program, "uViewProjection");
  p.toSun = Uniform(p.program, "uToSun");
  p.sunColor = Uniform(p.program, "uSunColor");
  p.ambientSky = Uniform(p.program, "uAmbientSky");
  p.ambientGround = Uniform(p.program, "uAmbientGround");
  p.fogColor = Uniform(p.program, "uFogColor");
  p.fog = Uniform(p.program, "uFog");
  p.cameraPosition = Uniform(p.program, "uCameraPosition");
  p.cameraForward = Uniform(p.program, "uCameraForward");
  p.occlusion = Uniform(p.program, "uOcclusion");
  p.emissionStrength = Uniform(p.program, "uEmissionStrength");
  p.glowColor = Uniform(p.program, "uGlowColor");
  p.shadowMatrix = Uniform(p.program, "uShadowMatrix");
  p.shadowOffset = Uniform(p.program, "uShadowOffset");
  // glUniform calls act on the program in use. The values stay with the program, so the units need
  // setting only once. The two samplers differ in type and may not share a unit when drawing;
  // without SHADOWED the second call lands on -1 and does nothing.
  glUseProgram(p.program.Name());
  glUniform1i(Uniform(p.program, "uTexture"), 0);
  glUniform1i(Uniform(p.program, "uShadowMap"), 1);
  glUseProgram(0);
  return p;
}

Result<SkyProgram> SkyProgram::Create() {
  Result<Program> linked = LinkProgram(shaders::kSkyVertex, shaders::kSkyFragment);
  if (!linked) return linked.TakeFailure();
  SkyProgram p;
  p.program = std::move(*linked);
  p.viewProjection = Uniform(p.program, "uViewProjection");
  p.zenith = Uniform(p.program, "uZenith");
  p.horizon = Uniform(p.program, "uHorizon");
  p.ground = Uniform(p.program, "uGround");
  p.toSun = Uniform(p.program, "uToSun");
  p.sunColor = Uniform(p.program, "uSunColor");
  p.disc = Uniform(p.program, "uDisc");
  p.cloudCover = Uniform(p.program, "uCloudCover");
  p.cloudColor = Uniform(p.program, "uCloudColor");
  return p;
}

// The depth vertex source reads position at 0 and the model matrix at 4, as the mesh source does,
// so both can draw from the same vertex array layout.
Result<DepthProgram> DepthProgram::Create() {
  Result<Program> linked = LinkProgram(shaders::kDepthVertex, shaders::kDepthFragment);
  if (!linked) return linked.TakeFailure();
  DepthProgram p;
  p.program = std::move(*linked);
  p.viewProjection = Uniform(p.program, "uViewProjection");
  return p;
}

Result<DecalProgram> DecalProgram::Create(bool blob) {
  Result<Program> linked = LinkProgram(shaders::kDecalVertex, shaders::kDecalFragment, blob ? "#define BLOB" : "");
  if (!linked) return linked.TakeFailure();
  DecalProgram p;
  p.program = std::move(*linked);
  p.viewProjection = Uniform(p.program, "uViewProjection");
  p.cameraPosition = Uniform(p.program, "uCameraPosition");
  p.cameraForward = Uniform(p.program, "uCameraForward");
  p.fog = Uniform(p.program, "uFog");
  return p;
}

Result<UiProgram> UiProgram::Create(int mode) {
  // Any mode other than glyph or texture becomes a plain shape.
  const char* define = mode == Draw2D::kGlyph     ? "#define GLYPH"
                       : mode == Draw2D::kTexture ? "#define TEXTURE"
                                                  : "#define SHAPE";
  Result<Program> linked = LinkProgram(shaders::kUiVertex, shaders::kUiFragment, define);
  if (!linked) return linked.TakeFailure();
  UiProgram p;
  p.program = std::move(*linked);
  p.screen = Uniform(p.program, "uScreen");
  glUseProgram(p.program.Name());
  glUniform1i(Uniform(p.program, "uTexture"), 0);
  // Only the GLYPH variant reads these two; in the others the locations are -1 and the calls have
  // no effect.
  glUniform1f(Uniform(p.program, "uEdge"), GlyphAtlas::kEdgeValue);
  glUniform1f(Uniform(p.program, "uDistanceScale"), GlyphAtlas::kDistanceScale);
  glUseProgram(0);
  return p;
}

Result<LayerProgram> LayerProgram::Create(Mode mode, bool filtered) {
  // The last define needs no newline, as LinkProgram adds one, but a second must start on a new
  // line: kOver with `filtered` gives OVER, then FILTERED below it. FILTERED changes nothing for
  // kCopy, which does not read the view.
  std::string defines = mode == kOver ? "#define OVER" : mode == kScene ? "#define SCENE" : "#define COPY";
  if (filtered) defines += "\n#define FILTERED";
  Result<Program> linked = LinkProgram(shaders::kUiVertex, shaders::kLayerFragment, defines.c_str());
  if (!linked) return linked.TakeFailure();
  LayerProgram p;
  p.program = std::move(*linked);
  p.screen = Uniform(p.program, "uScreen");
  p.sceneTexel = Uniform(p.program, "uSceneTexel");
  p.edge = Uniform(p.program, "uEdge");
  p.sharpen = Uniform(p.program, "uSharpen");
  glUseProgram(p.program.Name());
  // OVER samples the layer and the view in one pass, so they need separate units: the layer on 0,
  // the view on 1.
  glUniform1i(Uniform(p.program, "uTexture"), 0);
  glUniform1i(Uniform(p.program, "uScene"), 1);
  glUseProgram(0);
  return p;
}

}  // namespace engine::gl
