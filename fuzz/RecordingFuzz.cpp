// DATA/replays/*.tsr: a recorded ride (start state, input tape, path and end), read from a file
// the player may have copied from anywhere. An input that is not a file is taken as a file's
// body and packed with a good checksum, so that the fuzzing reaches the reader of the body
// behind the checksum. What reads back is written again byte for byte.
#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/replay/LevelRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  constexpr std::string_view kMagic = "TSRP";
  const bool isFile = size >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), input.begin());
  const std::vector<std::uint8_t> file =
      isFile ? std::vector<std::uint8_t>(input.begin(), input.end()) : game::PackRecordingBody(input);
  const engine::Result<game::LevelRecording> recording = game::ParseRecording(file);
  if (!recording) {
    fuzz::CheckMessage(recording.Error());
    return 0;
  }
  const std::vector<std::uint8_t> written = game::EncodeRecording(*recording);
  const engine::Result<game::LevelRecording> again = game::ParseRecording(written);
  fuzz::Check(static_cast<bool>(again), "a recording written from one read does not read back",
              again ? "" : again.Error());
  fuzz::Check(game::EncodeRecording(*again) == written, "a recording read back writes different bytes");
  return 0;
}
