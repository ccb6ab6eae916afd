/*
 * Turns the running level into one RideEnd per late step and a thinned path of the taxi. Begin
 * clears the previous ride's results, then each LateStep settles the outcome, passes it to Observe
 * for a fresh snapshot and may add a path sample from it. Observe keeps no state, so it also works
 * without Begin.
 */
#include "game/replay/RideWatch.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/session/CarManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"

namespace game {
namespace {

const engine::VehicleController* CarOf(const engine::Object* taxi) {
  return taxi != nullptr ? taxi->GetComponent<engine::VehicleController>() : nullptr;
}

}  // namespace

void RideWatch::Begin(int cashAtStart) {
  watching_ = true;
  cashAtStart_ = cashAtStart;
  outcome_ = RideOutcome::Left;
  end_ = RideEnd{};
  path_.clear();
}

const engine::Object* RideWatch::Taxi(engine::World& world) {
  // A failed search is remembered too: null is returned until the structure version changes.
  if (world.StructureVersion() != taxiVersion_) {
    taxi_ = world.FindWithTag(Velmora::Constants::Player);
    taxiVersion_ = world.StructureVersion();
  }
  return taxi_.Get();
}

RideEnd RideWatch::Observe(engine::World& world, int cashAtStart, RideOutcome outcome) {
  return Observe(world, world.FindWithTag(Velmora::Constants::Player), cashAtStart, outcome);
}

RideEnd RideWatch::Observe(engine::World& world, const engine::Object* taxi, int cashAtStart, RideOutcome outcome) {
  RideEnd end;
  end.outcome = outcome;
  // Without a car the pose, fuel and velocity keep their RideEnd defaults, while the rest is still
  // read.
  if (const engine::VehicleController* car = CarOf(taxi)) {
    const engine::Transform& transform = car->GetObject().transform;
    end.position = transform.Position();
    end.rotation = transform.Rotation();
    end.fuel = car->FuelTank();
    if (const engine::Rigidbody* body = car->GetRigidbody()) end.velocity = body->Velocity();
  }
  if (const Timer* countdown = Timer::instance.Get()) {
    end.timeLeft = countdown->runningTimer;
    // Added time counts as part of the allowance: 120 at the start, 15 added and 100 left give 35
    // spent.
    end.timeSpent = countdown->maxTimer + countdown->extraTimeAdded - countdown->runningTimer;
  }
  const auto* wallet = world.FindObjectOfType<Velmora::CashManager>();
  if (wallet != nullptr && wallet->hasInitialised) {
    end.cashPaid = wallet->currentCash - cashAtStart;
  }
  if (const CarManager* rides = CarManager::instance.Get()) end.delivered = rides->finishedPickUps;
  end.gameTime = world.Time();
  end.frame = world.FrameCount();
  return end;
}

void RideWatch::LateStep(engine::World& world, float /*dt*/) {
  if (!watching_) return;
  // The first result sticks, even after its page closes; if both kinds show in one step, Failed
  // wins.
  if (const GameUI* ui = GameUI::instance.Get(); ui != nullptr && outcome_ == RideOutcome::Left) {
    if (engine::IsShown(ui->RewardPage) || engine::IsShown(ui->CompletePage)) outcome_ = RideOutcome::Completed;
    if (engine::IsShown(ui->FailedPage)) outcome_ = RideOutcome::Failed;
  }
  const engine::Object* taxi = Taxi(world);
  end_ = Observe(world, taxi, cashAtStart_, outcome_);
  if (taxi == nullptr) return;
  const float spent = static_cast<float>(end_.timeSpent);
  // Measured from the last sample kept: after 1.00, 1.07 is skipped and 1.12 is stored. A standing
  // countdown adds nothing.
  if (path_.empty() || spent >= path_.back().timeSpent + kPathStep) {
    const glm::vec3 forward = end_.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Heading in radians about Y: 0 faces +Z, a quarter turn faces +X.
    path_.push_back(PathSample{spent, end_.position, std::atan2(forward.x, forward.z)});
  }
}

}  // namespace game
