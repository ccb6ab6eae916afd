// uikit_demo: shows the game's widget kit in a window (a HUD strip and the level complete page
// over a street, or every icon and widget), or writes every icon into one picture with
// --icon-sheet; with --screen, one of the game's own pages or overlays. Escape quits; arrows, Enter and a gamepad move
// and press the focus.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>

#include "engine/core/World.h"
#include "engine/platform/RunWindowed.h"
#include "engine/platform/WindowOptions.h"
#include "engine/render/image/Image.h"
#include "tools/uikit_demo/DemoScenes.h"
#include "tools/uikit_demo/GameScreens.h"
#include "tools/uikit_demo/IconSheet.h"

int main(int argc, char** argv) {
  CLI::App cli("The game's widget kit, for looking at");
  engine::WindowOptions window;
  window.title = "Widget kit";
  engine::AddWindowOptions(cli, window);
  demo::View view = demo::View::Page;
  const std::map<std::string, demo::View> views{
      {"page", demo::View::Page}, {"hud", demo::View::Hud}, {"kit", demo::View::Kit}};
  cli.add_option("--view", view, "page (HUD and a page), hud, or kit (every icon and widget)")
      ->transform(CLI::CheckedTransformer(views, CLI::ignore_case));
  std::string screen;
  cli.add_option("--screen", screen, "one of the game's pages or overlays, as the game builds it")
      ->check(CLI::IsMember(demo::GameScreenNames()));
  std::string sheetPath;
  int sheetPixels = 128, sheetColumns = 8, sheetFirst = 0, sheetCount = 1000;
  cli.add_option("--icon-sheet", sheetPath, "write every icon into this PNG and stop (no window)");
  cli.add_option("--icon-pixels", sheetPixels, "icon size on the sheet")->check(CLI::Range(16, 512));
  cli.add_option("--icon-columns", sheetColumns, "icons per row on the sheet")->check(CLI::Range(1, 64));
  cli.add_option("--icon-first", sheetFirst, "first icon on the sheet")->check(CLI::NonNegativeNumber);
  cli.add_option("--icon-count", sheetCount, "number of icons on the sheet")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);

  if (!sheetPath.empty()) {
    const engine::Status written =
        engine::WritePng(sheetPath, demo::IconSheet(sheetPixels, sheetColumns, sheetFirst, sheetCount));
    if (!written) {
      std::fprintf(stderr, "uikit_demo: %s\n", written.Error().c_str());
      return 1;
    }
    return 0;
  }
  if (const engine::Status checked = engine::CheckWindowOptions(window, false); !checked) {
    std::fprintf(stderr, "uikit_demo: %s\n", checked.Error().c_str());
    return 2;
  }
  engine::World world;
  return engine::RunWindowed(world, window, [view, screen](engine::World& w) {
    demo::LoadDemo(w, view);  // also registers the street picture the game's screens stand on
    if (!screen.empty()) demo::LoadGameScreen(w, screen);
  });
}
