/*
 * Brings a waiting passenger into the taxi. CallingTaxi_Anim waves and, 6 seconds after it began,
 * raises the ride's ReachedPickUP_Point; that flag lets FixedUpdate turn and walk the passenger to
 * the boarding spot. On arrival the door animation starts and SelfDead is scheduled, which opens
 * the next page and hides the passenger. DoorOpen and Doorclose run CarManager's door sequences on
 * this component.
 */
#include "game/session/PassengerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/StaticDataHandler.h"
#include "game/core/AudioManager.h"
#include "game/session/CarManager.h"
#include "game/session/GameUI.h"

namespace {

// Turns the unit vector `from` towards `to` by at most `maxRadians`.
glm::vec3 RotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos yields NaN;
  // hence the clamp.
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  // Returning the target itself prevents overshoot, and leaves no near-zero angle for the cross
  // product below.
  if (angle <= maxRadians || angle < 1e-6f) return to;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-6f) axis = glm::vec3(0.0f, 1.0f, 0.0f);  // opposite: turn about up
  return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * from);
}

}  // namespace

const engine::MethodTable& PassengerController::Methods() const {
  static const engine::MethodTable table =
      engine::MethodTable::Of<PassengerController>({{"SelfDead", &PassengerController::SelfDead}});
  return table;
}

void PassengerController::Start() {
  instance = this;
  // Looked up once; if the spot is not found here, FixedUpdate returns early and the passenger
  // stays put.
  target = GetWorld().Find(kBoardingSpotName);
}

engine::Sequence PassengerController::CallingTaxi_Anim() {
  co_await engine::WaitSeconds{2.5};
  if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetBool("CallTaxi", true);
  if (Velmora::AudioManager::Instance()->IsSoundEnabled()) {
    if (auto* call = GetObject().GetComponent<engine::AudioSource>()) call->Play();
  }
  co_await engine::WaitSeconds{3.5};
  if (CarManager* ride = CarManager::instance.Get()) ride->ReachedPickUP_Point = true;
}

void PassengerController::FixedUpdate() {
  const CarManager* ride = CarManager::instance.Get();
  const engine::Object* spot = target.Get();
  if (ride == nullptr || !ride->ReachedPickUP_Point || spot == nullptr) return;
  engine::Transform& own = GetObject().transform;
  const glm::vec3 here = own.Position();
  // Read afresh at each step, so the walk follows the spot if it moves.
  const glm::vec3 there = spot->transform.Position();
  const float dt = engine::World::kFixedStep;
  if (glm::distance(here, there) > kArrivalDistance) {
    // Turn on the ground plane, so a step down from the kerb does not tilt the passenger.
    const glm::vec3 flat(there.x - here.x, 0.0f, there.z - here.z);
    // Directly above or below the spot there is no direction to face, and normalizing a zero
    // vector would give NaN; the old rotation is kept.
    if (glm::length(flat) > 1e-4f) {
      glm::vec3 forward = own.Forward();
      forward.y = 0.0f;
      forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
      const glm::vec3 facing = RotateTowards(forward, glm::normalize(flat), kTurnRate * dt);
      own.SetRotation(glm::quatLookAtLH(facing, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    const glm::vec3 toward = there - here;
    // Limited to the distance left, so the last step cannot carry the passenger past the spot.
    // Unlike the turn, the move includes height.
    const float step = std::min(kWalkSpeed * dt, glm::length(toward));
    own.SetPosition(here + glm::normalize(toward) * step);
  } else if (stopmoving) {
    if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetBool("OpenDoor", true);
    Invoke("SelfDead", 4.0f);
    // FixedUpdate keeps running while the passenger stands at the spot; clearing the flag keeps
    // the animation and the delayed call from being started again.
    stopmoving = false;
  }
}

void PassengerController::SelfDead() {
  // A second call must not open the page again after the player has closed it.
  if (dum) return;
  if (GameUI* ui = GameUI::instance.Get()) {
    const bool firstLevel = Velmora::StaticDataHandler::Instance()->SelectedLevel == 0;
    // Level index 0 goes to the reward page, later levels to the passenger's info page.
    engine::SetShown(firstLevel ? ui->RewardPage : ui->PassengerInfoPage, true);
  }
  GetObject().SetActive(false);
  dum = true;
}

void PassengerController::DoorOpen() {
  if (CarManager* ride = CarManager::instance.Get()) StartSequence(ride->DoorOpen());
}

void PassengerController::Doorclose() {
  if (CarManager* ride = CarManager::instance.Get()) StartSequence(ride->Drop_DoorClosing());
}
