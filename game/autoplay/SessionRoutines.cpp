/*
 * Plays a level by looking up the session's singletons afresh each frame: what they show decides
 * whether the player closes the info page, answers the phone, drives or holds still. The order of
 * the list built at the end matters, since the first routine whose screen is showing acts. Driving
 * gathers the taxi, the route and the traffic into one view, which the driver turns into a command
 * for the hands.
 */
#include "game/autoplay/SessionRoutines.h"

#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/ui/Widgets.h"
#include "game/city/TrafficManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/MinimapRouteDisplay.h"

namespace {

// The session's switchboard and controller, when a level is open.
GameUI* Ui() { return GameUI::instance.Get(); }
GameManager* Game() { return GameManager::_instance.Get(); }

class InfoPageRoutine : public AutoplayRoutine {
 public:
  const char* Name() const override { return "info page"; }
  bool Showing(engine::World&) const override { return Ui() != nullptr && engine::IsShown(Ui()->PassengerInfoPage); }
  void Act(AutoplayHands& hands) override { hands.Tap(Ui()->PassengerInfoPage.Get()); }
};

class PhoneCallRoutine : public AutoplayRoutine {
 public:
  explicit PhoneCallRoutine(PlayerSkill& skill) : skill_(skill) {}
  const char* Name() const override { return "phone call"; }
  bool Showing(engine::World&) const override {
    const GameUI* ui = Ui();
    if (ui == nullptr || Game() == nullptr) return false;
    // The pointing hand counts only while the engine is off, so this routine lets go as soon as
    // the engine starts, even if the hand is still shown.
    return engine::IsShown(ui->introcamera) || engine::IsShown(ui->DailerPanel) || engine::IsShown(ui->DailerButton) ||
           (engine::IsShown(ui->PointingHand) && !EngineOn());
  }
  void Act(AutoplayHands& hands) override {
    GameUI& ui = *Ui();
    // The flight and the ringing take their time.
    if (engine::IsShown(ui.introcamera) || engine::IsShown(ui.DailerPanel)) return;
    if (engine::IsShown(ui.DailerButton)) {
      // A player who is slow to pick up lets it ring a while before reaching for it.
      const double now = hands.World().Time();
      // The delay is drawn once per ring; a draw each frame would keep changing it and shift the
      // seeded chances that follow.
      if (ringingSince_ < 0.0) {
        ringingSince_ = now;
        answerAfter_ = skill_.PhoneDelay();
      }
      // Tap can return false while the button is not ready, so it is asked again each frame, and
      // the ring is forgotten only after a real tap.
      if (now - ringingSince_ >= answerAfter_ && hands.Tap(ui.DailerButton.Get())) ringingSince_ = -1.0;
    } else {
      hands.Tap(ui.startNstopBtn.Get());  // the first level leaves the engine to the player
    }
  }

 private:
  // Needs an open session: Showing checks Game() before it gets here.
  static bool EngineOn() {
    const engine::VehicleController* car = Game()->Car();
    return car != nullptr && (car->EngineRunning() || car->EngineStarting());
  }

  // A call that ends without a tap must not leave its start time to the next ring, which would
  // then be answered too early.
  void Left() override { ringingSince_ = -1.0; }

  PlayerSkill& skill_;
  double ringingSince_ = -1.0;
  double answerAfter_ = 0.0;
};

// In a level while nothing asks for a tap and the taxi may not drive: the pick-up and drop
// sequences, the fade.
class WaitingRoutine : public AutoplayRoutine {
 public:
  const char* Name() const override { return "waiting"; }
  // True for the whole level, so it has to stay last in the list or it would hide the routines
  // after it.
  bool Showing(engine::World&) const override { return Game() != nullptr && Ui() != nullptr; }
  void Act(AutoplayHands&) override {}
};

}  // namespace

bool DrivingRoutine::Showing(engine::World&) const {
  GameManager* game = Game();
  if (game == nullptr || Ui() == nullptr) return false;
  engine::VehicleController* car = game->Car();
  const engine::Canvas* controls = game->MainCanvas.Get();
  const engine::Rigidbody* body = game->Body();
  // A starting engine counts as well, the same test as EngineOn(), so driving can follow the
  // engine button without a gap.
  return car != nullptr && controls != nullptr && controls->IsActiveAndEnabled() && body != nullptr &&
         !body->IsKinematic() && (car->EngineRunning() || car->EngineStarting());
}

void DrivingRoutine::Act(AutoplayHands& hands) {
  engine::VehicleController* car = Game()->Car();
  DriveView view;
  const engine::Transform& transform = car->GetObject().transform;
  view.position = transform.Position();
  view.forward = transform.Forward();
  view.speedKmh = car->Speed();
  view.forwardSpeed = car->GetVehicle() != nullptr ? car->GetVehicle()->ForwardSpeed() : 0.0f;
  // Without a found route, view.route stays empty.
  if (const MinimapRouteDisplay* route = MinimapRouteDisplay::instance.Get(); route && route->CurrentRoute().found) {
    view.route = route->CurrentRoute().points;
  }
  engine::World& world = hands.World();
  for (const game::TrafficManager* traffic : world.FindObjectsOfType<game::TrafficManager>()) {
    for (const engine::Object* other : traffic->CarObjects()) {
      // Position and heading are pushed together, so the same index in both lists means the same
      // car.
      view.traffic.push_back(other->transform.Position());
      view.trafficHeading.push_back(other->transform.Forward());
    }
  }
  hands.Drive(driver_.Step(view, world.DeltaTime()));
}

std::vector<std::unique_ptr<AutoplayRoutine>> SessionRoutines(PlayerSkill& skill) {
  std::vector<std::unique_ptr<AutoplayRoutine>> routines;
  routines.push_back(std::make_unique<InfoPageRoutine>());
  routines.push_back(std::make_unique<PhoneCallRoutine>(skill));
  routines.push_back(std::make_unique<DrivingRoutine>(skill));
  routines.push_back(std::make_unique<WaitingRoutine>());
  return routines;
}
