#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {
namespace {

GLuint CompileShader(GLenum type, const char* source, std::string& error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// `defines` go between the version line and a fragment body that has none of its own.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error, const char* defines = nullptr) {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
  if (vs == 0) return 0;
  const std::string fragmentSource =
      defines ? std::string("#version 330 core\n") + defines + "\n" + fragment : std::string(fragment);
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource.c_str(), error);
  if (fs == 0) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

struct Instance {
  glm::mat4 model;
  glm::vec4 tint;
};

struct VisibleInstance {
  std::uint64_t key;
  float distance;  // band * 1e6 + metres to the box's centre: sorts by band first
  int band;
  std::uint32_t index;
};

struct GpuMesh {
  std::weak_ptr<const MeshData> source;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

struct Texture {
  GLuint id = 0;
  glm::ivec2 size{0};
  bool flipped = false;
};

struct Target {
  GLuint fbo = 0, depth = 0;
  TextureId texture = 0;
  glm::ivec2 size{0};
};

}  // namespace

struct Renderer::Impl {
  GLuint meshPrograms[2] = {};  // untextured, textured
  GLuint skyProgram = 0;
  GLuint uiPrograms[3] = {};    // by Draw2D::Mode
  GLuint instanceBuffer = 0;
  GLuint skyVao = 0, skyVbo = 0, skyIbo = 0;
  GLsizei skyIndexCount = 0;
  GLuint sunVao = 0, sunVbo = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLuint atlasTexture = 0;
  glm::ivec2 atlasSize{0};

  std::vector<GpuMesh> meshes;  // slot 0 unused
  std::unordered_map<const MeshData*, std::uint32_t> meshSlots;
  std::vector<std::uint32_t> freeMeshSlots;
  std::unordered_map<TextureId, Texture> textures;
  TextureId nextTexture = 1;
  TextureId whiteTexture = 0;
  std::unordered_map<RenderTargetId, Target> targets;
  RenderTargetId nextTarget = 1;

  // This frame's submissions, as parallel arrays.
  std::vector<std::uint64_t> keys;  // mesh slot << 32 | texture
  std::vector<Instance> instances;
  std::vector<Aabb> bounds;
  std::vector<Instance> staging;
  std::vector<VisibleInstance> visible;

  glm::ivec2 window{1, 1};
  RenderStats stats;
  std::uint64_t frame = 0;

  std::uint32_t Resolve(const MeshRef& mesh);
  void MakeSky();
  void DrawSky(const glm::mat4& viewProjection, const Environment& env);
  void Upload(GpuMesh& gpu, const MeshData& data);
  void Release(GpuMesh& gpu);
  GLuint TextureName(TextureId id) const {
    auto it = textures.find(id);
    return it == textures.end() ? textures.at(whiteTexture).id : it->second.id;
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) { impl_->meshes.emplace_back(); }

Renderer::~Renderer() {
  if (impl_->skyProgram == 0) return;  // never initialised: no context to clean up in
  for (GpuMesh& gpu : impl_->meshes) impl_->Release(gpu);
  for (auto& [id, texture] : impl_->textures) glDeleteTextures(1, &texture.id);
  for (auto& [id, target] : impl_->targets) {
    glDeleteFramebuffers(1, &target.fbo);
    glDeleteRenderbuffers(1, &target.depth);
  }
  glDeleteTextures(1, &impl_->atlasTexture);
  GLuint buffers[] = {impl_->instanceBuffer, impl_->uiVbo, impl_->uiIbo, impl_->skyVbo, impl_->skyIbo, impl_->sunVbo};
  glDeleteBuffers(6, buffers);
  GLuint arrays[] = {impl_->skyVao, impl_->sunVao, impl_->uiVao};
  glDeleteVertexArrays(3, arrays);
  for (GLuint program : impl_->meshPrograms) glDeleteProgram(program);
  glDeleteProgram(impl_->skyProgram);
  for (GLuint program : impl_->uiPrograms) glDeleteProgram(program);
}

bool Renderer::Init(std::string& error) {
  Impl& r = *impl_;
  const char* meshDefines[2] = {"", "#define TEXTURED"};
  for (int i = 0; i < 2; ++i) {
    r.meshPrograms[i] = LinkProgram(shaders::kMeshVertex, shaders::kMeshFragment, error, meshDefines[i]);
    if (r.meshPrograms[i] == 0) return false;
  }
  r.skyProgram = LinkProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
  if (r.skyProgram == 0) return false;
  const char* uiDefines[3] = {"#define SHAPE", "#define TEXTURE", "#define GLYPH"};
  for (int i = 0; i < 3; ++i) {
    r.uiPrograms[i] = LinkProgram(shaders::kUiVertex, shaders::kUiFragment, error, uiDefines[i]);
    if (r.uiPrograms[i] == 0) return false;
  }

  glGenBuffers(1, &r.instanceBuffer);
  r.MakeSky();

  glGenVertexArrays(1, &r.uiVao);
  glGenBuffers(1, &r.uiVbo);
  glGenBuffers(1, &r.uiIbo);
  glBindVertexArray(r.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.uiIbo);
  const GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, shape)));
  glBindVertexArray(0);

  glGenTextures(1, &r.atlasTexture);

  r.whiteTexture = CreateTexture(ImageRgba(1, 1, glm::u8vec4(255)), false, true);

  for (GLuint program : r.meshPrograms) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  }
  for (GLuint program : r.uiPrograms) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glUniform1f(glGetUniformLocation(program, "uEdge"), GlyphAtlas::kEdgeValue);
    glUniform1f(glGetUniformLocation(program, "uDistanceScale"), GlyphAtlas::kDistanceScale);
  }
  glUseProgram(0);
  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(status) + " while setting up the renderer";
    return false;
  }
  return true;
}

