#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/image/Image.h"

namespace engine {
namespace {

TEST(ImageTest, PngRoundTripKeepsPixelsAndOrientation) {
  ImageRgba image(3, 2, glm::u8vec4(10, 20, 30, 255));
  image.Set(0, 0, glm::u8vec4(255, 0, 0, 255));  // top left
  image.Set(2, 1, glm::u8vec4(0, 0, 255, 128));  // bottom right
  const std::string path = (std::filesystem::temp_directory_path() / "taxishift_image_test.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(path, image, error)) << error;
  const auto back = ReadPng(path, error);
  std::remove(path.c_str());
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, image.pixels);
}

TEST(ImageTest, ErrorsNameTheFile) {
  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", ImageRgba(2, 2), error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  EXPECT_FALSE(WritePng("/tmp/empty.png", ImageRgba(), error));
  EXPECT_FALSE(ReadPng("/nonexistent-dir/none.png", error).has_value());
  EXPECT_NE(error.find("none.png"), std::string::npos);
}

TEST(ImageTest, FlipRowsSwapsTopAndBottom) {
  ImageRgba image(1, 3);
  for (int y = 0; y < 3; ++y) image.Set(0, y, glm::u8vec4(static_cast<std::uint8_t>(y), 0, 0, 255));
  image.FlipRows();
  EXPECT_EQ(image.At(0, 0).r, 2);
  EXPECT_EQ(image.At(0, 1).r, 1);
  EXPECT_EQ(image.At(0, 2).r, 0);
}

TEST(ImageTest, VarietyTellsFlatFromBusyPictures) {
  const ImageVariety flat = MeasureVariety(ImageRgba(64, 64, glm::u8vec4(0, 0, 0, 255)));
  EXPECT_EQ(flat.distinctColors, 1);
  EXPECT_DOUBLE_EQ(flat.dominantShare, 1.0);
  const ImageVariety checker = MeasureVariety(Checkerboard(64, 8, {255, 255, 255, 255}, {0, 0, 0, 255}));
  EXPECT_EQ(checker.distinctColors, 2);
  EXPECT_DOUBLE_EQ(checker.dominantShare, 0.5);
  // Alpha does not make a colour distinct.
  ImageRgba alpha(2, 1, glm::u8vec4(5, 5, 5, 255));
  alpha.Set(1, 0, glm::u8vec4(5, 5, 5, 0));
  EXPECT_EQ(MeasureVariety(alpha).distinctColors, 1);
  EXPECT_EQ(MeasureVariety(ImageRgba()).distinctColors, 0);
}

}  // namespace
}  // namespace engine
