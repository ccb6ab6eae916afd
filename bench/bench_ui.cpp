// The game's UI: painting its icons on the CPU (done once per icon, when a window first draws
// it), the per-frame cost of keeping a shown keyboard focus right on a busy screen (a HUD of 20
// buttons under a page of 12, with a backdrop between them), alone and as part of the input
// system's frame, and the level's HUD frame alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/draw2d/UiLayer.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/services/common/Content.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/UiInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/scenes/GameScenes.h"
#include "game/session/Dashboard.h"
#include "game/session/GameManager.h"
#include "game/session/Timer.h"
#include "game/ui/Icons.h"
#include "game/ui/Kit.h"

namespace {

void BM_PaintIcon(benchmark::State& state) {
  const auto icon = static_cast<kit::Icon>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kit::PaintIcon(icon, kit::kIconPixels));
  state.SetLabel(kit::Info(icon).name);
}
BENCHMARK(BM_PaintIcon)
    ->Arg(static_cast<int>(kit::Icon::Pause))
    ->Arg(static_cast<int>(kit::Icon::Settings))
    ->Arg(static_cast<int>(kit::Icon::Taxi))
    ->Arg(static_cast<int>(kit::Icon::Star))
    ->Unit(benchmark::kMillisecond);

void BM_PaintEveryIcon(benchmark::State& state) {
  for (auto _ : state) {
    for (const kit::IconInfo& info : kit::AllIcons()) benchmark::DoNotOptimize(kit::PaintIcon(info.icon));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kit::AllIcons().size()));
}
BENCHMARK(BM_PaintEveryIcon)->Unit(benchmark::kMillisecond);

// A HUD of 20 buttons under a page of 12, with a backdrop between them.
void BusyScreen(engine::World& world) {
  world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  engine::Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  for (int i = 0; i < 20; ++i) {
    kit::IconButton(canvas, "hud",
                    kit::Place::Corner({0, 1}, {30.0f + 90.0f * static_cast<float>(i), -30}, glm::vec2(80)),
                    kit::Icon::Pause);
  }
  kit::PageParts page = kit::Page(canvas, "Page", {1200, 800}, "PAGE");
  for (int i = 0; i < 12; ++i) {
    kit::TextButton(
        *page.panel.content, "button",
        kit::Place::Center({-400.0f + 270.0f * static_cast<float>(i % 4), 200.0f - 150.0f * static_cast<float>(i / 4)},
                           {240, 110}),
        "BUTTON");
  }
}

void BM_FocusRefresh(benchmark::State& state) {
  engine::World world;
  engine::UiInput input(world);
  input.SetScreenSize({1920, 1080});
  BusyScreen(world);
  input.Focus().Move(engine::FocusDirection::Down);  // shows the focus
  for (auto _ : state) input.Focus().Refresh();
}
BENCHMARK(BM_FocusRefresh)->Unit(benchmark::kMicrosecond);

