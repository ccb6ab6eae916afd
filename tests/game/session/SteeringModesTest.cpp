// The four steering modes: the steering input and the places of pedals and wheel each one
// applies, the mode button's cycle through the input gate, and the stored choice.
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/session/SteeringModes.h"
#include "tests/game/session/SessionWorld.h"

namespace {

using Steering = engine::DrivingControls::Steering;

// An expected place on screen. The position is an offset from the anchored bottom corner, so with
// anchorX 1 a negative x leads inwards: {1, {-336, 126}} lies 336 units left of the right edge and
// 126 above the bottom.
struct Spot {
  float anchorX;  // 0 bottom-left, 1 bottom-right
  glm::vec2 position;
};

// One row of expectations: `stored` goes into the store before the level opens, and the rest is
// what the scene must show afterwards. When wheelPlaced is false, the wheel's place is not checked
// and `wheel` stays unused.
struct ModeCase {
  int stored;
  int value;
  Steering steering;
  const char* layout;
  Spot brake;
  Spot gas;
  bool wheelPlaced;
  Spot wheel;
};

class SteeringModesTest : public SessionWorld {
 protected:
  SteeringModes* Modes() const { return world.FindObjectOfType<SteeringModes>(); }
  engine::DrivingControls* Controls() const { return world.FindObjectOfType<engine::DrivingControls>(); }

  // Equal anchorMin and anchorMax pin the control to a point, so it keeps its own size when the
  // screen changes. The centred pivot makes the position that of the control's middle.
  static void ExpectAt(const engine::Ref<engine::Object>& control, const Spot& spot, const char* what) {
    const auto* rect = control->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << what;
    EXPECT_EQ(rect->anchorMin, glm::vec2(spot.anchorX, 0.0f)) << what;
    EXPECT_EQ(rect->anchorMax, glm::vec2(spot.anchorX, 0.0f)) << what;
    EXPECT_EQ(rect->pivot, glm::vec2(0.5f)) << what;
    EXPECT_EQ(rect->anchoredPosition, spot.position) << what;
  }

  // Checks the mode's number and layout name on SteeringModes, then the effect on the controls, so
  // a mode that is recorded but not applied fails as well.
  void ExpectMode(const ModeCase& c) {
    EXPECT_EQ(Modes()->value, c.value);
    EXPECT_EQ(Modes()->steerType, c.layout);
    EXPECT_EQ(Controls()->GetSteering(), c.steering);
    ExpectAt(Controls()->brakePedal, c.brake, "brake");
    ExpectAt(Controls()->gasPedal, c.gas, "gas");
    if (c.wheelPlaced) ExpectAt(Controls()->steeringWheel, c.wheel, "wheel");
  }

  // A tap on the mode button, after the input gate has opened again.
  void Tap() {
    // 0.3 s is just over the quarter second for which the gate ignores a further tap.
    world.RunFor(0.3);
    Modes()->ChangeControlBTN();
  }
};

constexpr Spot kArrowsBrake{1.0f, {-336.0f, 126.0f}};
constexpr Spot kRightGas{1.0f, {-100.0f, 165.0f}};
constexpr Spot kLeftWheel{0.0f, {200.0f, 160.0f}};

// Rows stand in the order of their mode numbers, because the tests pick the expected row by index.
const ModeCase kModes[] = {
    {0, 0, Steering::TouchButtons, "STEER_ARROWS", kArrowsBrake, kRightGas, true, kLeftWheel},
    {1, 1, Steering::Tilt, "tilt", {0.0f, {152.0f, 126.0f}}, kRightGas, false, {}},
    {2, 2, Steering::SteeringWheel, "steer_left", kArrowsBrake, kRightGas, true, kLeftWheel},
    {3,
     3,
     Steering::SteeringWheel,
     "steer_right",
     {0.0f, {339.0f, 126.0f}},
     {0.0f, {113.0f, 165.0f}},
     true,
     {1.0f, {-200.0f, 160.0f}}},
};

TEST_F(SteeringModesTest, EachStoredModeIsAppliedWhenTheLevelOpens) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE("mode " + std::to_string(c.stored));
    // The choice must be in the store before Open, since it is applied as the level opens.
    world.Store().SetInt(Velmora::Constants::STEERING_CHANGE, c.stored);
    Open(3);
    ExpectMode(c);
  }
}

TEST_F(SteeringModesTest, AFreshInstallSteersWithTheArrows) {
  Open(3);
  ExpectMode(kModes[0]);
  // Falling back to the arrows must not write anything: the key appears only once a choice is
  // made.
  EXPECT_FALSE(world.Store().HasKey(Velmora::Constants::STEERING_CHANGE));
}

TEST_F(SteeringModesTest, TheButtonCyclesTheModesAndStoresEachAtOnce) {
  Open(3);
  for (int tap = 1; tap <= 4; ++tap) {
    Tap();
    // Taps 1, 2 and 3 lead to modes 1, 2 and 3, and the fourth wraps round to 0, as 4 % 4 = 0.
    const ModeCase& c = kModes[tap % 4];
    SCOPED_TRACE("tap " + std::to_string(tap));
    ExpectMode(c);
    // The default of -1 matches no mode, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(world.Store().GetInt(Velmora::Constants::STEERING_CHANGE, -1), c.value);
  }
  // The choice holds in the next level.
  Tap();
  // The four taps ended on mode 0, so the fifth gives mode 1. Opening another level must then read
  // that back from the store.
  Open(5);
  ExpectMode(kModes[1]);
}

TEST_F(SteeringModesTest, ASecondTapWithinAQuarterSecondIsIgnored) {
  Open(3);
  Tap();
  // Calls the button directly, without the wait in Tap, so no game time lies between the two taps
  // and the value stays at 1 instead of reaching 2.
  Modes()->ChangeControlBTN();
  EXPECT_EQ(Modes()->value, 1);
  EXPECT_EQ(world.Store().GetInt(Velmora::Constants::STEERING_CHANGE, -1), 1);
}

// The next value is the stored one plus 1, or 0 once that passes 3: 7 gives 0 and -2 gives -1. The
// 3 is a valid mode, included to show the ordinary wrap beside the others.
TEST_F(SteeringModesTest, AStoredModeOutOfRangeKeepsTheInputAndCountsOnFromItself) {
  struct Case {
    int stored;
    int next;
  };
  for (const Case c : {Case{7, 0}, Case{3, 0}, Case{-2, -1}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    world.Store().SetInt(Velmora::Constants::STEERING_CHANGE, c.stored);
    Open(3);
    if (c.stored < 0 || c.stored > 3) {
      EXPECT_EQ(Modes()->steerType, "steer_left");
      EXPECT_EQ(Controls()->GetSteering(), Steering::TouchButtons);  // the controls' own default
      ExpectAt(Controls()->steeringWheel, kLeftWheel, "wheel");
    }
    Tap();
    EXPECT_EQ(Modes()->value, c.next);
  }
}

}  // namespace
