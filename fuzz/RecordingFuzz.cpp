// DATA/replays/*.tsr: a recorded ride (start state, input tape, path and end), read from a file
// the player may have copied from anywhere. What reads back is written again byte for byte.
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/replay/LevelRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<game::LevelRecording> recording = game::ParseRecording(std::span<const std::uint8_t>(data, size));
  if (!recording) {
    fuzz::CheckMessage(recording.Error());
    return 0;
  }
  const std::vector<std::uint8_t> written = game::EncodeRecording(*recording);
  const engine::Result<game::LevelRecording> again = game::ParseRecording(written);
  fuzz::Check(static_cast<bool>(again), "a recording written from one read does not read back", again ? "" : again.Error());
  fuzz::Check(game::EncodeRecording(*again) == written, "a recording read back writes different bytes");
  return 0;
}