// The input system's part of a frame on that screen: which screen is on top, the bindings, and
// the focus. Argument 0: the last input came from a pointer; 1: from the keyboard.
void BM_InputFrame(benchmark::State& state) {
  engine::World world;
  engine::InputSystem& input = engine::InputSystem::Of(world);
  input.SetScreenSize({1920, 1080});
  BusyScreen(world);
  input.Ui().Focus().NoteDevice(state.range(0) == 0 ? engine::InputDevice::Pointer : engine::InputDevice::Keyboard);
  for (auto _ : state) input.BeginFrame(world);
  state.SetLabel(state.range(0) == 0 ? "pointer" : "keyboard");
}
BENCHMARK(BM_InputFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The level's HUD frame as the render system does it before the GPU takes over, without the
// game's own frame: the UI painted (texts laid out only where they changed) and the kept layer
// planned (what changed found tile by tile, the changed quads cut to their tiles). Level 15,
// its taxi standing with the engine on, at the window size given.
class LevelHud {
 public:
  explicit LevelHud(glm::ivec2 window) : window_(window) {
    engine::log::SetQuiet(true);
    engine::SetContentRoot(std::string(TAXISHIFT_SOURCE_DIR) + "/content");
    const engine::Status terms = engine::Localization::Main().Configure(
        {engine::ContentPath(engine::Localization::kDefaultTableFile), {}, std::string("en_US")});
    ok = terms.Ok();
    world.RegisterScene("Managers", [](engine::Scene& scene) { game::BuildManagers(scene); });
    game::RegisterGameScenes(world);
    world.LoadScene("Managers");
    world.Tick();
    Velmora::StaticDataHandler::Instance()->SelectedLevel = 14;
    world.LoadScene(Velmora::Constants::GAME_SCENE);
    world.Tick();
    GameManager* game = GameManager::_instance.Get();
    ok = ok && game != nullptr && Timer::instance.Get() != nullptr;
    if (!ok) return;
    game->StartCar();
    world.RunFor(3.0);  // the HUD up, the phone call in
    timer = Timer::instance.Get();
    dashboard = world.FindObjectOfType<Dashboard>();
    for (int i = 0; i < 3; ++i) Frame();  // drawn, then kept
  }

  void Frame() {
    painter.Paint(world, glm::vec2(window_), ui, atlas, {});
    layer.Update(ui, window_);
  }

  engine::World world;
  bool ok = false;
  Timer* timer = nullptr;
  Dashboard* dashboard = nullptr;
  engine::UiPainter painter;
  engine::GlyphAtlas atlas;
  engine::Draw2D ui;
  engine::UiLayer layer;

 private:
  glm::ivec2 window_;
};

// The HUD at the window size of the benchmark's arguments, its countdown stopped; nullptr, the
// benchmark skipped, when the level does not open.
std::unique_ptr<LevelHud> OpenHud(benchmark::State& state) {
  auto hud = std::make_unique<LevelHud>(glm::ivec2(state.range(0), state.range(1)));
  if (!hud->ok || hud->dashboard == nullptr || hud->dashboard->speedText.Get() == nullptr) {
    state.SkipWithError("the level did not open");
    return nullptr;
  }
  hud->timer->canCount = false;
  return hud;
}

void Report(benchmark::State& state, const LevelHud& hud, double layouts) {
  state.counters["quads"] = static_cast<double>(hud.ui.DrawOrder().size());
  state.counters["drawn_quads"] =
      static_cast<double>(hud.layer.Live().DrawOrder().size() + hud.layer.Settling().DrawOrder().size());
  state.counters["text_layouts"] = layouts / static_cast<double>(state.iterations());
  state.counters["kept_tiles"] = hud.layer.TileCounts().kept;
}

// A frame where nothing on the HUD changed: every tile is shown from the layer.
void BM_LevelHudStill(benchmark::State& state) {
  const std::unique_ptr<LevelHud> hud = OpenHud(state);
  if (!hud) return;
  double layouts = 0.0;
  for (auto _ : state) {
    hud->Frame();
    layouts += hud->painter.Stats().textLayouts;
  }
  Report(state, *hud, layouts);
}
BENCHMARK(BM_LevelHudStill)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The same still frame painted the way a painter that keeps nothing does: every text laid out
// again (what the HUD cost before texts were kept from frame to frame).
void BM_LevelHudStillLaidOutAnew(benchmark::State& state) {
  const std::unique_ptr<LevelHud> hud = OpenHud(state);
  if (!hud) return;
  for (auto _ : state) engine::PaintUi(hud->world, glm::vec2(state.range(0), state.range(1)), hud->ui, hud->atlas, {});
  state.counters["quads"] = static_cast<double>(hud->ui.DrawOrder().size());
}
BENCHMARK(BM_LevelHudStillLaidOutAnew)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// A frame of driving: the countdown, the speed and the fuel gauge change every frame (more often
// than they do in a level, where the countdown changes once a second).
void BM_LevelHudDriving(benchmark::State& state) {
  const std::unique_ptr<LevelHud> hud = OpenHud(state);
  if (!hud) return;
  engine::Text& time = *hud->timer->timerText.Get();
  engine::Text& speed = *hud->dashboard->speedText.Get();
  double layouts = 0.0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    time.text = frame % 2 ? "17:59" : "17:58";
    speed.text = std::to_string(40 + frame % 20) + " KM/H";
    if (kit::ProgressBar* fuel = hud->dashboard->fuelGauge.Get())
      fuel->SetValue(0.5f + 0.001f * static_cast<float>(frame % 100));
    hud->Frame();
    layouts += hud->painter.Stats().textLayouts;
  }
  Report(state, *hud, layouts);
}
BENCHMARK(BM_LevelHudDriving)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
