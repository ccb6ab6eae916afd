#include "game/replay/ReplayViewer.h"

#include <ostream>

namespace game {

int RunReplayWindow(const std::filesystem::path& file, const engine::WindowOptions&, std::ostream& err) {
  err << "taxishift: " << file.string() << ": playing in a window is not built yet\n";
  return 1;
}

}  // namespace game
