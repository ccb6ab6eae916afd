/*
 * Loads the whole gallery scene without a window and works it by tapping named elements. A tap
 * goes from the element's screen rectangle through the UI dispatcher to the widget, and one tick
 * lets the scene react. The results are read from the recording audio backend, which counts the
 * starts of each sound by name, and from the animators, texts and transforms. Slower effects need
 * the world to run on before they are checked.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

using namespace engine;

// The gallery headless, driven by taps through the UI dispatcher as a player would.
class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetQuiet(true);
    LoadGallery(world);
    world.RunFor(1.5);  // past the pop-in
    recorder = world.GetSystem<AudioSystem>().Recorder();
    // A fatal failure here keeps the test body from running, so the tests can use the recorder
    // without checking it.
    ASSERT_NE(recorder, nullptr);
  }
  void TearDown() override { log::SetQuiet(false); }

  Object& Find(const char* name) {
    Object* object = world.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // Taps the middle of an element, in the dispatcher's screen space (origin top left).
  void Tap(const char* name) { TapAt(ScreenRect(Find(name), screen).Center()); }
  // Takes a point with y measured upwards, as the screen rectangles give it, and flips it for the
  // dispatcher. The tick is part of the tap, so callers can check the immediate effects straight
  // away.
  void TapAt(glm::vec2 uiPoint) {
    input.Ui().Tap(glm::vec2(uiPoint.x, screen.y - uiPoint.y));
    world.Tick();
  }
  Animator& AnimatorOf(const char* name) { return *Find(name).GetComponent<Animator>(); }

  World world;
  glm::vec2 screen{1920, 1080};
  InputSystem& input = InputSystem::Of(world);
  RecordingAudioBackend* recorder = nullptr;
};

TEST_F(GalleryTest, TheStreetIsThereAndMusicAndEngineLoop) {
  for (const char* name : {"Taxi", "Door1", "PassingCar", "Passenger", "MainCamera", "MinimapCamera", "Panel"}) {
    EXPECT_NE(world.Find(name), nullptr) << name;
  }
  EXPECT_EQ(recorder->StartsOf("MusicLoop"), 1);
  EXPECT_EQ(recorder->StartsOf("EngineLoop"), 1);
  // The passing car drives along its street.
  const float x = Find("PassingCar").transform.Position().x;
  world.RunFor(1.0);
  // The car drives towards smaller x, by more than 5 units in the second.
  EXPECT_LT(Find("PassingCar").transform.Position().x, x - 5.0f);
}

TEST_F(GalleryTest, EveryTapClicksAndEachButtonDoesItsThing) {
  struct Case {
    const char* button;
    const char* sound;  // besides the click; nullptr for none
  };
  // The order matters for the door button, which is listed twice: the first tap opens the door and
  // the second closes it.
  const Case cases[] = {{"HornButton", "Horn"},      {"DoorButton", "DoorOpen"}, {"DoorButton", "DoorClose"},
                        {"CallButton", "PhoneRing"}, {"CashButton", "CashTick"}, {"MusicButton", nullptr},
                        {"OpacityButton", nullptr},  {"PopInButton", nullptr}};
  int clicks = recorder->StartsOf("ButtonClick");
  for (const Case& c : cases) {
    // Counts run on for the whole test, so each case compares with the count just before its own
    // tap. The click total goes up by one per case in the same way.
    const int before = c.sound ? recorder->StartsOf(c.sound) : 0;
    Tap(c.button);
    EXPECT_EQ(recorder->StartsOf("ButtonClick"), ++clicks) << c.button;
    if (c.sound) {
      EXPECT_EQ(recorder->StartsOf(c.sound), before + 1) << c.button;
    }
    world.RunFor(1.0);  // let pop-ins finish before the next tap
  }
  Tap("DisabledButton");
  EXPECT_EQ(recorder->StartsOf("ButtonClick"), clicks);
}

TEST_F(GalleryTest, DoorAndPassengerAnimatorsFollowTheirButtons) {
  EXPECT_EQ(AnimatorOf("Door1").CurrentState(), "DoorIdle");
  Tap("DoorButton");
  world.RunFor(1.0);
  EXPECT_EQ(AnimatorOf("Door1").CurrentState(), "doorOpen");
  // This is a quaternion part, the sine of half the turn about the y axis. 0.3 is passed at about
  // 35 degrees, and a swing of 65 degrees gives about 0.54.
  EXPECT_GT(std::abs(Find("Door1").transform.localRotation.y), 0.3f);  // swung open
  Tap("DoorButton");
  world.RunFor(1.0);
  EXPECT_NEAR(Find("Door1").transform.localRotation.y, 0.0f, 1e-3f);

  EXPECT_EQ(AnimatorOf("Passenger").CurrentState(), "Idle");
  Tap("CallButton");
  EXPECT_EQ(AnimatorOf("Passenger").CurrentState(), "CallTaxi");
  Tap("CallButton");
  EXPECT_EQ(AnimatorOf("Passenger").CurrentState(), "Idle");
}

TEST_F(GalleryTest, MusicPausesAndResumesOpacityCyclesPopInReplays) {
  AudioSource& music = *Find("Music").GetComponent<AudioSource>();
  Tap("MusicButton");
  EXPECT_TRUE(music.IsPaused());
  Tap("MusicButton");
  EXPECT_TRUE(music.IsPlaying());

  CanvasGroup& group = *Find("Panel").GetComponent<CanvasGroup>();
  Tap("OpacityButton");
  EXPECT_LT(group.alpha, 1.0f);
  // The opacity goes round in three steps: the first tap dims the panel and the third brings it
  // back to full.
  Tap("OpacityButton");
  Tap("OpacityButton");
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);

  Object& panel = Find("Panel");
  Tap("PopInButton");
  EXPECT_LT(panel.transform.localScale.x, 0.5f);  // jumped small
  world.RunFor(2.0);
  EXPECT_FLOAT_EQ(panel.transform.localScale.x, 1.0f);  // and grew back to its own size
}

TEST_F(GalleryTest, DropdownOpensAndAnEntryIsChosen) {
  Dropdown& dropdown = *Find("Language").GetComponent<Dropdown>();
  const int clicks = recorder->StartsOf("ButtonClick");
  Tap("Language");
  ASSERT_TRUE(dropdown.expanded);
  // The entries have no object names to tap, so their rectangles are worked out from the
  // dropdown's own one. Index 1 is the second entry, which is also the value expected below.
  const std::vector<Rect> entries = dropdown.EntryRects(ScreenRect(dropdown.GetObject(), screen));
  TapAt(entries[1].Center());
  EXPECT_FALSE(dropdown.expanded);
  EXPECT_EQ(dropdown.value, 1);
  EXPECT_EQ(Find("Choice").GetComponent<Text>()->text, "Chosen: Deutsch");
  // Opening the list and choosing an entry are two taps but add a single click sound.
  EXPECT_EQ(recorder->StartsOf("ButtonClick"), clicks + 1);
  EXPECT_EQ(Find("Cash").GetComponent<Text>()->text, "Cash 1200");
}

}  // namespace
}  // namespace gallery
