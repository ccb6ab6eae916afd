#pragma once
// The game's own player (`--autoplay`): plays the level the way a person would, only through
// what a person has: it taps the HUD's buttons at their place on the screen (through the UI
// input dispatcher, so the input gate and hidden or shrunken buttons count as they do for a
// finger) and drives with the named driving inputs "Gas", "Brake" and "Steer" along the minimap
// route. It writes one log line per ride and one when the level ends, and ends the run then.
//
// It is a small state machine over what the screen shows:
//   WaitingForLevel -> Answering (phone, dialer, first-level engine button) -> Driving
//   -> Stopped (pick-up, boarding, drop, info page) -> Driving ... -> level ended
// The screens around the driving (start-up, ads, rate-us, the level's pages) are PagePilot's:
// it collects the reward, goes on to the next level, retries a failed one and answers the
// rescue dialogs, so the run plays on through the levels the pages lead to. Each level's end
// is logged; the run ends (Finished) when the pilot gives up or quits, or when the pages lead
// to a screen no routine knows (the menus) and it has stood there for kIdleLimit seconds.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/PagePilot.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

class AutoPlayer : public engine::Component {
 public:
  enum class Phase { WaitingForLevel, Answering, Driving, Stopped, Finished };
  enum class Outcome { None, Completed, Failed };

  // Seconds a person takes to react to something new on the screen before tapping it.
  static constexpr float kReaction = ScreenTapper::kReaction;
  // Named controls it drives with, bound to "Gas", "Brake" and "Steer".
  static constexpr const char* kGasControl = "Autoplay:Gas";
  static constexpr const char* kBrakeControl = "Autoplay:Brake";
  static constexpr const char* kSteerControl = "Autoplay:Steer";

  AutoPlayer() = default;
  AutoPlayer(const AutoPlayer&) = default;

  // Ends the run (World::Quit) when it is finished.
  bool quitWhenDone = true;
  // Seconds on a screen that no routine knows before the run ends.
  static constexpr double kIdleLimit = 5.0;
  // A level that has not ended this long (s of game time) after its limit ran out counts as
  // failed; guards against a run that never ends.
  float overtime = 240.0f;

  Phase GetPhase() const { return phase_; }
  // The outcome of the last level played.
  Outcome GetOutcome() const { return outcome_; }
  const PagePilot& Pages() const { return pages_; }
  const std::string& Summary() const { return summary_; }
  int Taps() const { return tapper_.Taps() + pages_.Taps(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Begin();
  // Logs the level's end when its reward or failed page comes up.
  void NoteLevelEnd();
  bool HandlePages();
  // Ends the run once it has stood kIdleLimit seconds on a screen no routine knows.
  void WatchForIdle();
  bool HandleCall();
  void Drive();
  void HoldStill();
  void SetPedals(const DriveCommand& command);
  void NoteRides();
  // Logs the level's end once; the run goes on.
  void EndLevel(Outcome outcome, const std::string& why);
  void Finish(const std::string& why);
  // Taps the button on `object` (or the first one below it) once it has been on screen for the
  // reaction time and a tap at its centre would reach it (ScreenTapper). True when it tapped.
  bool TapWhenReady(engine::Object* object) { return tapper_.TapWhenReady(GetWorld(), object); }
  std::string Progress() const;
  // Logs where the taxi stands when it has not got anywhere for a while.
  void WatchForStall(const DriveView& view);

  Phase phase_ = Phase::WaitingForLevel;
  Outcome outcome_ = Outcome::None;
  std::string summary_;
  AutoDriver driver_;
  PagePilot pages_;
  engine::Ref<engine::Component> levelGame_;  // the session controller of the level being played
  bool levelEnded_ = false;
  double idleSince_ = -1.0;
  int idleTaps_ = 0;
  std::string idleScene_;
  ScreenTapper tapper_;
  double levelStart_ = 0.0;
  int level_ = -1;
  int ridesLogged_ = 0;
  float startFuel_ = 0.0f;
  glm::vec3 stallAnchor_{0.0f};
  double stallSince_ = 0.0;
  bool stallLogged_ = false;
};

// Puts the player on a kept-alive object of the world, so it follows the run through scene
// loads.
AutoPlayer& AttachAutoPlayer(engine::World& world);
