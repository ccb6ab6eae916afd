/*
 * Checks the RGBA image type and its PNG functions: a round trip through a temporary file, the
 * error text of failing calls, row flipping and the measure of colour variety. The tests build
 * their own images and share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/image/Image.h"

namespace engine {
namespace {

TEST(ImageTest, PngRoundTripKeepsPixelsAndOrientation) {
  ImageRgba image(3, 2, glm::u8vec4(10, 20, 30, 255));
  image.Set(0, 0, glm::u8vec4(255, 0, 0, 255));  // top left
  // Marking opposite corners differently exposes a flip or mirror; alpha 128 exposes a lost or
  // premultiplied alpha.
  image.Set(2, 1, glm::u8vec4(0, 0, 255, 128));  // bottom right
  const std::string path = (std::filesystem::temp_directory_path() / "taxishift_image_test.png").string();
  const Status written = WritePng(path, image);
  ASSERT_TRUE(written.Ok()) << written.Error();
  const Result<ImageRgba> back = ReadPng(path);
  // Removed before the assertion, because a failing ASSERT returns at once and would leave the
  // file behind.
  std::remove(path.c_str());
  ASSERT_TRUE(back.Ok()) << back.Error();
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, image.pixels);
}

TEST(ImageTest, ErrorsNameTheFile) {
  const Status unwritable = WritePng("/nonexistent-dir/shot.png", ImageRgba(2, 2));
  EXPECT_FALSE(unwritable.Ok());
  EXPECT_NE(unwritable.Error().find("/nonexistent-dir/shot.png"), std::string::npos);
  // An image without pixels must be refused, with the path still in the message.
  const Status empty = WritePng("/tmp/empty.png", ImageRgba());
  EXPECT_FALSE(empty.Ok());
  EXPECT_NE(empty.Error().find("/tmp/empty.png"), std::string::npos);
  const Result<ImageRgba> missing = ReadPng("/nonexistent-dir/none.png");
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("none.png"), std::string::npos);
}

TEST(ImageTest, FlipRowsSwapsTopAndBottom) {
  ImageRgba image(1, 3);
  // Red holds the row number, so 0, 1, 2 must become 2, 1, 0, the middle row staying put.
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
  // No pixels means zero colours, not one.
  EXPECT_EQ(MeasureVariety(ImageRgba()).distinctColors, 0);
}

}  // namespace
}  // namespace engine
