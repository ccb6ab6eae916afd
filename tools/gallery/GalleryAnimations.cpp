#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "tools/gallery/GalleryParts.h"

namespace gallery {
namespace {

using engine::Pitch;
using engine::Roll;
using engine::Yaw;

std::shared_ptr<engine::AnimationClip> NewClip(const char* name, float length, bool loop) {
  return engine::AnimationClip::Make(name, length, loop);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> DoorAnimator() {
  auto idle = NewClip("DoorIdle", 0.3f, false);
  idle->Curve("").rotation = {{0.0f, Yaw(65.0f)}, {0.3f, Yaw(0.0f)}};
  auto open = NewClip("doorOpen", 0.6f, false);
  open->Curve("").rotation = {{0.0f, Yaw(0.0f)}, {0.15f, Yaw(8.0f)}, {0.6f, Yaw(65.0f)}};
  auto closed = NewClip("DoorIdle", 0.0f, false);
  closed->Curve("").rotation = {{0.0f, Yaw(0.0f)}};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("DoorIdle", closed).AddState("DoorClosing", idle).AddState("doorOpen", open);
  controller->AddBool("doorOpen");
  controller->AddTransition("", "doorOpen", "doorOpen", true);
  controller->AddTransition("doorOpen", "DoorClosing", "doorOpen", false);
  return controller;
}

std::shared_ptr<const engine::AnimatorController> PersonAnimator() {
  auto idle = NewClip("Idle", 3.0f, true);
  idle->Curve("ArmLeft").rotation = {{0.0f, Roll(-4.0f)}, {1.5f, Roll(-7.0f)}, {3.0f, Roll(-4.0f)}};
  idle->Curve("ArmRight").rotation = {{0.0f, Roll(4.0f)}, {1.5f, Roll(7.0f)}, {3.0f, Roll(4.0f)}};
  // Calling a taxi: the right arm up over the head, waving.
  auto call = NewClip("CallTaxi", 1.0f, true);
  call->Curve("ArmRight").rotation = {{0.0f, Roll(150.0f)}, {0.25f, Roll(170.0f)}, {0.5f, Roll(150.0f)},
                                      {0.75f, Roll(170.0f)}, {1.0f, Roll(150.0f)}};
  call->Curve("ArmLeft").rotation = {{0.0f, Roll(-4.0f)}};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", idle).AddState("CallTaxi", call).AddBool("CallTaxi");
  controller->AddTransition("Idle", "CallTaxi", "CallTaxi", true);
  controller->AddTransition("CallTaxi", "Idle", "CallTaxi", false);
  return controller;
}

std::shared_ptr<const engine::AnimatorController> DriveAnimator(float fromX, float toX, float z, float seconds) {
  auto drive = NewClip("Drive", seconds, true);
  drive->Curve("").position = {{0.0f, glm::vec3(fromX, 0, z)}, {seconds, glm::vec3(toX, 0, z)}};
  drive->Curve("").rotation = {{0.0f, Yaw(toX < fromX ? -90.0f : 90.0f)}};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Drive", drive);
  return controller;
}

std::shared_ptr<const engine::AnimatorController> WheelAnimator(float turnsPerSecond) {
  const float period = 1.0f / turnsPerSecond;
  auto spin = NewClip("Spin", period, true);
  // Quarter turns, so the interpolation between keys always goes the right way round.
  for (int i = 0; i <= 4; ++i) {
    spin->Curve("").rotation.push_back({period * static_cast<float>(i) / 4.0f, Pitch(90.0f * static_cast<float>(i))});
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Spin", spin);
  return controller;
}

}  // namespace gallery
