// CPU-side costs of drawing: submitting, culling and batching a city, building meshes, laying out and painting the UI,
// advancing animators, mixing sound.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraView.h"
#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/frame/InstanceBatcher.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/vehicle/VehicleSounds.h"
#include "game/sounds/StockSounds.h"
#include "tools/gallery/Gallery.h"

namespace {

using namespace engine;

// A city of `count` pieces on a grid (40 meshes, a third of them textured), as the renderer
// receives it each frame: every piece's local box is transformed and recorded.
struct City {
  std::vector<glm::mat4> models;
  Aabb local{glm::vec3(-5, 0, -5), glm::vec3(5, 20, 5)};

  explicit City(std::int64_t count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int x = 0; x < side; ++x) {
      for (int z = 0; z < side && static_cast<std::int64_t>(models.size()) < count; ++z) {
        models.push_back(Place(glm::vec3(x * 15.0f - side * 7.5f, 0, z * 15.0f)));
      }
    }
  }
  void Submit(SubmissionList& list) const {
    list.Clear();
    for (std::size_t i = 0; i < models.size(); ++i) {
      list.Add(static_cast<std::uint32_t>(i % 40), static_cast<TextureId>(i % 3 == 0 ? 1 + i % 2 : 0), models[i],
               glm::vec4(1.0f), local.Transformed(models[i]));
    }
  }
};

void BM_SubmitCity(benchmark::State& state) {
  const City city(state.range(0));
  SubmissionList list;
  for (auto _ : state) {
    city.Submit(list);
    benchmark::DoNotOptimize(list.Size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubmitCity)->Arg(300)->Arg(2000)->Arg(20000);

// One view of that city: cull, band, sort and batch. The second argument picks the view: 0 at
// street level, 1 the minimap's top-down orthographic view over the middle of the city.
void BM_BatchCityView(benchmark::State& state) {
  const City city(state.range(0));
  SubmissionList list;
  city.Submit(list);
  CameraView camera;
  if (state.range(1) == 0) {
    camera.position = glm::vec3(0, 2, -20);
    camera.farClip = 400.0f;
  } else {
    camera.position = glm::vec3(0, 300, 150);
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    camera.orthographicSize = 120.0f;
  }
  const Frustum frustum = Frustum::FromMatrix(camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix());
  InstanceBatcher batcher;
  std::size_t batches = 0, visible = 0;
  for (auto _ : state) {
    const ViewBatches& view = batcher.Build(list, frustum, camera.position);
    batches = view.batches.size();
    visible = view.instances.size();
    benchmark::DoNotOptimize(view.instances.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["visible"] = static_cast<double>(visible);
  state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_BatchCityView)->ArgsProduct({{300, 2000, 20000}, {0, 1}});

void BM_BuildCarMesh(benchmark::State& state) {
  const shapes::CarLook look;
  for (auto _ : state) benchmark::DoNotOptimize(shapes::CarBody(look));
}
BENCHMARK(BM_BuildCarMesh);

void BM_BuildBuildingMesh(benchmark::State& state) {
  shapes::BuildingLook look;
  look.size = glm::vec3(14, 42, 12);
  for (auto _ : state) benchmark::DoNotOptimize(shapes::Building(look));
}
BENCHMARK(BM_BuildBuildingMesh);

void BM_LayoutParagraph(benchmark::State& state) {
  const Font* font = DefaultFont();
  if (font == nullptr) {
    state.SkipWithError("no DejaVu font");
    return;
  }
  TextStyle style;
  style.size = 32.0f;
  const std::string text =
      "Pick up the passenger at the marked point and drive to the drop point before the time runs out. "
      "Ramming traffic too fast fails the level; running out of fuel offers one rescue.";
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(*font, text, style, glm::vec2(600, 400)));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LayoutParagraph);

// One frame's UI of the gallery (about thirty widgets and three hundred glyphs) into the 2D layer.
void BM_PaintGalleryUi(benchmark::State& state) {
  log::SetQuiet(true);
  World world;
  gallery::LoadGallery(world);
  world.RunFor(1.5);
  GlyphAtlas atlas;
  Draw2D out;
  for (auto _ : state) {
    out.Clear();
    PaintUi(world, glm::vec2(1280, 720), out, atlas, {});
    benchmark::DoNotOptimize(out.Vertices().data());
  }
  state.counters["quads"] = static_cast<double>(out.Vertices().size() / 4);
}
BENCHMARK(BM_PaintGalleryUi)->Unit(benchmark::kMicrosecond);

void BM_AnimatorsFrame(benchmark::State& state) {
  World world;
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.0f;
  clip->loop = true;
  clip->Curve("").rotation = {{0.0f, glm::quat(1, 0, 0, 0)}, {1.0f, glm::angleAxis(1.0f, glm::vec3(0, 1, 0))}};
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Spin", clip);
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("Wheel").AddComponent<Animator>(controller);
  world.Tick();
  for (auto _ : state) world.Tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(100)->Arg(1000);

// Sixteen voices into one device buffer.
void BM_MixVoices(benchmark::State& state) {
  Mixer mixer(48000);
  for (int i = 0; i < 16; ++i) {
    mixer.Start(i % 2 ? vehicle_sounds::EngineLoop() : game::StockSound("MusicLoop"), 0.5f, true, 0.0f);
  }
  std::vector<float> buffer(2 * 1024);
  for (auto _ : state) {
    mixer.Mix(buffer.data(), 1024);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixVoices);

}  // namespace

BENCHMARK_MAIN();
