#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autoplay/SessionRoutines.h"
#include "game/core/StaticDataHandler.h"
#include "game/session/CarManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"

namespace {

void BindOnce(engine::InputSystem& input, const std::string& name, const std::string& control) {
  for (const std::string& bound : input.ControlsOf(name)) {
    if (bound == control) return;
  }
  input.Bind(name, control);
}

std::string Fixed(double value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

std::string Share(double part, double whole) { return whole > 0.0 ? Fixed(100.0 * part / whole, 0) + "%" : "-"; }

}  // namespace

AutoPlayer::AutoPlayer() : routines_(SessionRoutines()) {}

// A copy plays from the start with fresh routines of the session.
AutoPlayer::AutoPlayer(const AutoPlayer& other)
    : engine::Component(other), quitWhenDone(other.quitWhenDone), overtime(other.overtime),
      routines_(SessionRoutines()) {}

AutoPlayer& AttachAutoPlayer(engine::World& world) {
  engine::Object& holder = world.CreateObject("Autoplay");
  world.KeepAlive(holder);
  return holder.AddComponent<AutoPlayer>();
}

void AutoPlayer::AddRoutine(std::unique_ptr<AutoplayRoutine> routine, const std::string& before) {
  auto at = std::find_if(routines_.begin(), routines_.end(),
                         [&](const std::unique_ptr<AutoplayRoutine>& r) { return r->Name() == before; });
  routines_.insert(at, std::move(routine));
}

void AutoPlayer::Start() {
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  BindOnce(input, "Gas", kGasControl);
  BindOnce(input, "Brake", kBrakeControl);
  BindOnce(input, "Steer", kSteerControl);
}

void AutoPlayer::Update() {
  if (finished_) return;
  if (GameManager::_instance && GameUI::instance) {
    if (level_ < 0) Begin();
    NoteRides();
    const Timer* countdown = Timer::instance.Get();
    if (countdown != nullptr &&
        GetWorld().Time() - levelStart_ > countdown->maxTimer + countdown->extraTimeAdded + overtime) {
      Finish(Outcome::Failed, "did not end within its time");
      return;
    }
  }
  AutoplayRoutine* showing = nullptr;
  for (const auto& routine : routines_) {
    if (routine->Showing(GetWorld())) {
      showing = routine.get();
      break;
    }
  }
  if (showing != current_) {
    if (current_ != nullptr) current_->Left();
    current_ = showing;
    engine::log::Info("autoplay: ", showing != nullptr ? showing->Name() : "no screen it knows", " at ",
                      Fixed(GetWorld().Time()), " s");
    seen_ = nullptr;
  }
  drove_ = false;
  if (current_ != nullptr) current_->Act(*this);
  if (!drove_) Drive(DriveCommand{});  // no routine at the wheel: pedals off
  drove_ = false;
}

void AutoPlayer::Begin() {
  const Velmora::StaticDataHandler& selection = *Velmora::StaticDataHandler::Instance();
  level_ = selection.SelectedLevel;
  levelStart_ = GetWorld().Time();
  GameManager* game = GameManager::_instance.Get();
  const engine::VehicleController* car = game->Car();
  startFuel_ = car != nullptr ? car->FuelTank() : 0.0f;
  ridesLogged_ = 0;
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

void AutoPlayer::Drive(const DriveCommand& command) {
  drove_ = true;
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  input.SetControl(kGasControl, command.gas);
  input.SetControl(kBrakeControl, command.brake);
  input.SetControl(kSteerControl, command.steer);
}

bool AutoPlayer::Tap(engine::Object* object) {
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  engine::Button* button = object->GetComponentInChildren<engine::Button>();
  if (button == nullptr) return false;
  engine::Object& target = button->GetObject();
  const double now = GetWorld().Time();
  if (seen_.Get() != &target) {
    seen_ = &target;
    seenSince_ = now;
    return false;
  }
  if (now - seenSince_ < kReaction) return false;
  engine::UiInput& ui = engine::InputSystem::Of(GetWorld()).Ui();
  const glm::vec2 screen = ui.ScreenSize();
  const engine::Rect rect = engine::ScreenRect(target, screen);
  if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return false;
  const glm::vec2 centre = rect.Center();
  const glm::vec2 point(centre.x, screen.y - centre.y);  // taps come with y down, as windows give them
  if (ui.ButtonAt(point) != button) return false;        // covered, shrunk or the gate is shut: later
  ui.Tap(point);
  ++taps_;
  seen_ = nullptr;
  return true;
}

void AutoPlayer::Finish(Outcome outcome, const std::string& why) {
  outcome_ = outcome;
  finished_ = true;
  Drive(DriveCommand{});
  if (level_ == 0 && outcome == Outcome::Completed && ridesLogged_ == 0) {
    ridesLogged_ = 1;
    engine::log::Info("autoplay: level 1 ride 1/1 on board (the first level ends with the pick-up): ", Progress());
  }
  const GameManager* game = GameManager::_instance.Get();
  const int total = game != nullptr ? GameManager::Entry(game->Level_PassengerCount, level_) : 0;
  summary_ = "autoplay: level " + std::to_string(level_ + 1) + " " + why + ": " + std::to_string(ridesLogged_) + "/" +
             std::to_string(total) + " passengers, " + Progress();
  if (outcome == Outcome::Completed) {
    engine::log::Info(summary_);
  } else {
    engine::log::Warn(summary_);
  }
  if (quitWhenDone) GetWorld().Quit();
}
