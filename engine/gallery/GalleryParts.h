#pragma once
// The pieces the gallery scene is built from (not part of the engine's interface).
#include <memory>

#include "engine/anim/Animator.h"

namespace engine {

class Scene;
class GalleryController;

namespace gallery {

// Street, buildings, cars, the person, lights and cameras. Fills in the controller's references.
void BuildStreet(Scene& scene, GalleryController& controller);
// The UI panel, the minimap frame and the status line.
void BuildUi(Scene& scene, GalleryController& controller);

// Animator set-ups. The door: states "DoorIdle" and "doorOpen", bool "doorOpen".
std::shared_ptr<const AnimatorController> DoorAnimator();
// The person: states "Idle" and "CallTaxi", bool "CallTaxi".
std::shared_ptr<const AnimatorController> PersonAnimator();
// A car driving along the street in a loop, its wheels turning.
std::shared_ptr<const AnimatorController> DriveAnimator(float fromX, float toX, float z, float seconds);
std::shared_ptr<const AnimatorController> WheelAnimator(float turnsPerSecond);

}  // namespace gallery
}  // namespace engine
