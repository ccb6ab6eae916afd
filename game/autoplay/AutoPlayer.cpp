/*
 * Plays the game unattended: each frame it looks at what is on the screen, lets the page pilot or
 * one routine act on it, and keeps a log of how every level went. Update drives it all: it opens a
 * level's books through Begin when a new GameManager appears, notes rides, trouble and the level's
 * end, then offers the frame to pages_ and, if no page took it, to the routines. Routines steer
 * through Drive, which writes the pedals and the wheel as deferred input. EndLevel closes one
 * level and EndRun the whole run, after which Update does nothing more.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/DeferredInput.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Services.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autoplay/MenuRoutines.h"
#include "game/autoplay/SessionRoutines.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalUIController.h"
#include "game/pages/OutOffuel.h"
#include "game/pages/TimerScript.h"
#include "game/session/CarManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"
#include "game/startup/InitController.h"

namespace {

std::string Fixed(double value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

// A percentage without decimals, or "-" when there is no whole to divide by: 30 of 120 gives
// "25%".
std::string Share(double part, double whole) { return whole > 0.0 ? Fixed(100.0 * part / whole, 0) + "%" : "-"; }

}  // namespace

namespace {

// The session's routines with the menus' among them.
std::vector<std::unique_ptr<AutoplayRoutine>> PlayerRoutines(PlayerSkill& skill) {
  // The routines get the skill by reference, so it must be the player's own skill_ and not a
  // temporary.
  std::vector<std::unique_ptr<AutoplayRoutine>> routines = SessionRoutines(skill);
  AddMenuRoutines(routines);
  return routines;
}

// Put on the taxi for the level: tells of every touch of a traffic car.
class TrafficTouchWatch : public engine::Component {
 public:
  // Set by Begin right after the component is added; while it is empty, touches are ignored.
  std::function<void(float kmh)> touched;

 protected:
  void OnTriggerEnter(engine::Object& volume) override {
    if (!volume.CompareTag(Velmora::Constants::TrafficCar) || !touched) return;
    const auto* car = GetObject().GetComponent<engine::VehicleController>();
    touched(car != nullptr ? car->Speed() : 0.0f);
  }
};

}  // namespace

// routines_ is built from skill_, so skill_ has to be declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
AutoPlayer::AutoPlayer() : routines_(PlayerRoutines(skill_)) { SetUpReactions(); }

// A copy plays from the start with fresh routines.
AutoPlayer::AutoPlayer(const AutoPlayer& other)
    : engine::Component(other),
      quitWhenDone(other.quitWhenDone),
      overtime(other.overtime),
      recordFile(other.recordFile),
      skill_(other.skill_),
      routines_(PlayerRoutines(skill_)) {
  // The reactions capture `this`, so the copy binds its own instead of taking over ones that read
  // the other player's skill.
  SetUpReactions();
}

// Both reactions are functions, not fixed numbers, so the skill is asked again at each call.
void AutoPlayer::SetUpReactions() {
  tapper_.reactionTime = [this] { return skill_.TapReaction(); };
  pages_.SetReaction([this] { return skill_.PageReaction(); });
}

AutoPlayer& AttachAutoPlayer(engine::World& world) {
  engine::Object& holder = world.CreateObject("Autoplay");
  // The player has to outlast scene changes, since its attempt count and its idle watch run across
  // them.
  world.KeepAlive(holder);
  return holder.AddComponent<AutoPlayer>();
}

// Goes in ahead of the routine named `before`, or at the end when no routine has that name. The
// place matters, because RunRoutines takes the first routine that is showing.
void AutoPlayer::AddRoutine(std::unique_ptr<AutoplayRoutine> routine, const std::string& before) {
  auto at = std::find_if(routines_.begin(), routines_.end(),
                         [&](const std::unique_ptr<AutoplayRoutine>& r) { return r->Name() == before; });
  routines_.insert(at, std::move(routine));
}

// Ties the three driving actions to the same controls that Drive writes.
void AutoPlayer::BindControls(engine::InputSystem& input) {
  input.BindOnce("Gas", kGasControl);
  input.BindOnce("Brake", kBrakeControl);
  input.BindOnce("Steer", kSteerControl);
}

void AutoPlayer::Start() { BindControls(engine::InputSystem::Of(GetWorld())); }

void AutoPlayer::Update() {
  if (finished_) return;
  GameManager* game = GameManager::_instance.Get();
  const bool inLevel = game != nullptr && GameUI::instance;
  if (inLevel && levelGame_.Get() != game) Begin();  // a new level: the next one, or a retry
  // Rides and trouble are noted before the level's end, because EndLevel writes both into the
  // record and a ride finished in this same frame would otherwise be missing from it.
  if (inLevel) {
    NoteRides();
    NoteTrouble();
    NoteLevelEnd();
    const Timer* countdown = Timer::instance.Get();
    // With a timer of 120 s, 30 s added and an overtime of 60 s, the level is given up once more
    // than 210 s have passed since Begin.
    if (!levelEnded_ && countdown != nullptr &&
        GetWorld().Time() - levelStart_ > countdown->maxTimer + countdown->extraTimeAdded + overtime) {
      // Set ahead of EndLevel, which records it as the cause.
      trouble_ = "overtime";
      EndLevel(Outcome::Failed, "did not end within its time");
      EndRun("a level did not end");
      return;
    }
    if (levelEnded_ && GetWorld().Time() - levelEndedAt_ > kPagesLimit) {
      EndRun("the level's pages did not lead on");
      return;
    }
  }
  // The passenger information page may stand over the reward page, so the session's routines
  // get it first; otherwise the pages' screens go before the driving.
  const bool infoPage = inLevel && engine::IsShown(GameUI::instance->PassengerInfoPage);
  // While the information page is up, the pilot is not stepped at all, so the frame falls through
  // to the routines.
  const bool onPage = !infoPage && pages_.Step(GetWorld());
  if (pages_.GetEnd() != PagePilot::End::None) {
    EndRun(pages_.GetEnd() == PagePilot::End::GaveUp ? "gave up" : "quit at the no-internet screen");
    return;
  }
  if (inLevel) {
    // A negative value makes WatchForIdle start its count afresh on the first frame outside the
    // level.
    idleSince_ = -1.0;
  } else {
    levelEnded_ = false;  // an ended level holds the routines back only while it is up
    WatchForIdle();
    if (finished_) return;
  }
  if (onPage) {
    Drive(DriveCommand{});
    return;
  }
  RunRoutines();
}

void AutoPlayer::RunRoutines() {
  AutoplayRoutine* showing = nullptr;
  // The first routine showing wins, so the order of the list is its priority.
  for (const auto& routine : routines_) {
    if (routine->Showing(GetWorld())) {
      showing = routine.get();
      break;
    }
  }
  // The old routine is told it has left before the new one acts. This goes on after the level has
  // ended too; only Act is held back then.
  if (showing != current_) {
    if (current_ != nullptr) current_->Left();
    current_ = showing;
    engine::log::Info("autoplay: ", showing != nullptr ? showing->Name() : "no screen it knows", " at ",
                      Fixed(GetWorld().Time()), " s");
  }
  // Drive raises this flag, so after Act it tells whether the routine steered in this frame.
  drove_ = false;
  if (current_ != nullptr && !levelEnded_) current_->Act(*this);
  if (!drove_) Drive(DriveCommand{});  // no routine at the wheel: pedals off
}

void AutoPlayer::WatchForIdle() {
  // Progress outside a level: a tap, a scene change or an ad on the screen. Standing on a
  // screen without any for kIdleLimit seconds means nothing plays it.
  const std::string scene = GetWorld().ActiveSceneName();
  const bool adShown = engine::Services::Ads().Showing() != nullptr;
  // The start-up takes its time before the start screen comes; that is no standstill.
  const Velmora::GlobalUIController& overlays = *Velmora::GlobalUIController::Instance();
  const bool startingUp = GetWorld().FindObjectOfType<InitController>() != nullptr &&
                          !engine::IsShown(overlays.startScreen) && !engine::IsShown(overlays.internetCheckScreen);
  const double now = GetWorld().Time();
  // Any sign of progress moves the start of the count to now, so the limit measures one unbroken
  // standstill.
  if (idleSince_ < 0.0 || Taps() != idleTaps_ || scene != idleScene_ || adShown || startingUp) {
    idleSince_ = now;
    idleTaps_ = Taps();
    idleScene_ = scene;
    return;
  }
  if (now - idleSince_ < kIdleLimit) return;
  EndRun("reached \"" + scene + "\", where no autoplay routine goes on");
}

void AutoPlayer::Begin() {
  const Velmora::StaticDataHandler& selection = *Velmora::StaticDataHandler::Instance();
  GameManager* game = GameManager::_instance.Get();
  levelGame_ = game;
  // Must be worked out before level_ is overwritten below. A level failed twice in a row starts
  // its third go as attempt 3; after a completed one, the same level counts from 1 again.
  const bool retry = selection.SelectedLevel == level_ && outcome_ == Outcome::Failed;
  attempt_ = retry ? attempt_ + 1 : 1;
  level_ = selection.SelectedLevel;
  levelStart_ = GetWorld().Time();
  levelEnded_ = false;
  const engine::VehicleController* car = game->Car();
  startFuel_ = car != nullptr ? car->FuelTank() : 0.0f;
  ridesLogged_ = 0;
  trouble_.clear();
  contacts_.clear();
  // The skill and the page pilot count over the whole run, so Record subtracts these starting
  // values: 5 missed turns now and 7 at the end are written as 2.
  missedAtStart_ = skill_.MissedTurns();
  rescuedAtStart_ = pages_.Rescued();
  if (car != nullptr) {
    auto& watch = car->GetObject().AddComponent<TrafficTouchWatch>();
    // The raw taxi pointer holds because the watch is a component of that same object.
    watch.touched = [this, taxi = &car->GetObject()](float kmh) {
      contacts_.push_back({taxi->transform.Position(), kmh});
      // Every touch is kept as a contact, but only one faster than the fail speed counts as the
      // level's trouble.
      if (kmh > CarManager::kFailSpeed) trouble_ = "crash";
    };
  }
  if (current_ != nullptr) current_->Left();
  // Cleared so that RunRoutines takes up and logs the routine anew, even if the same one is
  // showing.
  current_ = nullptr;
  engine::log::Info("autoplay: level ", level_ + 1, " with car ", selection.SelectedCar, ": ",
                    GameManager::Entry(game->Level_PassengerCount, level_), " passengers, ",
                    GameManager::Entry(game->time, level_), " s, fuel ", Fixed(startFuel_));
}

// Copes with a missing game, timer or car by counting them as zero. Time and fuel left are cut off
// at zero, so an overrun timer never reads as negative.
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
  // A loop and not a single test, so that several rides finished since the last frame each get
  // their line.
  while (ridesLogged_ < ride->finishedPickUps) {
    ++ridesLogged_;
    engine::log::Info("autoplay: level ", level_ + 1, " ride ", ridesLogged_, "/", total, " delivered: ", Progress());
  }
}

void AutoPlayer::NoteTrouble() {
  if (levelEnded_) return;
  // The cause stays after its page has closed, so a level rescued and then completed still shows
  // what went wrong. Fuel is tested last and wins if both pages exist.
  if (GetWorld().FindObjectOfType<TimerScript>() != nullptr) trouble_ = "time";
  if (GetWorld().FindObjectOfType<OutOffuel>() != nullptr) trouble_ = "fuel";
}

// Adds one JSON object per line to the end of the file, so levels and runs pile up in it; without
// a file name nothing is written.
void AutoPlayer::Record(Outcome outcome) {
  if (recordFile.empty()) return;
  GameManager* game = GameManager::_instance.Get();
  const Timer* countdown = Timer::instance.Get();
  const engine::VehicleController* car = game != nullptr ? game->Car() : nullptr;
  nlohmann::json contacts = nlohmann::json::array();
  for (const Contact& contact : contacts_) {
    contacts.push_back({{"x", contact.position.x}, {"z", contact.position.z}, {"kmh", contact.kmh}});
  }
  const nlohmann::json line = {
      {"level", level_ + 1},
      {"attempt", attempt_},
      {"profile", skill_.Profile().name},
      {"outcome", outcome == Outcome::Completed ? "completed" : "failed"},
      {"cause", outcome == Outcome::Completed || !trouble_.empty() ? trouble_ : "other"},
      {"rescues", pages_.Rescued() - rescuedAtStart_},
      {"passengers", ridesLogged_},
      {"timeLimit", countdown != nullptr ? countdown->maxTimer + countdown->extraTimeAdded : 0.0f},
      {"timeLeft", countdown != nullptr ? std::max(0.0f, countdown->runningTimer) : 0.0f},
      {"fuelStart", startFuel_},
      {"fuelLeft", car != nullptr ? std::max(0.0f, car->FuelTank()) : 0.0f},
      {"played", GetWorld().Time() - levelStart_},
      {"sinceRunStart", GetWorld().Time()},
      {"missedTurns", skill_.MissedTurns() - missedAtStart_},
      {"contacts", contacts},
  };
  std::ofstream file(recordFile, std::ios::app);
  file << line.dump() << '\n';
  // A failed opening shows up here as well, because the stream stays in its failed state through
  // the write.
  if (!file) engine::log::Warn("autoplay: could not write to ", recordFile);
}

void AutoPlayer::NoteLevelEnd() {
  if (levelEnded_) return;
  // Relies on Update having found GameUI::instance set.
  const GameUI& ui = *GameUI::instance.Get();
  if (engine::IsShown(ui.RewardPage)) {
    if (level_ == 0 && ridesLogged_ == 0) {
      // Also keeps NoteRides from reporting this ride a second time if its pick-up is counted
      // later.
      ridesLogged_ = 1;
      engine::log::Info("autoplay: level 1 ride 1/1 on board (the first level ends with the pick-up): ", Progress());
    }
    EndLevel(Outcome::Completed, "completed");
  } else if (engine::IsShown(ui.FailedPage)) {
    EndLevel(Outcome::Failed, "failed");
  }
}

void AutoPlayer::Drive(const DriveCommand& command) {
  drove_ = true;
  // Through DeferredInput, at one place in the frame, so that a recording plays it back;
  // in steps of 1/1024, finer than a hand, which a recording keeps in a byte or two.
  auto step = [](float value) { return std::round(value * 1024.0f) / 1024.0f; };
  engine::DeferredInput& input = engine::DeferredInput::Of(GetWorld());
  input.SetControl(kGasControl, step(command.gas));
  input.SetControl(kBrakeControl, step(command.brake));
  input.SetControl(kSteerControl, step(command.steer));
}

void AutoPlayer::EndLevel(Outcome outcome, const std::string& why) {
  // The first ending stands: later calls neither change the outcome nor write a second record.
  if (levelEnded_) return;
  outcome_ = outcome;
  levelEnded_ = true;
  levelEndedAt_ = GetWorld().Time();
  Drive(DriveCommand{});
  const GameManager* game = GameManager::_instance.Get();
  const int total = game != nullptr ? GameManager::Entry(game->Level_PassengerCount, level_) : 0;
  Record(outcome);
  summary_ = "autoplay: level " + std::to_string(level_ + 1) + " " + why + ": " + std::to_string(ridesLogged_) + "/" +
             std::to_string(total) + " passengers, " + Progress();
  if (outcome == Outcome::Completed) {
    engine::log::Info(summary_);
  } else {
    engine::log::Warn(summary_);
  }
}

// Writes no level record itself, so a level still open when the run stops is not recorded unless
// EndLevel came first.
void AutoPlayer::EndRun(const std::string& why) {
  finished_ = true;
  // The pedals are let go here because Update returns at once from now on and would not do it.
  Drive(DriveCommand{});
  engine::log::Info("autoplay: run over (", why, "): ", pages_.Completed(), " levels completed, ", pages_.Failed(),
                    " failed, ", pages_.Doubled(), " rewards doubled, ", pages_.Rescued(), " rescue videos, ", Taps(),
                    " taps");
  if (quitWhenDone) GetWorld().Quit();
}
