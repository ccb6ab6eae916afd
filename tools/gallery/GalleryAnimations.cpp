/*
 * Builds the animator controllers for the gallery's moving things. The door and the person switch
 * states on a bool that the scene sets, while driving and wheel spin are a single looping state
 * with nothing to set. A new controller is made at each call and returned as shared and read-only.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/FigureClips.h"
#include "engine/core/Transform.h"
#include "tools/gallery/GalleryParts.h"

namespace gallery {
namespace {

using engine::Pitch;
using engine::Yaw;

std::shared_ptr<engine::AnimationClip> NewClip(const char* name, float length, bool loop) {
  return engine::AnimationClip::Make(name, length, loop);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> DoorAnimator() {
  auto idle = engine::clips::DoorSwingShut("DoorIdle", 65.0f, 0.3f);
  auto open = engine::clips::DoorSwingOpen("doorOpen", 65.0f);
  // A still clip for the starting state, so the door begins shut without playing the closing
  // swing. That swing belongs to DoorClosing, where the door stays after it has shut.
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
  auto idle = engine::clips::StandIdle("Idle", "");
  // Calling a taxi: the right arm up over the head, waving.
  auto call = engine::clips::WaveOverHead("CallTaxi", "");
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", idle).AddState("CallTaxi", call).AddBool("CallTaxi");
  controller->AddTransition("Idle", "CallTaxi", "CallTaxi", true);
  controller->AddTransition("CallTaxi", "Idle", "CallTaxi", false);
  return controller;
}

std::shared_ptr<const engine::AnimatorController> DriveAnimator(float fromX, float toX, float z, float seconds) {
  auto drive = NewClip("Drive", seconds, true);
  drive->Curve("").position = {{0.0f, glm::vec3(fromX, 0, z)}, {seconds, glm::vec3(toX, 0, z)}};
  // A single key holds the heading for the whole drive: -90 degrees towards smaller x, 90
  // otherwise.
  drive->Curve("").rotation = {{0.0f, Yaw(toX < fromX ? -90.0f : 90.0f)}};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Drive", drive);
  return controller;
}

std::shared_ptr<const engine::AnimatorController> WheelAnimator(float turnsPerSecond) {
  // The speed must be above zero, since it divides. At 2 turns per second the period is 0.5 and
  // the five keys below lie 0.125 seconds apart, the last a full turn that meets the first without
  // a jump.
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
