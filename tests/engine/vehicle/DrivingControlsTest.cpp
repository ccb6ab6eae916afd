/*
 * Operates DrivingControls through an InputSystem, with keys, pointers and a tilt axis, and checks
 * the gas, brake, handbrake and steer values that Current reports. The fixture builds the controls
 * on a canvas inside a loaded scene, next to the EventSystem that pointer events go through. Input
 * set by a test is picked up when frames run, so each change is followed by at least one frame
 * before the result is read. Some tests also check what the player sees: pedal positions, which
 * steering controls are active and the picture of the wheel.
 */
#include "engine/vehicle/DrivingControls.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/image/SpriteRecipes.h"
#include "engine/render/scene/SpriteLibrary.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// Gives a default canvas the scale 1, so layout units and window pixels are the same length.
constexpr glm::vec2 kScreen{1920.0f, 1080.0f};

// Pedals bottom right, arrows and wheel bottom left (the wheel and the arrows take turns).
DrivingControlsLayout TestLayout() {
  // Each entry holds an anchor, an offset from it, a size and a label. The pedals are anchored to
  // the right edge, so their negative x offsets lead inwards.
  DrivingControlsLayout layout;
  layout.brakePedal = {{1.0f, 0.0f}, {-336.0f, 126.0f}, {200.0f, 150.0f}, "BRAKE"};
  layout.gasPedal = {{1.0f, 0.0f}, {-100.0f, 165.0f}, {150.0f, 250.0f}, "GAS"};
  layout.leftArrow = {{0.0f, 0.0f}, {130.0f, 130.0f}, {170.0f, 170.0f}, "<"};
  layout.rightArrow = {{0.0f, 0.0f}, {340.0f, 130.0f}, {170.0f, 170.0f}, ">"};
  layout.steeringWheel = {{0.0f, 0.0f}, {200.0f, 160.0f}, {300.0f, 300.0f}, ""};
  return layout;
}

class DrivingControlsTest : public ::testing::Test {
 protected:
  DrivingControlsTest() {
    // Runs during LoadScene, so controls is null until then.
    world.RegisterScene("S", [this](Scene& scene) {
      Object& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<RectTransform>();
      canvas.AddComponent<Canvas>();
      scene.CreateObject("EventSystem").AddComponent<EventSystem>();
      controls = &DrivingControls::Build(canvas, TestLayout());
    });
    input().SetScreenSize(kScreen);
    world.LoadScene("S");
    world.RunFrames(1);
  }
  InputSystem& input() { return InputSystem::Of(world); }
  // The centre of a control in window pixels (origin top left).
  glm::vec2 Centre(const Ref<Object>& control) {
    // ScreenRect measures y from the bottom and pointers from the top: a centre 200 above the
    // bottom edge becomes 1080 - 200 = 880.
    const glm::vec2 c = ScreenRect(*control, kScreen).Center();
    return {c.x, kScreen.y - c.y};
  }
  World world;
  DrivingControls* controls = nullptr;
};