// --- meshes ----------------------------------------------------------------------------------

void Renderer::Impl::Upload(GpuMesh& gpu, const MeshData& data) {
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  // Per-instance attributes come from the shared instance buffer; their offsets are set per draw.
  for (GLuint i = 4; i <= 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
}

void Renderer::Impl::Release(GpuMesh& gpu) {
  if (gpu.vao == 0) return;
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ibo);
  gpu = GpuMesh{};
}

std::uint32_t Renderer::Impl::Resolve(const MeshRef& mesh) {
  auto it = meshSlots.find(mesh.get());
  if (it != meshSlots.end()) {
    GpuMesh& gpu = meshes[it->second];
    if (!gpu.source.expired()) return it->second;
    // The old mesh died and a new one took its address.
    Release(gpu);
    Upload(gpu, *mesh);
    gpu.source = mesh;
    return it->second;
  }
  std::uint32_t slot;
  if (!freeMeshSlots.empty()) {
    slot = freeMeshSlots.back();
    freeMeshSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(meshes.size());
    meshes.emplace_back();
  }
  Upload(meshes[slot], *mesh);
  meshes[slot].source = mesh;
  meshSlots.emplace(mesh.get(), slot);
  return slot;
}

// --- frame -----------------------------------------------------------------------------------

void Renderer::BeginFrame(glm::ivec2 windowPixels) {
  impl_->window = glm::max(windowPixels, glm::ivec2(1));
  impl_->stats = RenderStats{};
}

void Renderer::Submit(const MeshRef& mesh, const glm::mat4& model, glm::vec4 color, TextureId texture) {
  if (!mesh || mesh->indices.empty()) return;
  Impl& r = *impl_;
  const std::uint32_t slot = r.Resolve(mesh);
  r.keys.push_back((static_cast<std::uint64_t>(slot) << 32) | texture);
  r.instances.push_back(Instance{model, color});
  r.bounds.push_back(mesh->bounds.Transformed(model));
  ++r.stats.submitted;
}

