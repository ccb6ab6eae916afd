/*
 * Builds ready-made arm and door clips out of rotation keys. Each function makes a clip, fills one
 * or two curves with Roll or Yaw keys in rising time order, as sampling needs, and hands the clip
 * back still open to changes.
 */
#include "engine/anim/FigureClips.h"

#include "engine/core/Transform.h"

namespace engine::clips {
namespace {

// An empty figure must not leave a leading slash: "body" gives "body/ArmLeft", an empty one just
// "ArmLeft".
std::string Limb(const std::string& figure, const char* limb) { return figure.empty() ? limb : figure + "/" + limb; }

}  // namespace

std::shared_ptr<AnimationClip> StandIdle(const std::string& name, const std::string& figure) {
  auto idle = AnimationClip::Make(name, 3.0f, true);
  // The first and last keys are equal, so the loop wraps without a jump.
  idle->Curve(Limb(figure, "ArmLeft")).rotation = {{0.0f, Roll(-4.0f)}, {1.5f, Roll(-7.0f)}, {3.0f, Roll(-4.0f)}};
  idle->Curve(Limb(figure, "ArmRight")).rotation = {{0.0f, Roll(4.0f)}, {1.5f, Roll(7.0f)}, {3.0f, Roll(4.0f)}};
  return idle;
}

std::shared_ptr<AnimationClip> WaveOverHead(const std::string& name, const std::string& figure) {
  auto wave = AnimationClip::Make(name, 1.0f, true);
  wave->Curve(Limb(figure, "ArmRight")).rotation = {
      {0.0f, Roll(150.0f)}, {0.25f, Roll(172.0f)}, {0.5f, Roll(150.0f)}, {0.75f, Roll(172.0f)}, {1.0f, Roll(150.0f)}};
  // One key is enough to hold the arm at -4 degrees for the whole clip.
  wave->Curve(Limb(figure, "ArmLeft")).rotation = {{0.0f, Roll(-4.0f)}};
  return wave;
}

std::shared_ptr<AnimationClip> DoorSwingOpen(const std::string& name, float degrees) {
  auto open = AnimationClip::Make(name, 0.6f, false);
  // The empty path turns the animated object itself. For 90 degrees the door moves 8 in the first
  // 0.15 s, then the other 82 in 0.45 s.
  open->Curve("").rotation = {{0.0f, Yaw(0.0f)}, {0.15f, Yaw(8.0f)}, {0.6f, Yaw(degrees)}};
  return open;
}

std::shared_ptr<AnimationClip> DoorSwingShut(const std::string& name, float degrees, float seconds) {
  auto shut = AnimationClip::Make(name, seconds, false);
  shut->Curve("").rotation = {{0.0f, Yaw(degrees)}, {seconds, Yaw(0.0f)}};
  return shut;
}

}  // namespace engine::clips
