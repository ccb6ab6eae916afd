// What one window-sized pass costs the GPU, by kind: the floor any frame composition pays per
// pass over the window (a software rasterizer pays it in CPU time per pixel). Needs a display
// (run under xvfb-run with the screen at least as large as the window); the window's size is
// the benchmark's first two arguments. Each iteration draws the pass ten times and waits for
// the GPU; per_pass is the time of one.
//
//   LP_NUM_THREADS=2 taskset -c 8-12 xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bin/bench_present
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <utility>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WindowOptions.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/Shaders.h"

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() { vUv = aPosition * 0.5 + 0.5; gl_Position = vec4(aPosition, 0.0, 1.0); })";

struct PassKind {
  const char* name;
  const char* fragment;  // null: the renderer's own layer program, with `layerDefine`
  bool blend;
  const char* layerDefine = nullptr;
};

// The kinds of pass a frame's composition is made of. uTop is a window-sized picture shown
// pixel for pixel (the kept UI layer), uScene one drawn at 0.75 of the window per side (the 3D
// view at a lower render scale).
const PassKind kKinds[] = {
    {"flat colour", "uniform vec4 uColor; out vec4 o; void main() { o = uColor; }", false},
    {"flat colour blended", "uniform vec4 uColor; out vec4 o; void main() { o = uColor; }", true},
    {"copy, nearest", "in vec2 vUv; uniform sampler2D uTop; out vec4 o; void main() { o = texture(uTop, vUv); }",
     false},
    {"layer blended (premultiplied)",
     "in vec2 vUv; uniform sampler2D uTop; out vec4 o; void main() { o = texture(uTop, vUv); }", true},
    {"upscale 0.75, linear",
     "in vec2 vUv; uniform sampler2D uScene; out vec4 o; void main() { o = texture(uScene, vUv); }", false},
    {"layer over the upscale in one pass",
     "in vec2 vUv; uniform sampler2D uTop; uniform sampler2D uScene; out vec4 o;"
     "void main() { vec4 top = texture(uTop, vUv); o = top + (1.0 - top.a) * vec4(texture(uScene, vUv).rgb, 1.0); }",
     false},
    // The renderer's own passes over the 3D view, with the edge filter and the sharpening on:
    // five linear reads a pixel.
    {"filtered upscale (the renderer's)", nullptr, false, "SCENE"},
    {"layer over the filtered upscale (the renderer's)", nullptr, false, "OVER"},
};

GLuint Compile(const PassKind& kind) {
  const std::string fragment = kind.fragment != nullptr
                                   ? std::string("#version 330 core\n") + kind.fragment
                                   : std::string("#version 330 core\n#define ") + kind.layerDefine +
                                         "\n#define FILTERED\n" + engine::shaders::kLayerFragment;
  auto stage = [](GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  };
  const GLuint program = glCreateProgram();
  glAttachShader(program, stage(GL_VERTEX_SHADER, kVertex));
  glAttachShader(program, stage(GL_FRAGMENT_SHADER, fragment.c_str()));
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked ? program : 0;
}

GLuint Picture(glm::ivec2 size, GLint filter) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 7) % 251);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void BM_WindowPass(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const PassKind& kind = kKinds[state.range(2)];
  engine::log::SetQuiet(true);  // a window is opened for every run of the benchmark
  engine::WindowOptions options;
  options.size = size;
  options.vsync = false;
  auto window = engine::SdlWindow::Open(options);
  if (!window) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  const glm::ivec2 pixels = (*window)->DrawableSize();
  state.SetLabel(kind.name);
  const GLuint program = Compile(kind);
  if (program == 0) {
    state.SkipWithError("the pass's program does not compile");
    return;
  }
  GLuint array = 0, buffer = 0;
  glGenVertexArrays(1, &array);
  glBindVertexArray(array);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  const GLuint top = Picture(pixels, GL_NEAREST);
  const GLuint scene = Picture(glm::ivec2(glm::vec2(pixels) * 0.75f), GL_LINEAR);
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTop"), 0);
  glUniform1i(glGetUniformLocation(program, "uScene"), 1);
  glUniform4f(glGetUniformLocation(program, "uColor"), 0.02f, 0.04f, 0.1f, 0.7f);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  glUniform2f(glGetUniformLocation(program, "uSceneTexel"), 1.0f / (0.75f * static_cast<float>(pixels.x)),
              1.0f / (0.75f * static_cast<float>(pixels.y)));
  glUniform1f(glGetUniformLocation(program, "uEdge"), 1.0f);
  glUniform1f(glGetUniformLocation(program, "uSharpen"), 0.5f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, scene);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, top);
  glViewport(0, 0, pixels.x, pixels.y);
  if (kind.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  constexpr int kPasses = 10;
  for (auto _ : state) {
    for (int i = 0; i < kPasses; ++i) glDrawArrays(GL_TRIANGLES, 0, 6);
    glFinish();
    (*window)->Swap();
  }
  state.counters["per_pass"] =
      benchmark::Counter(kPasses, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["mpixels"] = static_cast<double>(pixels.x) * pixels.y * 1e-6;
  glDeleteTextures(1, &top);
  glDeleteTextures(1, &scene);
  glDeleteBuffers(1, &buffer);
  glDeleteVertexArrays(1, &array);
  glDeleteProgram(program);
  if (glGetError() != GL_NO_ERROR) state.SkipWithError("OpenGL error");
}

void WindowSizesAndKinds(benchmark::internal::Benchmark* b) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    for (int kind = 0; kind < static_cast<int>(std::size(kKinds)); ++kind) b->Args({w, h, kind});
  }
}
BENCHMARK(BM_WindowPass)->Apply(WindowSizesAndKinds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
