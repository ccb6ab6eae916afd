/*
 * Picks the passenger's animation each frame from how far it has moved since the last one, until
 * the animator's "OpenDoor" flag takes over. From then on the walking choice is skipped, the
 * passenger turns once and the door is opened at the reach point. Neither turned_ nor opened_ is
 * ever reset, so one passenger boards once.
 */
#include "game/session/PassengerMotion.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/session/PassengerController.h"

// Without this the first Update would measure the distance from the origin and see a step.
void PassengerMotion::Start() { last_ = GetObject().transform.Position(); }

void PassengerMotion::Update() {
  auto* animator = GetObject().GetComponent<engine::Animator>();
  if (animator == nullptr) return;
  engine::Transform& own = GetObject().transform;
  const glm::vec3 here = own.Position();
  const bool moving = glm::distance(here, last_) > 1e-4f;
  last_ = here;

  if (animator->GetBool("OpenDoor")) {
    if (!turned_) {
      // Face the taxi's door side, the way the passenger steps in.
      if (!taxi) taxi = GetWorld().FindWithTag(Velmora::Constants::Player);
      if (const engine::Object* car = taxi.Get()) {
        glm::vec3 in = car->transform.Position() - here;
        in.y = 0.0f;
        // Standing almost on the taxi's position leaves no direction to normalise, so the
        // passenger keeps its rotation.
        if (glm::length(in) > 1e-3f) own.SetRotation(glm::quatLookAtLH(glm::normalize(in), glm::vec3(0, 1, 0)));
      }
      turned_ = true;
    }
    // The flag can be set before the animation has entered its state, so the state is checked
    // before its progress is trusted.
    if (!opened_ && animator->IsInState("OpenDoor") && animator->NormalizedTime() >= kReachAt) {
      opened_ = true;
      if (auto* passenger = GetObject().GetComponent<PassengerController>()) passenger->DoorOpen();
    }
    return;
  }
  if (moving && !animator->IsInState("Walk")) {
    animator->Play("Walk");
  } else if (!moving && animator->IsInState("Walk")) {
    animator->Play(animator->GetBool("CallTaxi") ? "CallTaxi" : "Idle");
  }
}
