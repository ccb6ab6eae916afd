/*
 * Drives an AudioSource on an object in a real World and checks what reaches the recording backend
 * of the world's AudioSystem. The source is the input side and the recorder the output side: a
 * test sets a clip, lets the world run for some seconds, then compares the audible clip names, the
 * logged entries and the source's own state. One-shots and the main voice are told apart, since
 * only the main voice counts for IsPlaying.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  World world;
  // Members are built in the order they are declared: the object needs the world, and the source
  // needs the object.
  Object& object = world.CreateObject("speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
  RecordingAudioBackend& heard = *world.GetSystem<AudioSystem>().Recorder();
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  auto click = SilentClip("click", 0.1f);
  source.PlayOneShot(click);
  source.PlayOneShot(click);
  EXPECT_EQ(heard.Audible(), (std::vector<std::string>{"click", "click"}));
  EXPECT_FALSE(source.IsPlaying()) << "one-shots are not the main voice";
  world.RunFor(0.2);
  EXPECT_TRUE(heard.Audible().empty());
  EXPECT_EQ(heard.StartsOf("click"), 2);
}

TEST_F(AudioSourceTest, MainVoiceLoopsPausesAndStops) {
  source.clip = SilentClip("music", 1.0f);
  source.loop = true;
  source.Play();
  world.RunFor(2.5);
  EXPECT_TRUE(source.IsPlaying());
  // 2.5 s of a 1 s loop is two whole passes and 0.5 s of the third.
  EXPECT_NEAR(source.PlaybackTime(), 0.5, 0.02);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(heard.Audible().empty());
  world.RunFor(1.0);
  source.UnPause();
  EXPECT_NEAR(source.PlaybackTime(), 0.5, 0.02) << "paused time does not count";
  EXPECT_EQ(heard.Audible(), std::vector<std::string>{"music"});
  object.SetActive(false);
  EXPECT_TRUE(heard.Audible().empty()) << "hiding the object stops it";
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAndVolumeIsClamped) {
  source.clip = SilentClip("horn", 0.5f);
  source.SetVolume(1.7f);
  EXPECT_EQ(source.Volume(), 1.0f);
  source.Play();
  world.RunFor(0.6);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(heard.Audible().empty());
}

// An engine sound's volume follows the revs every frame; over a long run the recorder
// must neither keep an entry per frame nor lose count of the voices started.
TEST_F(AudioSourceTest, RecorderStaysBoundedOverALongRunAndKeepsStartCounts) {
  source.clip = SilentClip("engine", 1.0f);
  source.loop = true;
  source.Play();
  auto click = SilentClip("click", 0.01f);
  // Three times the limit, so the log has to drop entries whatever the limit is.
  const int frames = static_cast<int>(RecordingAudioBackend::kKeptEntries) * 3;
  for (int frame = 0; frame < frames; ++frame) {
    // The volume steps from 0.2 up to about 0.63 and back every seven frames. It differs from the
    // frame before each time, so no call is skipped as unchanged.
    source.SetVolume(0.2f + 0.5f * static_cast<float>(frame % 7) / 7.0f);
    if (frame % 2 == 0) source.PlayOneShot(click);
  }
  EXPECT_LE(heard.Entries().size(), RecordingAudioBackend::kKeptEntries);
  EXPECT_EQ(heard.StartsOf("engine"), 1);
  // Clicks start on even frames, so frames / 2 is exact only while kKeptEntries, and with it
  // frames, is even.
  EXPECT_EQ(heard.StartsOf("click"), frames / 2) << "starts dropped from the log still count";
  ASSERT_FALSE(heard.Entries().empty());
  const auto& last = heard.Entries().back();
  // With an even frame count the last frame is odd: it sets the volume and starts no click after
  // it.
  EXPECT_EQ(last.kind, RecordingAudioBackend::Kind::Volume) << "the newest entries are the ones kept";
  EXPECT_EQ(last.volume, source.Volume());
}

TEST_F(AudioSourceTest, UnchangedVolumeIsNotSentAgain) {
  source.clip = SilentClip("engine", 1.0f);
  source.loop = true;
  source.SetVolume(0.5f);
  source.Play();
  // Counted after Play, so the entries made by starting the voice are left out.
  const std::size_t before = heard.Entries().size();
  source.SetVolume(0.5f);
  source.SetVolume(0.7f);
  source.SetVolume(0.7f);
  // Of the three calls only the step from 0.5 to 0.7 adds an entry.
  EXPECT_EQ(heard.Entries().size(), before + 1);
  EXPECT_EQ(heard.Entries().back().volume, 0.7f);
}

}  // namespace
}  // namespace engine
