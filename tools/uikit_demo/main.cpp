// uikit_demo: shows the game's widget kit in a window (a sample page, a HUD strip and every
// icon), or writes every icon into one picture with --icon-sheet.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/render/image/Image.h"
#include "tools/uikit_demo/IconSheet.h"

int main(int argc, char** argv) {
  CLI::App cli("The game's widget kit, for looking at");
  std::string sheetPath;
  int sheetPixels = 128, sheetColumns = 8, sheetFirst = 0, sheetCount = 1000;
  cli.add_option("--icon-sheet", sheetPath, "write every icon into this PNG and stop");
  cli.add_option("--icon-pixels", sheetPixels, "icon size on the sheet")->check(CLI::Range(16, 512));
  cli.add_option("--icon-columns", sheetColumns, "icons per row on the sheet")->check(CLI::Range(1, 64));
  cli.add_option("--icon-first", sheetFirst, "first icon on the sheet")->check(CLI::NonNegativeNumber);
  cli.add_option("--icon-count", sheetCount, "number of icons on the sheet")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);
  if (!sheetPath.empty()) {
    std::string error;
    if (!engine::WritePng(sheetPath, demo::IconSheet(sheetPixels, sheetColumns, sheetFirst, sheetCount), error)) {
      std::fprintf(stderr, "uikit_demo: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  return 0;
}
