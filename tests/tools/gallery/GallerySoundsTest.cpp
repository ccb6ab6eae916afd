/*
 * Makes each gallery sound and checks its name, its loudness and that a second call returns the
 * same clip. The names matter because the gallery tests count sounds by them.
 */
#include "tools/gallery/GallerySounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gallery {
namespace {

TEST(GallerySoundsTest, EachSoundIsAudibleInRangeAndNamedAsTheGalleryPlaysIt) {
  const std::pair<engine::ClipRef (*)(), const char*> cases[] = {
      {sounds::Click, "ButtonClick"},   {sounds::Horn, "Horn"},      {sounds::DoorOpen, "DoorOpen"},
      {sounds::DoorClose, "DoorClose"}, {sounds::Ring, "PhoneRing"}, {sounds::CashTick, "CashTick"},
      {sounds::Music, "MusicLoop"},
  };
  for (const auto& [make, name] : cases) {
    const engine::ClipRef clip = make();
    ASSERT_TRUE(clip && clip->samples) << name;
    EXPECT_EQ(clip->name, name);
    float peak = 0.0f;
    for (float s : *clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_EQ(make(), clip) << name << " is made once";
  }
  // The music loops: its notes have died out at the seam.
  const std::vector<float>& music = *sounds::Music()->samples;
  // A loop jumps from the last sample straight to the first, so a larger gap between them would be
  // heard as a click.
  EXPECT_LT(std::fabs(music.front() - music.back()), 0.01f);
}

}  // namespace
}  // namespace gallery
