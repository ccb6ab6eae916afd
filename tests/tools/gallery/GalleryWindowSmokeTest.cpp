#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/RunWindowed.h"
#include "engine/render/image/Image.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ChildProcess.h"

namespace gallery {
namespace {

using namespace engine;

using testsupport::OnPath;
using testsupport::RunProgram;

// The windowed gallery under a virtual X server: it must start, draw, and save a screenshot that
// shows a picture, not a blank or single-colour window.
TEST(GalleryWindowSmokeTest, ScreenshotShowsAPicture) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("taxishift_gallery_" + std::to_string(getpid()) + ".png");
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("taxishift_gallery_data_" + std::to_string(getpid()));
  std::filesystem::remove(shot);
  const int status = RunProgram({"timeout", "300", "xvfb-run", "-a", "-s", "-screen 0 1280x720x24",
                                 TAXISHIFT_EXECUTABLE, "--gallery", "--data-dir", data.string(), "--window", "1280x720",
                                 "--screenshot", shot.string(), "--after", "1.5"});
  std::filesystem::remove_all(data);
  ASSERT_EQ(status, 0) << "the windowed gallery failed";
  const auto image = ReadPng(shot.string());
  std::filesystem::remove(shot);
  ASSERT_TRUE(image.Ok()) << image.Error();
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  const ImageVariety whole = MeasureVariety(*image);
  EXPECT_GT(whole.distinctColors, 200) << "too few colours for a drawn scene";
  EXPECT_LT(whole.dominantShare, 0.4) << "one colour covers most of the window";
  // The 3D view on the right and the UI panel on the left both drew something.
  for (const auto& [x0, x1] : {std::pair{20, 400}, std::pair{500, 1260}}) {
    ImageRgba part(x1 - x0, 600);
    for (int y = 0; y < 600; ++y) {
      for (int x = x0; x < x1; ++x) part.Set(x - x0, y, image->At(x, y + 60));
    }
    EXPECT_GT(MeasureVariety(part).distinctColors, 50) << "columns " << x0 << ".." << x1;
  }
}

// A render scale on the command line draws the 3D view at fewer pixels (the window and its UI
// keep their size) and becomes the player's stored setting; "auto" stores automatic again.
TEST(GalleryWindowSmokeTest, RenderScaleDrawsAPictureAndIsKeptInTheStore) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const std::string tag = std::to_string(getpid());
  const std::filesystem::path shot = std::filesystem::temp_directory_path() / ("taxishift_scale_" + tag + ".png");
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("taxishift_scale_data_" + tag);
  auto stored = [&] {
    auto store = OpenDataStore(data);
    return store ? (*store)->GetInt(kRenderScaleKey, -1) : -2;
  };
  auto run = [&](const std::string& scale, bool screenshot) {
    std::vector<std::string> args{
        "timeout",   "300",        "xvfb-run",    "-a",       "-s",       "-screen 0 1280x720x24", TAXISHIFT_EXECUTABLE,
        "--gallery", "--data-dir", data.string(), "--window", "1280x720", "--render-scale",        scale};
    for (const std::string& more : screenshot
                                       ? std::vector<std::string>{"--screenshot", shot.string(), "--after", "1.0"}
                                       : std::vector<std::string>{"--run-for", "0.3"}) {
      args.push_back(more);
    }
    return RunProgram(args);
  };
  ASSERT_EQ(run("0.5", true), 0);
  EXPECT_EQ(stored(), 50);
  const auto image = ReadPng(shot.string());
  std::filesystem::remove(shot);
  ASSERT_TRUE(image.Ok()) << image.Error();
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  EXPECT_GT(MeasureVariety(*image).distinctColors, 200) << "the scaled-up view and the UI show a scene";
  ASSERT_EQ(run("auto", false), 0);
  EXPECT_EQ(stored(), 0);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace gallery