void Renderer::RenderView(const CameraView& camera, const Environment& env) {
  Impl& r = *impl_;
  ++r.stats.views;

  glm::ivec2 surface = r.window;
  GLuint framebuffer = 0;
  if (camera.target != 0) {
    auto it = r.targets.find(camera.target);
    if (it == r.targets.end()) return;
    surface = it->second.size;
    framebuffer = it->second.fbo;
  }
  const glm::ivec4 vp = ViewportPixels(camera.viewport, surface);
  const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
  const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  const Frustum frustum = Frustum::FromMatrix(viewProjection);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glDepthMask(GL_TRUE);
  // With a sky the view starts as the horizon's colour; the dome then covers only the part of
  // the sky whose colour differs from it.
  const glm::vec4 background = camera.drawSky ? glm::vec4(env.skyHorizon, 1.0f) : camera.clearColor;
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Outward faces wind clockwise on screen in this left-handed set-up.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  // Cull, then draw roughly front to back, so the depth test turns hidden fragments away before
  // they are shaded (what a software rasterizer spends most of its time on): instances are put
  // in distance bands (8, 16, 32, ... metres), each band drawn near to far with one instanced
  // draw per mesh and texture, instances in a draw nearest first.
  std::vector<VisibleInstance>& visible = r.visible;
  visible.clear();
  for (std::uint32_t index = 0; index < r.keys.size(); ++index) {
    const Aabb& box = r.bounds[index];
    if (!frustum.Intersects(box)) {
      ++r.stats.culled;
      continue;
    }
    const float distance = glm::length(box.Center() - camera.position);
    const int band = std::clamp(static_cast<int>(std::log2(std::max(distance, 8.0f) / 8.0f)), 0, 7);
    visible.push_back(VisibleInstance{r.keys[index], static_cast<float>(band) * 1e6f + distance, band, index});
  }
  std::sort(visible.begin(), visible.end(), [](const VisibleInstance& a, const VisibleInstance& b) {
    if (a.band != b.band) return a.band < b.band;
    return a.key != b.key ? a.key < b.key : a.distance < b.distance;
  });
  struct Run {
    std::uint64_t key;
    std::uint32_t first, count;
    float nearest;
  };
  std::vector<Run> runs;
  for (std::uint32_t i = 0; i < visible.size(); ++i) {
    if (runs.empty() || runs.back().key != visible[i].key || visible[i].band != visible[i - 1].band) {
      runs.push_back(Run{visible[i].key, i, 0, visible[i].distance});
    }
    ++runs.back().count;
  }
  // Within a band, groups by their nearest instance.
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
  r.staging.clear();
  for (Run& run : runs) {
    const std::uint32_t from = run.first;
    run.first = static_cast<std::uint32_t>(r.staging.size());
    for (std::uint32_t i = from; i < from + run.count; ++i) r.staging.push_back(r.instances[visible[i].index]);
  }
  r.stats.drawn += static_cast<int>(r.staging.size());

  const glm::vec3 toSun = -glm::normalize(env.sunDirection);
  if (!runs.empty()) {
    const float fogSpan = std::max(env.fogEnd - env.fogStart, 1e-3f);
    const glm::vec3 forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    for (GLuint p : r.meshPrograms) {
      glUseProgram(p);
      glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform3fv(glGetUniformLocation(p, "uToSun"), 1, glm::value_ptr(toSun));
      glUniform3fv(glGetUniformLocation(p, "uSunColor"), 1, glm::value_ptr(env.sunColor));
      glUniform3fv(glGetUniformLocation(p, "uAmbientSky"), 1, glm::value_ptr(env.ambientSky));
      glUniform3fv(glGetUniformLocation(p, "uAmbientGround"), 1, glm::value_ptr(env.ambientGround));
      glUniform3fv(glGetUniformLocation(p, "uFogColor"), 1, glm::value_ptr(env.fogColor));
      glUniform2f(glGetUniformLocation(p, "uFog"), 1.0f / fogSpan, -env.fogStart / fogSpan);
      glUniform3fv(glGetUniformLocation(p, "uCameraPosition"), 1, glm::value_ptr(camera.position));
      glUniform3fv(glGetUniformLocation(p, "uCameraForward"), 1, glm::value_ptr(forward));
    }
    glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(r.staging.size() * sizeof(Instance));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan the previous contents
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, r.staging.data());
    glActiveTexture(GL_TEXTURE0);
    GLuint current = 0;
    for (const Run& run : runs) {
      const GpuMesh& gpu = r.meshes[static_cast<std::uint32_t>(run.key >> 32)];
      const auto texture = static_cast<TextureId>(run.key & 0xffffffffu);
      const GLuint program = r.meshPrograms[texture != 0 ? 1 : 0];
      if (program != current) glUseProgram(current = program);
      glBindTexture(GL_TEXTURE_2D, r.TextureName(texture));
      glBindVertexArray(gpu.vao);
      const std::size_t base = run.first * sizeof(Instance);
      for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              Offset(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
      }
      glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + offsetof(Instance, tint)));
      glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
      ++r.stats.drawCalls;
    }
  }

  // An orthographic view has no horizon to speak of: it keeps its clear colour.
  if (camera.drawSky && camera.orthographicSize <= 0.0f) r.DrawSky(viewProjection, env);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::MakeSky() {
  // A cap of directions from a few degrees above the horizon to the zenith, finer low down
  // where the colours change fastest. Below it the clear colour (the horizon's) shows: every
  // pixel the dome does not cover is one the software rasterizer need not visit.
  constexpr int kSegments = 32, kRings = 10;
  constexpr float kLowest = 0.35f;  // radians
  std::vector<glm::vec3> directions;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float t = static_cast<float>(ring) / kRings;
    const float elevation = kLowest + t * t * (1.5707963f - kLowest);
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float azimuth = static_cast<float>(segment) / kSegments * 6.2831853f;
      directions.emplace_back(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                              std::cos(elevation) * std::sin(azimuth));
    }
  }
  std::vector<std::uint32_t> indices;
  for (int ring = 0; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      const std::uint32_t a = static_cast<std::uint32_t>(ring * (kSegments + 1) + segment);
      const std::uint32_t b = a + kSegments + 1;
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  skyIndexCount = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &skyVao);
  glGenBuffers(1, &skyVbo);
  glGenBuffers(1, &skyIbo);
  glBindVertexArray(skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)), directions.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glGenVertexArrays(1, &sunVao);
  glGenBuffers(1, &sunVbo);
  glBindVertexArray(sunVao);
  glBindBuffer(GL_ARRAY_BUFFER, sunVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glBindVertexArray(0);
}

