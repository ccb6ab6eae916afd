/*
 * Checks the sound and music switches by what reaches a recording audio backend instead of a
 * device. Some tests boot the game with chosen stored values, others start from the common fixture
 * and flip the switches while something plays. The store holds each switch inverted, 1 for off and
 * 0 for on, so a toggle is checked on both the live answer and the stored number.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/BackgroundMusic.h"
#include "GameFixture.h"

using Velmora::AudioManager;
using Velmora::BackgroundMusic;

namespace {

// Starts the game with these stored switch values and records the events raised at start.
struct Boot {
  // A negative value leaves its key unwritten, as on a first start. The store is filled and the
  // handlers are added before the scene loads, since the switches are read and announced during
  // the start.
  explicit Boot(int soundStored, int musicStored) : world(std::make_unique<engine::VirtualClock>()) {
    if (soundStored >= 0) world.Store().SetInt("isSoundEnabled", soundStored);
    if (musicStored >= 0) world.Store().SetInt("isMusicEnabled", musicStored);
    AudioManager::OnSoundStatusChangedEvent.Add(this, [this](bool on) { sound.push_back(on); });
    AudioManager::OnMusicStatusChangedEvent.Add(this, [this](bool on) { music.push_back(on); });
    game::RegisterGameScenes(world);
    world.LoadScene(game::kStartupScene);
    world.Tick();
  }
  ~Boot() {
    // The events are static and outlive this object, so handlers that capture it must go before it
    // does. The object's own address is the key for both adding and removing.
    AudioManager::OnSoundStatusChangedEvent.Remove(this);
    AudioManager::OnMusicStatusChangedEvent.Remove(this);
  }
  engine::RecordingAudioBackend& Heard() { return *world.GetSystem<engine::AudioSystem>().Recorder(); }
  engine::World world;
  std::vector<bool> sound;
  std::vector<bool> music;
};

}  // namespace

TEST(AudioSwitchesTest, StoredSwitchesAreReadAtStartAndOnlyOffSwitchesAreAnnounced) {
  struct Case {
    int soundStored, musicStored;
    bool soundOn, musicOn;
    std::vector<bool> soundEvents, musicEvents;
  };
  // In the second row a stored 1 means sound off and raises one false. In the third a stored 0
  // means sound on and raises nothing.
  const Case cases[] = {
      {-1, -1, true, true, {}, {}},
      {1, -1, false, true, {false}, {}},
      {0, 1, true, false, {}, {false}},
  };
  for (const Case& c : cases) {
    // Each pass boots a new game, and the previous one is gone by then, so Instance refers to the
    // current world.
    Boot boot(c.soundStored, c.musicStored);
    EXPECT_EQ(AudioManager::Instance()->IsSoundEnabled(), c.soundOn);
    EXPECT_EQ(AudioManager::Instance()->IsMusicEnabled(), c.musicOn);
    EXPECT_EQ(boot.sound, c.soundEvents);
    EXPECT_EQ(boot.music, c.musicEvents);
  }
}

TEST(AudioSwitchesTest, WithSoundOffNoEffectIsHeard) {
  Boot boot(1, -1);
  AudioManager* audio = AudioManager::Instance();
  audio->PlayButtonClickSound();
  audio->PlayDoorOpen();
  audio->PlayDoorClose();
  audio->PlayClipLow(0.15f);
  audio->PlayLoopSound(audio->ringtoneSound, 1.0f);
  // Looks at everything recorded, not just at what is audible now, so an effect that started and
  // was cut at once would fail too.
  EXPECT_TRUE(boot.Heard().Entries().empty());
}

class AudioTest : public GameFixture {};

TEST_F(AudioTest, EffectsPlayOnTheirSourcesAndTheLoopStops) {
  AudioManager* audio = AudioManager::Instance();
  audio->PlayButtonClickSound();
  audio->PlayButtonClickSound();  // overlapping
  audio->PlayDoorOpen();
  audio->PlayLoopSound(audio->ringtoneSound, 1.0f);
  // Two clicks in the list show that the second plays beside the first and does not restart it.
  EXPECT_EQ(Heard().Audible(), (std::vector<std::string>{"ButtonClick", "ButtonClick", "DoorOpen", "PhoneRing"}));
  // Five seconds outlast the one-shot effects, leaving only what loops.
  world.RunFor(5.0);
  EXPECT_EQ(Heard().Audible(), std::vector<std::string>{"PhoneRing"}) << "the ring loops";
  audio->StopLoopSound(audio->ringtoneSound, 1.0f);
  EXPECT_TRUE(Heard().Audible().empty());
}

// The sound switch flipped while the ring loops: the store holds the inverse, the listeners
// hear the new value, effects fall silent, and stopping the loop does nothing until the switch
// is back on.
TEST_F(AudioTest, ToggleSoundSilencesEffectsAndLeavesTheLoopAlone) {
  std::vector<bool> told;
  AudioManager::OnSoundStatusChangedEvent.Add(this, [&](bool on) { told.push_back(on); });
  AudioManager* audio = AudioManager::Instance();
  audio->PlayLoopSound(audio->ringtoneSound, 1.0f);
  ASSERT_EQ(Heard().Audible(), std::vector<std::string>{"PhoneRing"});

  audio->ToggleSoundStatus();
  EXPECT_FALSE(audio->IsSoundEnabled());
  EXPECT_EQ(world.Store().GetInt("isSoundEnabled", -1), 1);
  // The recorder's count keeps growing, so the silent click is proved by no change from here, and
  // the later one by exactly one more.
  const int clicks = Heard().StartsOf("ButtonClick");
  audio->PlayButtonClickSound();
  EXPECT_EQ(Heard().StartsOf("ButtonClick"), clicks);
  audio->StopLoopSound(audio->ringtoneSound, 0.5f);
  EXPECT_EQ(Heard().Audible(), std::vector<std::string>{"PhoneRing"}) << "stopping does nothing while sound is off";

  audio->ToggleSoundStatus();
  EXPECT_TRUE(audio->IsSoundEnabled());
  EXPECT_EQ(world.Store().GetInt("isSoundEnabled", -1), 0);
  audio->StopLoopSound(audio->ringtoneSound, 0.5f);
  EXPECT_TRUE(Heard().Audible().empty());
  audio->PlayButtonClickSound();
  EXPECT_EQ(Heard().StartsOf("ButtonClick"), clicks + 1);
  // One event for each flip, carrying the new state rather than the inverted number from the
  // store.
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  // The handler refers to a local list, so it must not stay on the static event after the test.
  AudioManager::OnSoundStatusChangedEvent.Remove(this);
}

TEST_F(AudioTest, MusicFollowsTheSwitchAndTheStoreHoldsTheInverse) {
  BackgroundMusic::Instance()->StartBGMusic();
  // The same source is kept across both flips, which shows that the switch acts on the running
  // track.
  engine::AudioSource* track = BackgroundMusic::Instance()->CurrentAudioSource.Get();
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(track->IsPlaying());
  AudioManager::Instance()->ToggleMusicStatus();
  EXPECT_FALSE(track->IsPlaying());
  // Paused rather than merely silent, so switching back on can carry on with the same track.
  EXPECT_TRUE(track->IsPaused());
  EXPECT_EQ(world.Store().GetInt("isMusicEnabled", -1), 1);
  AudioManager::Instance()->ToggleMusicStatus();
  EXPECT_TRUE(track->IsPlaying());
  EXPECT_EQ(world.Store().GetInt("isMusicEnabled", -1), 0);
}

TEST(MusicTest, StoredMusicOffKeepsTheStartScreenQuietUntilSwitchedOn) {
  Boot boot(-1, 1);
  BackgroundMusic::Instance()->StartBGMusic();
  // Even with music off a current source exists; it just does not play. The switch then has
  // something to start.
  EXPECT_FALSE(BackgroundMusic::Instance()->CurrentAudioSource->IsPlaying());
  AudioManager::Instance()->ToggleMusicStatus();
  EXPECT_TRUE(BackgroundMusic::Instance()->CurrentAudioSource->IsPlaying());
  // Neither the start with music off nor the switch may add a second start of the track.
  EXPECT_EQ(boot.Heard().StartsOf("MusicLoop"), 1);
}
