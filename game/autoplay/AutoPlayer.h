#pragma once
// The game's own player (`--autoplay`): plays the level the way a person would, only through
// what a person has: it taps the HUD's buttons at their place on the screen (through the UI
// input dispatcher, so the input gate and hidden or shrunken buttons count as they do for a
// finger) and drives with the named driving inputs "Gas", "Brake" and "Steer" along the minimap
// route. It writes one log line per ride and one when the level ends, and ends the run then.
//
// It is a small state machine over what the screen shows:
//   WaitingForLevel -> Answering (phone, dialer, first-level engine button) -> Driving
//   -> Stopped (pick-up, boarding, drop, info page) -> Driving ... -> Finished
// Pages are handled in one place (HandlePages), so new pages only add cases there.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoDriver.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

class AutoPlayer : public engine::Component {
 public:
  enum class Phase { WaitingForLevel, Answering, Driving, Stopped, Finished };
  enum class Outcome { None, Completed, Failed };

  // Seconds a person takes to react to something new on the screen before tapping it.
  static constexpr float kReaction = 0.5f;
  // Named controls it drives with, bound to "Gas", "Brake" and "Steer".
  static constexpr const char* kGasControl = "Autoplay:Gas";
  static constexpr const char* kBrakeControl = "Autoplay:Brake";
  static constexpr const char* kSteerControl = "Autoplay:Steer";

  AutoPlayer() = default;
  AutoPlayer(const AutoPlayer&) = default;

  // Ends the run (World::Quit) when the level has ended.
  bool quitWhenDone = true;
  // A level that has not ended this long (s of game time) after its limit ran out counts as
  // failed; guards against a run that never ends.
  float overtime = 240.0f;

  Phase GetPhase() const { return phase_; }
  Outcome GetOutcome() const { return outcome_; }
  const std::string& Summary() const { return summary_; }
  int Taps() const { return taps_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Begin();
  bool HandlePages();
  bool HandleCall();
  void Drive();
  void HoldStill();
  void SetPedals(const DriveCommand& command);
  void NoteRides();
  void Finish(Outcome outcome, const std::string& why);
  // Taps the button on `object` (or the first one below it) once it has been on screen for the
  // reaction time and a tap at its centre would reach it. True when it tapped.
  bool TapWhenReady(engine::Object* object);
  std::string Progress() const;
  // Logs where the taxi stands when it has not got anywhere for a while.
  void WatchForStall(const DriveView& view);

  Phase phase_ = Phase::WaitingForLevel;
  Outcome outcome_ = Outcome::None;
  std::string summary_;
  AutoDriver driver_;
  engine::Ref<engine::Object> seen_;  // the tap target being reacted to
  double seenSince_ = 0.0;
  double levelStart_ = 0.0;
  int level_ = -1;
  int ridesLogged_ = 0;
  int taps_ = 0;
  float startFuel_ = 0.0f;
  glm::vec3 stallAnchor_{0.0f};
  double stallSince_ = 0.0;
  bool stallLogged_ = false;
};

// Puts the player on a kept-alive object of the world, so it follows the run through scene
// loads.
AutoPlayer& AttachAutoPlayer(engine::World& world);
