#pragma once
// The game's own player (`--autoplay`): plays the way a person would, only through what a
// person has: it taps buttons at their place on the screen (through the UI input dispatcher,
// so the input gate and hidden, covered or shrunken buttons count as they do for a finger) and
// drives with the named driving inputs "Gas", "Brake" and "Steer" along the minimap route.
//
// What it does each frame is up to the routine of the screen that is showing (AutoplayRoutine.h;
// the driving session's are in SessionRoutines.h). In a level it writes one log line per ride
// and one when the level ends, and then ends the run.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/AutoplayRoutine.h"

class AutoPlayer : public engine::Component, public AutoplayHands {
 public:
  // Seconds a person takes to react to something new on the screen before tapping it.
  static constexpr float kReaction = 0.5f;
  // Named controls it drives with, bound to "Gas", "Brake" and "Steer".
  static constexpr const char* kGasControl = "Autoplay:Gas";
  static constexpr const char* kBrakeControl = "Autoplay:Brake";
  static constexpr const char* kSteerControl = "Autoplay:Steer";

  AutoPlayer();
  AutoPlayer(const AutoPlayer& other);

  // Ends the run (World::Quit) when the level has ended.
  bool quitWhenDone = true;
  // A level that has not ended this long (s of game time) after its limit ran out counts as
  // failed; guards against a run that never ends.
  float overtime = 240.0f;

  // Puts a routine before the one named `before` (at the end when there is none of that name).
  void AddRoutine(std::unique_ptr<AutoplayRoutine> routine, const std::string& before = {});
  // The routine that acted in the last frame ("" before the first).
  std::string CurrentRoutine() const { return current_ != nullptr ? current_->Name() : ""; }

  Outcome GetOutcome() const { return outcome_; }
  const std::string& Summary() const { return summary_; }
  int Taps() const { return taps_; }

  // AutoplayHands
  engine::World& World() override { return GetWorld(); }
  bool Tap(engine::Object* object) override;
  void Drive(const DriveCommand& command) override;
  void Finish(Outcome outcome, const std::string& why) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Begin();
  void NoteRides();
  std::string Progress() const;

  std::vector<std::unique_ptr<AutoplayRoutine>> routines_;
  AutoplayRoutine* current_ = nullptr;
  bool drove_ = false;
  Outcome outcome_ = Outcome::None;
  bool finished_ = false;
  std::string summary_;
  engine::Ref<engine::Object> seen_;  // the tap target being reacted to
  double seenSince_ = 0.0;
  double levelStart_ = 0.0;
  int level_ = -1;
  int ridesLogged_ = 0;
  int taps_ = 0;
  float startFuel_ = 0.0f;
};

// Puts the player on a kept-alive object of the world, so it follows the run through scene
// loads.
AutoPlayer& AttachAutoPlayer(engine::World& world);
