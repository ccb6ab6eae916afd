// The game's widget kit: painting its icons on the CPU (done once per icon, when a window first
// draws it), and the per-frame cost of keeping a shown keyboard focus right on a busy screen
// (a HUD of 20 buttons under a page of 12, with a backdrop between them), alone and as part of
// the input system's frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiInput.h"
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
    kit::IconButton(canvas, "hud", kit::Place::Corner({0, 1}, {30.0f + 90.0f * static_cast<float>(i), -30}, glm::vec2(80)),
                    kit::Icon::Pause);
  }
  kit::PageParts page = kit::Page(canvas, "Page", {1200, 800}, "PAGE");
  for (int i = 0; i < 12; ++i) {
    kit::TextButton(*page.panel.content, "button",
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

}  // namespace

BENCHMARK_MAIN();
