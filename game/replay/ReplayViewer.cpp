#include "game/replay/ReplayViewer.h"

#include <ostream>

namespace game {

int RunReplayWindow(std::shared_ptr<const LevelRecording>, const engine::WindowOptions&, std::ostream& err) {
  err << "taxishift: playing in a window is not built yet\n";
  return 1;
}

}  // namespace game
