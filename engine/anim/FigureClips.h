#pragma once
// Clips shared by every figure that engine::shapes::Character builds (its limbs "ArmLeft",
// "ArmRight", "LegLeft" and "LegRight" under one parent) and by doors hinged at an edge.
// `figure` is the path from the animated object to the limbs' parent, empty when the limbs are
// the object's own children.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine::clips {

// Standing: the arms hang and sway a little (three seconds, looped).
std::shared_ptr<AnimationClip> StandIdle(const std::string& name, const std::string& figure);
// The right arm raised over the head, waving (one second, looped).
std::shared_ptr<AnimationClip> WaveOverHead(const std::string& name, const std::string& figure);
// A door swinging from shut to `degrees` open about its hinge, with a first small give (0.6 s).
std::shared_ptr<AnimationClip> DoorSwingOpen(const std::string& name, float degrees);
// A door swinging from `degrees` open to shut in `seconds`.
std::shared_ptr<AnimationClip> DoorSwingShut(const std::string& name, float degrees, float seconds);

}  // namespace engine::clips
