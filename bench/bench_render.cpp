// CPU-side costs of drawing: submitting, culling and batching a city, building meshes, laying out and painting the UI,
// advancing animators, mixing sound.
#include <benchmark/benchmark.h>

#include <chrono>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraView.h"
#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/draw2d/UiLayer.h"
#include "engine/render/frame/InstanceBatcher.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/VehicleSounds.h"
#include "game/sounds/StockSounds.h"
#include "engine/nav/MinimapView.h"
#include "engine/render/frame/ViewSetup.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderRegistry.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/services/common/Content.h"
#include "game/freedrive/FreeDrive.h"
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

// One frame's UI of 300 widgets (a picture and a line of text each) under two banners, laid
// out over the whole screen (0) or in what the banners leave free (1): the cost of the safe area.
void BM_PaintUiInTheSafeArea(benchmark::State& state) {
  World world;
  Object& banners = world.CreateObject("banners");
  banners.AddComponent<RectTransform>();
  banners.AddComponent<Canvas>().sortingOrder = 10;
  SafeArea& safeArea = world.GetSystem<SafeArea>();
  for (const auto& [anchor, size] :
       {std::pair{glm::vec2(0.5f, 1.0f), glm::vec2(840, 130)}, std::pair{glm::vec2(0.0f, 0.0f), glm::vec2(790, 660)}}) {
    Object& banner = world.CreateObject("banner");
    banner.SetParent(&banners);
    banner.AddComponent<RectTransform>().Place(anchor, glm::vec2(0.0f), size, anchor);
    banner.AddComponent<Image>();
    safeArea.AddCover(banner);
  }
  Object& ui = world.CreateObject("ui");
  ui.AddComponent<RectTransform>();
  ui.AddComponent<Canvas>().followSafeArea = state.range(0) != 0;
  for (int i = 0; i < 300; ++i) {
    Object& panel = world.CreateObject("panel");
    panel.SetParent(&ui);
    panel.AddComponent<RectTransform>().Place({0.1f + 0.0027f * static_cast<float>(i), 0.5f}, glm::vec2(0.0f),
                                              {80, 40});
    panel.AddComponent<Image>();
    Object& label = world.CreateObject("label");
    label.SetParent(&panel);
    label.AddComponent<RectTransform>().Stretch(4.0f);
    label.AddComponent<Text>().text = "Label " + std::to_string(i);
  }
  GlyphAtlas atlas;
  Draw2D out;
  for (auto _ : state) {
    out.Clear();
    PaintUi(world, glm::vec2(1920, 1080), out, atlas, {});
    benchmark::DoNotOptimize(out.Vertices().data());
  }
}
BENCHMARK(BM_PaintUiInTheSafeArea)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The free drive as a window would run it, but without GL: the autopilot drives the taxi
// through the traffic while each iteration is one frame's CPU side: the world's frame (logic,
// physics), then what the render system does before the GPU takes over: every mesh renderer
// submitted, the main camera's view culled and batched, the HUD painted (the minimap redrawn
// when it changed) and what changed in it found. The counters split the frame into those stages.
class FreeDriveFrame {
 public:
  FreeDriveFrame() {
    log::SetQuiet(true);
    SetContentRoot(std::string(TAXISHIFT_SOURCE_DIR) + "/content");
    game::RegisterFreeDriveScene(world, {.autopilot = true, .seed = 3});
    world.LoadScene(game::kFreeDriveScene);
    world.RunFor(2.0);  // under way
    for (Camera* camera : world.GetSystem<RenderRegistry>().cameras) {
      if (camera->targetTexture.empty()) main = camera;
    }
    minimap = world.FindObjectOfType<MinimapView>();
  }

  void Frame() {
    world.Tick();
    const auto start = std::chrono::steady_clock::now();
    submissions.Clear();
    for (const MeshRenderer* renderer : world.GetSystem<RenderRegistry>().renderers) {
      if (!renderer->mesh || renderer->IsDestroyed() || renderer->mesh->indices.empty()) continue;
      const glm::mat4 model = renderer->GetTransform().LocalToWorld();
      // The renderer's GPU copy stands in as a number per mesh.
      const auto mesh =
          meshIndex.try_emplace(renderer->mesh.get(), static_cast<std::uint32_t>(meshIndex.size())).first->second;
      submissions.Add(mesh, renderer->material.texture.empty() ? 0 : 1, model, renderer->material.color,
                      renderer->mesh->bounds.Transformed(model));
    }
    const auto submitted = std::chrono::steady_clock::now();
    const SceneLighting* lighting = world.FindObjectOfType<SceneLighting>();
    const ViewSetup view = SetUpView(main->View(), lighting ? lighting->environment : Environment{}, {1280, 720});
    const ViewBatches& batches = batcher.Build(submissions, view.frustum, main->View().position);
    drawn = batches.instances.size();
    const auto culled = std::chrono::steady_clock::now();
    if (minimap != nullptr) benchmark::DoNotOptimize(minimap->Picture().pixels.data());
    painter.Paint(world, glm::vec2(1280, 720), ui, atlas, {});
    layer.Update(ui, {1280, 720});
    const auto painted = std::chrono::steady_clock::now();
    submitSeconds += std::chrono::duration<double>(submitted - start).count();
    cullSeconds += std::chrono::duration<double>(culled - submitted).count();
    uiSeconds += std::chrono::duration<double>(painted - culled).count();
  }

  World world;
  Camera* main = nullptr;
  MinimapView* minimap = nullptr;
  std::unordered_map<const MeshData*, std::uint32_t> meshIndex;
  SubmissionList submissions;
  InstanceBatcher batcher;
  GlyphAtlas atlas;
  UiPainter painter;
  Draw2D ui;
  UiLayer layer;
  std::size_t drawn = 0;
  double submitSeconds = 0.0, cullSeconds = 0.0, uiSeconds = 0.0;
};

void BM_FreeDriveFrame(benchmark::State& state) {
  FreeDriveFrame drive;
  if (drive.main == nullptr) {
    state.SkipWithError("the free drive has no main camera");
    return;
  }
  for (auto _ : state) drive.Frame();
  const double frames = static_cast<double>(state.iterations());
  state.counters["submit_us"] = drive.submitSeconds / frames * 1e6;
  state.counters["cull_us"] = drive.cullSeconds / frames * 1e6;
  state.counters["ui_us"] = drive.uiSeconds / frames * 1e6;
  state.counters["submitted"] = static_cast<double>(drive.submissions.Size());
  state.counters["drawn"] = static_cast<double>(drive.drawn);
}
BENCHMARK(BM_FreeDriveFrame)->Unit(benchmark::kMicrosecond);

// A game second of the free drive headless (60 frames of the world only, as --headless runs).
void BM_FreeDriveHeadlessSecond(benchmark::State& state) {
  FreeDriveFrame drive;
  for (auto _ : state) drive.world.RunFrames(60);
}
BENCHMARK(BM_FreeDriveHeadlessSecond)->Unit(benchmark::kMillisecond);

// One redraw of the minimap as the taxi drives (the picture is redrawn only when it changed).
void BM_MinimapRedraw(benchmark::State& state) {
  FreeDriveFrame drive;
  if (drive.minimap == nullptr) {
    state.SkipWithError("the free drive has no minimap");
    return;
  }
  for (auto _ : state) {
    drive.minimap->viewMeters = drive.minimap->viewMeters == 360.0f ? 361.0f : 360.0f;  // forces a redraw
    benchmark::DoNotOptimize(drive.minimap->Picture().pixels.data());
  }
}
BENCHMARK(BM_MinimapRedraw)->Unit(benchmark::kMicrosecond);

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