// The keys drive only while the controls are the screen on top, and a key held as they come back
// waits to be pressed again.
TEST_F(DrivingControlsTest, KeysDriveOnlyWhileTheControlsAreOnTop) {
  Object& page = world.CreateObject("Page");
  page.SetParent(controls->GetObject().Parent());
  page.AddComponent<RectTransform>().Stretch();
  page.AddComponent<FocusScope>();
  page.SetActive(false);
  Canvas& canvas = *controls->GetObject().Parent()->GetComponent<Canvas>();
  struct Case {
    const char* what;
    std::function<void(bool)> cover;  // true: covers the controls, false: takes it away again
  };
  const Case cases[] = {
      {"a page over them", [&](bool on) { page.SetActive(on); }},
      {"their canvas off", [&](bool on) { canvas.SetEnabled(!on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.cover(true);
    // The keys go down while the controls are covered and stay down when the cover is taken away,
    // which is the case the second gas check is about.
    input().SetControl("Key:W", 1.0f);
    input().SetControl("Key:Space", 1.0f);
    world.RunFrames(2);
    EXPECT_EQ(controls->Current().gas, 0.0f);
    EXPECT_FALSE(controls->Current().handbrake);
    c.cover(false);
    world.RunFrames(2);
    EXPECT_EQ(controls->Current().gas, 0.0f) << "W is held from before: it waits to be pressed again";
    input().SetControl("Key:W", 0.0f);
    input().SetControl("Key:Space", 0.0f);
    // This frame lets the controls see the key up; without it the release and the new press would
    // fall into the same frame.
    world.RunFrames(1);
    input().SetControl("Key:W", 1.0f);
    world.RunFrames(1);
    EXPECT_EQ(controls->Current().gas, 1.0f);
    // Leaves no key held for the next case.
    input().SetControl("Key:W", 0.0f);
    world.RunFrames(1);
  }
}

TEST_F(DrivingControlsTest, KeyboardAndPedalsDriveTheSameInputs) {
  input().SetControl("Key:W", 1.0f);
  world.RunFrames(1);
  EXPECT_EQ(controls->Current().gas, 1.0f);
  input().SetControl("Key:W", 0.0f);
  world.RunFrames(1);
  EXPECT_EQ(controls->Current().gas, 0.0f);

  // Read before the press, because the pedal's own position moves down by pedalPressDepth while it
  // is held.
  const glm::vec2 home = controls->brakePedalHome;
  input().PointerDown(1, Centre(controls->brakePedal));
  world.RunFrames(1);
  EXPECT_EQ(controls->Current().brake, 1.0f);
  EXPECT_EQ(controls->brakePedal->GetComponent<RectTransform>()->anchoredPosition,
            home - glm::vec2(0.0f, controls->pedalPressDepth));
  input().PointerUp(1, Centre(controls->brakePedal));
  world.RunFrames(1);
  EXPECT_EQ(controls->Current().brake, 0.0f);
  EXPECT_EQ(controls->brakePedal->GetComponent<RectTransform>()->anchoredPosition, home);
}

TEST_F(DrivingControlsTest, MovedPedalsRestAtTheirNewRememberedHomes) {
  auto* rect = controls->gasPedal->GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  rect->anchoredPosition = {113.0f, 165.0f};
  // Has to come after the move, since it takes the pedal's present position as its home. The
  // frames that follow show that nothing pulls the pedal back to the old place.
  controls->RememberPedalHomes();
  world.RunFrames(2);
  EXPECT_EQ(controls->gasPedalHome, glm::vec2(113.0f, 165.0f));
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(113.0f, 165.0f));
}

TEST_F(DrivingControlsTest, OnlyTheActiveSteeringInputShowsItsControls) {
  // Tilt needs no control on the screen, so neither the arrows nor the wheel are expected there.
  // The gas pedal stays in all three modes.
  struct Case {
    DrivingControls::Steering steering;
    bool arrows;
    bool wheel;
  };
  for (const Case& c :
       {Case{DrivingControls::Steering::TouchButtons, true, false}, Case{DrivingControls::Steering::Tilt, false, false},
        Case{DrivingControls::Steering::SteeringWheel, false, true}}) {
    controls->SetSteering(c.steering);
    world.RunFrames(1);
    EXPECT_EQ(controls->leftButton->ActiveSelf(), c.arrows);
    EXPECT_EQ(controls->rightButton->ActiveSelf(), c.arrows);
    EXPECT_EQ(controls->steeringWheel->ActiveSelf(), c.wheel);
    EXPECT_TRUE(controls->gasPedal->ActiveSelf());
  }
}

TEST_F(DrivingControlsTest, HeldArrowSteersFullyAfterAMomentAndLetsGo) {
  input().PointerDown(1, Centre(controls->leftButton));
  world.RunFor(0.1);
  EXPECT_LT(controls->Current().steer, -0.1f);
  EXPECT_GT(controls->Current().steer, -0.9f);  // eased in
  world.RunFor(0.5);
  // The steering has to arrive at exactly -1, and later at exactly 0, instead of only coming close
  // to them.
  EXPECT_EQ(controls->Current().steer, -1.0f);
  input().PointerUp(1, Centre(controls->leftButton));
  world.RunFor(0.5);
  EXPECT_EQ(controls->Current().steer, 0.0f);
}

TEST_F(DrivingControlsTest, DraggedWheelTurnsAndSpringsBack) {
  controls->SetSteering(DrivingControls::Steering::SteeringWheel);
  world.RunFrames(1);
  const glm::vec2 centre = Centre(controls->steeringWheel);
  // Grab the top of the wheel and pull it a quarter turn clockwise to its right side.
  input().PointerDown(1, centre + glm::vec2(0.0f, -100.0f));
  world.RunFrames(1);
  for (int i = 1; i <= 9; ++i) {
    const float a = glm::radians(10.0f * static_cast<float>(i));
    // Pointer y grows downwards, so the angle 0 is the top at (0, -100) and 90 degrees is the
    // right side at (100, 0). Nine moves of 10 degrees, each with its own frame, follow the rim
    // between them.
    input().PointerMove(1, centre + glm::vec2(std::sin(a), -std::cos(a)) * 100.0f);
    world.RunFrames(1);
  }
  EXPECT_NEAR(controls->WheelDegrees(), 90.0f, 0.5f);
  // Steering is the share of the wheel's greatest turn, so a quarter turn gives 90 /
  // wheelMaxDegrees.
  EXPECT_NEAR(controls->Current().steer, 90.0f / controls->wheelMaxDegrees, 0.01f);
  input().PointerUp(1, centre + glm::vec2(100.0f, 0.0f));
  world.RunFor(0.5);
  EXPECT_EQ(controls->WheelDegrees(), 0.0f);
  EXPECT_EQ(controls->Current().steer, 0.0f);
}

// Without a renderer the wheel's pictures stay unpainted, yet every frame the wheel can show
// is one that can be painted when something draws it.
TEST_F(DrivingControlsTest, WheelPicturesArePaintedOnlyWhenNeeded) {
  controls->SetSteering(DrivingControls::Steering::SteeringWheel);
  world.RunFrames(1);
  const glm::vec2 centre = Centre(controls->steeringWheel);
  input().PointerDown(1, centre + glm::vec2(0.0f, -100.0f));
  world.RunFrames(1);
  // Up and to the right of the centre, 45 degrees clockwise from the grab point, so the wheel
  // shows a turned picture.
  input().PointerMove(1, centre + glm::vec2(100.0f, -100.0f));
  world.RunFrames(1);
  const std::string shown = controls->steeringWheel->GetComponent<Image>()->sprite;
  ASSERT_FALSE(shown.empty());
  SpriteLibrary& library = world.GetSystem<SpriteLibrary>();
  EXPECT_EQ(library.Find(shown), nullptr) << "nothing draws, so nothing is painted";
  // Does by hand what drawing would cause: it paints the picture of that name, after which the
  // library can find it. The asserts stop the test before a null entry or image is used.
  ASSERT_TRUE(SpriteRecipes::Of(world).Prepare(world, shown));
  const SpriteLibrary::Entry* picture = library.Find(shown);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->image, nullptr);
  EXPECT_GT(picture->image->width, 0);
}

TEST_F(DrivingControlsTest, TiltSteersOnlyInTiltMode) {
  // The tilt is set once and stays in place through the change of mode, so the same value is first
  // ignored and then steers.
  input().SetControl("Tilt:X", 0.45f);
  world.RunFor(0.05);
  EXPECT_EQ(controls->Current().steer, 0.0f);  // touch buttons steer now; "Steer" unbound from tilt
  controls->SetSteering(DrivingControls::Steering::Tilt);
  world.RunFrames(2);
  // A tilt of 0.45 is already enough for full steering, and two frames suffice to reach it, unlike
  // the eased arrows.
  EXPECT_NEAR(controls->Current().steer, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
