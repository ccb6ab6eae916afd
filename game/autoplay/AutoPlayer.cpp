#include "game/autoplay/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "game/city/TrafficManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/StaticDataHandler.h"
#include "game/session/CarManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/MinimapRouteDisplay.h"
#include "game/session/Timer.h"
#include "engine/services/Services.h"
#include "game/overlays/GlobalUIController.h"
#include "game/startup/InitController.h"
#include "engine/services/ads/HouseAdNetwork.h"

namespace {

bool Shown(const engine::Ref<engine::Object>& object) {
  const engine::Object* target = object.Get();
  return target != nullptr && target->ActiveInHierarchy();
}

void BindOnce(engine::InputSystem& input, const std::string& name, const std::string& control, float scale = 1.0f) {
  for (const std::string& bound : input.ControlsOf(name)) {
    if (bound == control) return;
  }
  input.Bind(name, control, scale);
}

std::string Fixed(double value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

std::string Share(double part, double whole) {
  return whole > 0.0 ? Fixed(100.0 * part / whole, 0) + "%" : "-";
}

}  // namespace

AutoPlayer& AttachAutoPlayer(engine::World& world) {
  engine::Object& holder = world.CreateObject("Autoplay");
  world.KeepAlive(holder);
  return holder.AddComponent<AutoPlayer>();
}

void AutoPlayer::Start() {
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  BindOnce(input, "Gas", kGasControl);
  BindOnce(input, "Brake", kBrakeControl);
  BindOnce(input, "Steer", kSteerControl);
}

void AutoPlayer::Update() {
  if (phase_ == Phase::Finished) return;
  GameUI* ui = GameUI::instance.Get();
  GameManager* game = GameManager::_instance.Get();
  const bool inLevel = ui != nullptr && game != nullptr;
  if (inLevel && levelGame_.Get() != game) Begin();  // a new level: the next one, or a retry
  if (inLevel) {
    NoteRides();
    NoteLevelEnd();
  }
  // The passenger information page may stand over the reward page; it goes first.
  if (inLevel && HandlePages()) {
    HoldStill();
    return;
  }
  const bool onPage = pages_.Step(GetWorld());
  if (pages_.GetEnd() != PagePilot::End::None) {
    Finish(pages_.GetEnd() == PagePilot::End::GaveUp ? "gave up" : "quit at the no-internet screen");
    return;
  }
  if (!inLevel) {
    phase_ = Phase::WaitingForLevel;
    WatchForIdle();
    return;
  }
  idleSince_ = -1.0;
  const Timer* countdown = Timer::instance.Get();
  if (!levelEnded_ && countdown != nullptr &&
      GetWorld().Time() - levelStart_ > countdown->maxTimer + countdown->extraTimeAdded + overtime) {
    EndLevel(Outcome::Failed, "did not end within its time");
    Finish("a level did not end");
    return;
  }
  if (onPage || levelEnded_ || HandleCall()) {
    HoldStill();
    return;
  }
  Drive();
}

void AutoPlayer::WatchForIdle() {
  // Progress outside a level: a tap, a scene change or an ad on the screen. Standing on a
  // screen without any for kIdleLimit seconds means no routine knows it.
  const std::string scene = GetWorld().ActiveSceneName();
  const bool adShown = engine::Services::Ads().Showing() != nullptr;
  // The start-up takes its time before the start screen comes; that is no standstill.
  const Velmora::GlobalUIController& overlays = *Velmora::GlobalUIController::Instance();
  const bool startingUp = GetWorld().FindObjectOfType<InitController>() != nullptr &&
                          !Velmora::GlobalUIController::IsShown(overlays.startScreen) &&
                          !Velmora::GlobalUIController::IsShown(overlays.internetCheckScreen);
  const double now = GetWorld().Time();
  if (idleSince_ < 0.0 || Taps() != idleTaps_ || scene != idleScene_ || adShown || startingUp) {
    idleSince_ = now;
    idleTaps_ = Taps();
    idleScene_ = scene;
    return;
  }
  if (now - idleSince_ < kIdleLimit) return;
  Finish("reached \"" + scene + "\", where no autoplay routine goes on");
}

void AutoPlayer::Begin() {
  const Velmora::StaticDataHandler& selection = *Velmora::StaticDataHandler::Instance();
  level_ = selection.SelectedLevel;
  levelStart_ = GetWorld().Time();
  levelEnded_ = false;
  phase_ = Phase::WaitingForLevel;
  GameManager* game = GameManager::_instance.Get();
  levelGame_ = game;
  const engine::VehicleController* car = game->Car();
  startFuel_ = car != nullptr ? car->FuelTank() : 0.0f;
  ridesLogged_ = 0;
  driver_.Reset();
  engine::log::Info("autoplay: level ", level_ + 1, " with car ", selection.SelectedCar, ": ",
                    GameManager::Entry(game->Level_PassengerCount, level_), " passengers, ",
                    GameManager::Entry(game->time, level_), " s, fuel ", Fixed(startFuel_));
}

std::string AutoPlayer::Progress() const {
  GameManager* game = GameManager::_instance.Get();
  const Timer* countdown = Timer::instance.Get();
  const engine::VehicleController* car = game != nullptr ? game->Car() : nullptr;
  const double limit = countdown != nullptr ? countdown->maxTimer + countdown->extraTimeAdded : 0.0;
  const double left = countdown != nullptr ? std::max(0.0f, countdown->runningTimer) : 0.0;
  const double fuel = car != nullptr ? std::max(0.0f, car->FuelTank()) : 0.0;
  return "time left " + Fixed(left) + " s of " + Fixed(limit, 0) + " (" + Share(left, limit) + "), fuel left " +
         Fixed(fuel) + " of " + Fixed(startFuel_, 0) + " (" + Share(fuel, startFuel_) + "), " +
         Fixed(GetWorld().Time() - levelStart_) + " s played";
}

void AutoPlayer::NoteRides() {
  const CarManager* ride = CarManager::instance.Get();
  const GameManager* game = GameManager::_instance.Get();
  if (ride == nullptr || game == nullptr) return;
  const int total = GameManager::Entry(game->Level_PassengerCount, level_);
  while (ridesLogged_ < ride->finishedPickUps) {
    ++ridesLogged_;
    engine::log::Info("autoplay: level ", level_ + 1, " ride ", ridesLogged_, "/", total, " delivered: ", Progress());
  }
}

void AutoPlayer::NoteLevelEnd() {
  if (levelEnded_) return;
  GameUI& ui = *GameUI::instance.Get();
  if (Shown(ui.RewardPage)) {
    if (level_ == 0 && ridesLogged_ == 0) {
      ridesLogged_ = 1;
      engine::log::Info("autoplay: level 1 ride 1/1 on board (the first level ends with the pick-up): ", Progress());
    }
    EndLevel(Outcome::Completed, "completed");
  } else if (Shown(ui.FailedPage)) {
    EndLevel(Outcome::Failed, "failed");
  }
}

// The pages of the level are PagePilot's; here only the passenger information page.
bool AutoPlayer::HandlePages() {
  GameUI& ui = *GameUI::instance.Get();
  if (Shown(ui.PassengerInfoPage)) {
    phase_ = Phase::Stopped;
    TapWhenReady(ui.PassengerInfoPage.Get());
    return true;
  }
  return false;
}

bool AutoPlayer::HandleCall() {
  GameUI& ui = *GameUI::instance.Get();
  GameManager& game = *GameManager::_instance.Get();
  if (Shown(ui.introcamera) || Shown(ui.DailerPanel)) {
    phase_ = Phase::Answering;
    return true;
  }
  if (Shown(ui.DailerButton)) {
    phase_ = Phase::Answering;
    TapWhenReady(ui.DailerButton.Get());
    return true;
  }
  const engine::VehicleController* car = game.Car();
  const bool engineOn = car != nullptr && (car->EngineRunning() || car->EngineStarting());
  if (Shown(ui.PointingHand) && !engineOn) {
    phase_ = Phase::Answering;
    TapWhenReady(ui.startNstopBtn.Get());
    return true;
  }
  return false;
}

void AutoPlayer::Drive() {
  GameManager& game = *GameManager::_instance.Get();
  engine::VehicleController* car = game.Car();
  const engine::Canvas* controls = game.MainCanvas.Get();
  engine::Rigidbody* body = game.Body();
  const bool free = car != nullptr && controls != nullptr && controls->IsActiveAndEnabled() && body != nullptr &&
                    !body->IsKinematic() && (car->EngineRunning() || car->EngineStarting());
  if (!free) {
    phase_ = phase_ == Phase::Driving ? Phase::Stopped : phase_;
    HoldStill();
    return;
  }
  phase_ = Phase::Driving;
  DriveView view;
  const engine::Transform& transform = car->GetObject().transform;
  view.position = transform.Position();
  view.forward = transform.Forward();
  view.speedKmh = car->Speed();
  view.forwardSpeed = car->GetVehicle() != nullptr ? car->GetVehicle()->ForwardSpeed() : 0.0f;
  if (const MinimapRouteDisplay* route = MinimapRouteDisplay::instance.Get(); route && route->CurrentRoute().found) {
    view.route = route->CurrentRoute().points;
  }
  for (const game::TrafficManager* traffic : GetWorld().FindObjectsOfType<game::TrafficManager>()) {
    for (const engine::Object* other : traffic->CarObjects()) {
      view.traffic.push_back(other->transform.Position());
      view.trafficHeading.push_back(other->transform.Forward());
    }
  }
  const DriveCommand command = driver_.Step(view, GetWorld().DeltaTime());
  SetPedals(command);
  WatchForStall(view);
}

void AutoPlayer::WatchForStall(const DriveView& view) {
  const double now = GetWorld().Time();
  if (glm::distance(view.position, stallAnchor_) > 4.0f) {
    stallAnchor_ = view.position;
    stallSince_ = now;
    stallLogged_ = false;
    return;
  }
  if (stallLogged_ || now - stallSince_ < 20.0) return;
  stallLogged_ = true;
  float nearest = 1e9f;
  for (const glm::vec3& other : view.traffic) nearest = std::min(nearest, glm::distance(other, view.position));
  const glm::vec3 goal = view.route.empty() ? view.position : view.route.back();
  engine::log::Warn("autoplay: level ", level_ + 1, " stalled for 20 s at (", Fixed(view.position.x), ", ",
                    Fixed(view.position.z), "), ", Fixed(view.speedKmh), " km/h, ", Fixed(glm::distance(goal, view.position)),
                    " m from the point, nearest traffic ", Fixed(nearest), " m, route of ", view.route.size(), " points",
                    driver_.Reversing() ? ", reversing" : "");
}

void AutoPlayer::HoldStill() { SetPedals(DriveCommand{}); }

void AutoPlayer::SetPedals(const DriveCommand& command) {
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  input.SetControl(kGasControl, command.gas);
  input.SetControl(kBrakeControl, command.brake);
  input.SetControl(kSteerControl, command.steer);
}

void AutoPlayer::EndLevel(Outcome outcome, const std::string& why) {
  outcome_ = outcome;
  levelEnded_ = true;
  phase_ = Phase::Stopped;
  HoldStill();
  summary_ = "autoplay: level " + std::to_string(level_ + 1) + " " + why + ": " + std::to_string(ridesLogged_) + "/" +
             std::to_string(GameManager::_instance ? GameManager::Entry(GameManager::_instance->Level_PassengerCount, level_) : 0) +
             " passengers, " + Progress();
  if (outcome == Outcome::Completed) {
    engine::log::Info(summary_);
  } else {
    engine::log::Warn(summary_);
  }
}

void AutoPlayer::Finish(const std::string& why) {
  phase_ = Phase::Finished;
  HoldStill();
  engine::log::Info("autoplay: run over (", why, "): ", pages_.Completed(), " levels completed, ", pages_.Failed(),
                    " failed, ", pages_.Doubled(), " rewards doubled, ", pages_.Rescued(), " rescue videos, ", Taps(), " taps");
  if (quitWhenDone) GetWorld().Quit();
}