void Renderer::Impl::DrawSky(const glm::mat4& viewProjection, const Environment& env) {
  const glm::vec3 toSun = -glm::normalize(env.sunDirection);
  glUseProgram(skyProgram);
  const GLuint p = skyProgram;
  glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(glGetUniformLocation(p, "uZenith"), 1, glm::value_ptr(env.skyZenith));
  glUniform3fv(glGetUniformLocation(p, "uHorizon"), 1, glm::value_ptr(env.skyHorizon));
  glUniform3fv(glGetUniformLocation(p, "uGround"), 1, glm::value_ptr(env.skyGround));
  glUniform3fv(glGetUniformLocation(p, "uToSun"), 1, glm::value_ptr(toSun));
  glUniform3fv(glGetUniformLocation(p, "uSunColor"), 1, glm::value_ptr(env.sunColor));
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // seen from inside
  glUniform1i(glGetUniformLocation(p, "uDisc"), 0);
  glBindVertexArray(skyVao);
  glDrawElements(GL_TRIANGLES, skyIndexCount, GL_UNSIGNED_INT, nullptr);
  // The sun: a fan of directions a little over half a degree round.
  const glm::vec3 side = glm::normalize(glm::abs(toSun.y) < 0.99f ? glm::cross(toSun, glm::vec3(0, 1, 0))
                                                                  : glm::cross(toSun, glm::vec3(1, 0, 0)));
  const glm::vec3 up = glm::cross(side, toSun);
  std::vector<glm::vec3> fan{toSun};
  for (int i = 0; i <= 16; ++i) {
    const float a = static_cast<float>(i) / 16.0f * 6.2831853f;
    fan.push_back(toSun + (side * std::cos(a) + up * std::sin(a)) * 0.025f);
  }
  glUniform1i(glGetUniformLocation(p, "uDisc"), 1);
  glBindVertexArray(sunVao);
  glBindBuffer(GL_ARRAY_BUFFER, sunVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fan.size() * sizeof(glm::vec3)), fan.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(fan.size()));
  glDepthMask(GL_TRUE);
  stats.drawCalls += 2;
}

