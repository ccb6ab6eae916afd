#include "engine/platform/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What the process writes to its standard error while `run` runs.
template <class Run>
std::string StandardErrorOf(Run run) {
  std::fflush(stderr);
  const std::string path = ::testing::TempDir() + "sdl_audio_stderr.txt";
  const int saved = ::dup(2);
  FILE* file = std::fopen(path.c_str(), "w");
  ::dup2(::fileno(file), 2);
  run();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SdlAudioBackendTest, WithoutASoundDeviceOneLineSaysTheGameRunsSilent) {
  // A device that cannot be there, through the driver that talks most when it finds none.
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("AUDIODEV", "hw:CARD=TaxiShiftNoSuchCard", 1);
  log::SetQuiet(true);
  log::SetCapture(true);
  bool device = true;
  const std::string written = StandardErrorOf([&] {
    SdlAudioBackend backend;
    device = backend.HasDevice();
  });
  const std::string lines = log::TakeCaptured();
  log::SetCapture(false);
  log::SetQuiet(false);
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("AUDIODEV");
  ASSERT_FALSE(device);
  EXPECT_EQ(written, "") << "the sound libraries' own complaints";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_NE(lines.find("runs silent"), std::string::npos) << lines;
}

}  // namespace
}  // namespace engine
