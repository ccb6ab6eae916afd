/*
 * Checks animation from the bottom up: sampling keyframes, applying a clip to an object tree, then
 * running an Animator with states and transitions. The fixture builds a small door controller, and
 * its tests drive it through a bool or through Play. They advance the world by frames and compare
 * the state's name and the door's angle. A transition caused by a bool needs a tick to show, while
 * Play takes effect at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A turn about the vertical axis takes forward (0, 0, 1) to (sin, 0, cos) of the angle, which is
// how the tests read rotations back.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

TEST(AnimationClipTest, SamplesBetweenAndBeyondKeys) {
  const std::vector<Keyframe<glm::vec3>> keys = {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}, {3.0f, {10, 4, 0}}};
  struct Case {
    float time;
    glm::vec3 expected;
  };
  // Times before the first key and after the last take the value of that key. At 2 s the curve is
  // halfway between the keys at 1 s and 3 s, so y is 2.
  const Case cases[] = {{-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}},  {0.5f, {5, 0, 0}},
                        {1.0f, {10, 0, 0}}, {2.0f, {10, 2, 0}}, {9.0f, {10, 4, 0}}};
  for (const Case& c : cases) {
    const glm::vec3 v = SampleCurve(keys, c.time);
    EXPECT_NEAR(glm::distance(v, c.expected), 0.0f, 1e-5f) << c.time;
  }
  const std::vector<Keyframe<glm::quat>> turn = {{0.0f, Yaw(0)}, {1.0f, Yaw(90)}};
  const glm::vec3 half = SampleCurve(turn, 0.5f) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(half.x, std::sin(glm::radians(45.0f)), 1e-4f);  // slerp, not a straight blend
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
}

TEST(AnimationClipTest, AppliesToChildrenLoopingOrHolding) {
  World world;
  Object& root = world.CreateObject("Door");
  Object& handle = world.CreateObject("Handle");
  handle.SetParent(&root);
  AnimationClip clip;
  clip.length = 2.0f;
  // An empty path means the object the clip is applied to; other paths name children below it.
  clip.Curve("").position = {{0.0f, {0, 0, 0}}, {2.0f, {2, 0, 0}}};
  clip.Curve("Handle").rotation = {{0.0f, Yaw(0)}, {2.0f, Yaw(90)}};
  clip.Curve("Missing").position = {{0.0f, {9, 9, 9}}};  // names no child: skipped

  ApplyClip(clip, root, 3.0f);  // held at the end
  EXPECT_FLOAT_EQ(root.transform.localPosition.x, 2.0f);
  clip.loop = true;
  ApplyClip(clip, root, 3.0f);  // wrapped to 1 s
  EXPECT_FLOAT_EQ(root.transform.localPosition.x, 1.0f);
  // The child follows the same wrapped time: 1 s of 2 is half of the 90 degree turn.
  const glm::vec3 forward = handle.transform.localRotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, std::sin(glm::radians(45.0f)), 1e-4f);
}

// A door like the taxi's: "DoorIdle" holds it shut, "doorOpen" swings it open when the bool
// "doorOpen" is set, "DoorClosing" swings it back when it is cleared.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetQuiet(true);
    auto closed = std::make_shared<AnimationClip>();
    // A clip without length and with a single key is a fixed pose.
    closed->length = 0.0f;
    closed->Curve("").rotation = {{0.0f, Yaw(0)}};
    auto open = std::make_shared<AnimationClip>();
    open->length = 1.0f;
    open->Curve("").rotation = {{0.0f, Yaw(0)}, {1.0f, Yaw(60)}};
    auto closing = std::make_shared<AnimationClip>();
    closing->length = 0.5f;
    closing->Curve("").rotation = {{0.0f, Yaw(60)}, {0.5f, Yaw(0)}};
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("DoorIdle", closed).AddState("doorOpen", open).AddState("DoorClosing", closing);
    controller->AddBool("doorOpen");
    // The empty source state matches any state, so the door can open from DoorIdle or in the
    // middle of closing. The way back starts only from doorOpen.
    controller->AddTransition("", "doorOpen", "doorOpen", true);
    controller->AddTransition("doorOpen", "DoorClosing", "doorOpen", false);
    animator = &door.AddComponent<Animator>(controller);
    // One frame lets the animator settle in its first state before a test begins.
    world.Tick();
  }
  // The quiet setting belongs to the log and not to the fixture, so it is put back for the tests
  // that follow.
  void TearDown() override { log::SetQuiet(false); }
  // Reads the turn back from the rotated forward vector; it is meaningful only for turns about the
  // vertical axis.
  float Angle() const {
    const glm::vec3 f = door.transform.localRotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // The world must be declared before the door, as members are initialised in order and the door
  // is created in it.
  World world;  // 60 frames a second
  Object& door = world.CreateObject("Door1");
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolParametersSwitchStates) {
  EXPECT_EQ(animator->CurrentState(), "DoorIdle");
  animator->SetBool("doorOpen", true);
  world.Tick();
  EXPECT_EQ(animator->CurrentState(), "doorOpen");
  world.RunFor(0.5);
  // Half of a 1 s swing to 60 degrees. One frame is worth 1 degree, so the tolerance of 2 allows
  // for the frame in which the state changed.
  EXPECT_NEAR(Angle(), 30.0f, 2.0f);
  world.RunFor(1.0);
  EXPECT_NEAR(Angle(), 60.0f, 1e-3f);               // held at the clip's end
  EXPECT_EQ(animator->CurrentState(), "doorOpen");  // an any-state transition does not re-enter itself
  // State time runs on past the clip's end, here to about 1.5 lengths, while the pose holds.
  EXPECT_GT(animator->NormalizedTime(), 1.0f);

  animator->SetBool("doorOpen", false);
  world.Tick();
  EXPECT_EQ(animator->CurrentState(), "DoorClosing");
  world.RunFor(1.0);
  EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceFromItsStart) {
  animator->Play("doorOpen", 0.5f);
  EXPECT_EQ(animator->CurrentState(), "doorOpen");
  EXPECT_NEAR(Angle(), 30.0f, 1e-3f);  // posed straight away, not at the next frame
  world.RunFor(0.25);
  // Playing the current state again restarts it; left alone, the door would be near 45 degrees.
  animator->Play("doorOpen");
  EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
  // The bool was never set here, so no transition leads away from DoorIdle in the next frame.
  animator->Play("DoorIdle");
  world.Tick();
  EXPECT_EQ(animator->CurrentState(), "DoorIdle");
}

TEST_F(AnimatorTest, DisabledAnimatorsHoldAndRestartInTheDefaultStateWhenEnabled) {
  animator->Play("doorOpen");
  world.RunFor(0.5);
  animator->SetEnabled(false);
  const float held = Angle();
  world.RunFor(1.0);
  EXPECT_FLOAT_EQ(Angle(), held);
  animator->SetBool("doorOpen", true);  // parameters may be set while disabled
  animator->SetEnabled(true);
  // Enabling resets the state at once, but the kept bool is acted on only in the next tick.
  EXPECT_EQ(animator->CurrentState(), "DoorIdle");
  EXPECT_TRUE(animator->GetBool("doorOpen"));  // kept
  world.Tick();
  EXPECT_EQ(animator->CurrentState(), "doorOpen");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
  log::SetCapture(true);
  animator->SetBool("CallTaxi", true);
  animator->Play("Flying");
  // The lines are taken before capture is switched off, and the checks come after it, so a failed
  // check cannot leave capture on.
  const std::string lines = log::TakeCaptured();
  log::SetCapture(false);
  EXPECT_NE(lines.find("CallTaxi"), std::string::npos);
  EXPECT_NE(lines.find("Flying"), std::string::npos);
  EXPECT_FALSE(animator->GetBool("CallTaxi"));
  EXPECT_EQ(animator->CurrentState(), "DoorIdle");
}

TEST_F(AnimatorTest, HiddenObjectsAreNotAnimatedAndCopiesAnimateOnTheirOwn) {
  // The bool is set before hiding, so the door has to act on it once it is shown again.
  animator->SetBool("doorOpen", true);
  door.SetActive(false);
  world.RunFor(1.0);
  door.SetActive(true);
  world.RunFor(0.5);
  EXPECT_EQ(animator->CurrentState(), "doorOpen");
  Object& copy = world.Instantiate(door);
  Animator* copied = copy.GetComponent<Animator>();
  // An assert ends the test here, since the lines below use the pointer.
  ASSERT_NE(copied, nullptr);
  world.Tick();
  EXPECT_TRUE(copied->GetBool("doorOpen"));
  EXPECT_EQ(copied->CurrentState(), "doorOpen");
  // Clearing the bool on the copy must leave the original open, which shows that the two do not
  // share parameters or state.
  copied->SetBool("doorOpen", false);
  world.Tick();
  EXPECT_EQ(copied->CurrentState(), "DoorClosing");
  EXPECT_EQ(animator->CurrentState(), "doorOpen");
}

}  // namespace
}  // namespace engine
