#pragma once
// The pieces the gallery scene is built from (not part of the engine's interface).
#include <memory>

#include "engine/anim/Animator.h"

namespace engine {
class Scene;
}  // namespace engine

namespace gallery {

class GalleryController;

// Street, buildings, cars, the person, lights and cameras. Fills in the controller's references.
void BuildStreet(engine::Scene& scene, GalleryController& controller);
// The UI panel, the minimap frame and the status line.
void BuildUi(engine::Scene& scene, GalleryController& controller);

// Animator set-ups. The door: states "DoorIdle" and "doorOpen", bool "doorOpen".
std::shared_ptr<const engine::AnimatorController> DoorAnimator();
// The person: states "Idle" and "CallTaxi", bool "CallTaxi".
std::shared_ptr<const engine::AnimatorController> PersonAnimator();
// A car driving along the street in a loop, its wheels turning.
std::shared_ptr<const engine::AnimatorController> DriveAnimator(float fromX, float toX, float z, float seconds);
std::shared_ptr<const engine::AnimatorController> WheelAnimator(float turnsPerSecond);

}  // namespace gallery
