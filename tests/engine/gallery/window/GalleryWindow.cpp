// Runs the gallery in a window with the windowed run's options; the smoke test drives it under
// Xvfb, and it serves to measure frame times.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/core/World.h"
#include "engine/gallery/Gallery.h"
#include "engine/platform/RunWindowed.h"

// Mesa and SDL keep some allocations until the process ends; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libSDL2\nleak:libX11\n"
         "leak:libdbus\nleak:libpulse\nleak:libasound\nleak:libEGL\nleak:libGL\n";
}

int main(int argc, char** argv) {
  engine::WindowOptions options;
  options.title = "Taxi Shift gallery";
  CLI::App cli{"The gallery scene in a window", "gallery_window"};
  engine::AddWindowOptions(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }
  if (const std::string problem = engine::CheckWindowOptions(options, false); !problem.empty()) {
    std::fprintf(stderr, "gallery_window: %s\n", problem.c_str());
    return 2;
  }
  engine::World world;
  return engine::RunWindowed(world, options, [](engine::World& w) { engine::LoadGallery(w); });
}