void Renderer::DrawUi(const Draw2D& ui, GlyphAtlas& atlas) {
  Impl& r = *impl_;
  if (ui.Batches().empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, r.atlasTexture);
  if (atlas.Dirty()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const glm::ivec2 size(atlas.Width(), atlas.Height());
    if (size != r.atlasSize) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      r.atlasSize = size;
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    }
    atlas.MarkUploaded();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, r.window.x, r.window.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (GLuint program : r.uiPrograms) {
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "uScreen"), static_cast<float>(r.window.x), static_cast<float>(r.window.y));
  }
  glBindVertexArray(r.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.Vertices().size() * sizeof(Vertex2D)), ui.Vertices().data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.Indices().size() * sizeof(std::uint32_t)),
               ui.Indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch2D& batch : ui.Batches()) {
    glUseProgram(r.uiPrograms[std::clamp(batch.mode, 0, 2)]);
    glBindTexture(GL_TEXTURE_2D, batch.mode == Draw2D::kGlyph ? r.atlasTexture : r.TextureName(batch.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   Offset(batch.firstIndex * sizeof(std::uint32_t)));
    ++r.stats.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void Renderer::EndFrame() {
  Impl& r = *impl_;
  r.keys.clear();
  r.instances.clear();
  r.bounds.clear();
  // Now and then, let go of meshes that no one holds any more.
  if (++r.frame % 120 != 0) return;
  for (auto it = r.meshSlots.begin(); it != r.meshSlots.end();) {
    if (r.meshes[it->second].source.expired()) {
      r.Release(r.meshes[it->second]);
      r.freeMeshSlots.push_back(it->second);
      it = r.meshSlots.erase(it);
    } else {
      ++it;
    }
  }
}

const RenderStats& Renderer::Stats() const { return impl_->stats; }
glm::ivec2 Renderer::WindowPixels() const { return impl_->window; }

// --- resources -------------------------------------------------------------------------------

TextureId Renderer::CreateTexture(const ImageRgba& image, bool smooth, bool repeat) {
  Texture texture;
  glGenTextures(1, &texture.id);
  texture.size = glm::ivec2(image.width, image.height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.empty() ? nullptr : image.pixels.data());
  if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  const TextureId id = impl_->nextTexture++;
  impl_->textures[id] = texture;
  return id;
}

void Renderer::UpdateTexture(TextureId id, const ImageRgba& image) {
  auto it = impl_->textures.find(id);
  if (it == impl_->textures.end() || id == 0) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, it->second.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  it->second.size = glm::ivec2(image.width, image.height);
}

void Renderer::DestroyTexture(TextureId id) {
  auto it = impl_->textures.find(id);
  if (it == impl_->textures.end() || id == 0 || id == impl_->whiteTexture) return;
  glDeleteTextures(1, &it->second.id);
  impl_->textures.erase(it);
}

glm::vec4 Renderer::UprightUv(TextureId id) const {
  auto it = impl_->textures.find(id);
  if (it != impl_->textures.end() && it->second.flipped) return glm::vec4(0.0f, 1.0f, 1.0f, 0.0f);
  return glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

glm::ivec2 Renderer::TextureSize(TextureId id) const {
  auto it = impl_->textures.find(id);
  return it == impl_->textures.end() ? glm::ivec2(0) : it->second.size;
}

RenderTargetId Renderer::CreateRenderTarget(glm::ivec2 size) {
  size = glm::max(size, glm::ivec2(1));
  Target target;
  target.size = size;
  ImageRgba blank;
  blank.width = size.x;
  blank.height = size.y;
  target.texture = CreateTexture(blank, false, false);
  Texture& texture = impl_->textures[target.texture];
  texture.flipped = true;
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &target.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::Error("render target ", size.x, "x", size.y, " is not usable (status ", status, ")");
  }
  const RenderTargetId id = impl_->nextTarget++;
  impl_->targets[id] = target;
  return id;
}

void Renderer::DestroyRenderTarget(RenderTargetId id) {
  auto it = impl_->targets.find(id);
  if (it == impl_->targets.end()) return;
  glDeleteFramebuffers(1, &it->second.fbo);
  glDeleteRenderbuffers(1, &it->second.depth);
  DestroyTexture(it->second.texture);
  impl_->targets.erase(it);
}

TextureId Renderer::TargetTexture(RenderTargetId id) const {
  auto it = impl_->targets.find(id);
  return it == impl_->targets.end() ? 0 : it->second.texture;
}

ImageRgba Renderer::ReadWindowPixels() const {
  const glm::ivec2 size = impl_->window;
  ImageRgba image(size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  image.FlipRows();
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
