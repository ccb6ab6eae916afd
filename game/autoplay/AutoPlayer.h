#pragma once
// The game's own player (`--autoplay`): plays the way a person would, only through what a
// person has: it taps buttons at their place on the screen (through the UI input dispatcher,
// so the input gate and hidden, covered or shrunken buttons count as they do for a finger) and
// drives with the named driving inputs "Gas", "Brake" and "Steer" along the minimap route.
//
// Each frame the screens around the driving (start-up, full-screen ads, rate-us, the level's
// pages) go first, to PagePilot: it collects the reward, goes on to the next level, retries a
// failed one and answers the rescue dialogs, so the run plays on through the levels the pages
// lead to. Otherwise the routine of the screen that is showing acts (AutoplayRoutine.h; the
// driving session's are in SessionRoutines.h). In a level it writes one log line per ride and
// one when the level ends. The run ends when the pilot gives up or quits, when a level does not
// end, or when it has stood kIdleLimit seconds on a screen that nothing plays.
//
// It plays with a skill profile (SkillProfile.h; the expert unless told otherwise) and, when
// given a record file, appends one JSON line per level played to it: the level, the attempt,
// the outcome and its cause (also of a completion saved by a rescue video), the rescue videos
// watched, the time and fuel left, the seconds played, the seconds since the
// run began, the turns driven past and every touch of traffic (where, how fast).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ScreenTapper.h"
#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/AutoplayRoutine.h"
#include "game/autoplay/PagePilot.h"
#include "game/autoplay/SkillProfile.h"

namespace engine {
class InputSystem;
}

class AutoPlayer : public engine::Component, public AutoplayHands {
 public:
  // Seconds a person takes to react to something new on the screen before tapping it.
  static constexpr float kReaction = engine::ScreenTapper::kReaction;
  // Named controls it drives with, bound to "Gas", "Brake" and "Steer".
  // Binds the controls the player drives through (a replay of its ride binds them too).
  static void BindControls(engine::InputSystem& input);
  static constexpr const char* kGasControl = "Autoplay:Gas";
  static constexpr const char* kBrakeControl = "Autoplay:Brake";
  static constexpr const char* kSteerControl = "Autoplay:Steer";
  // Seconds on a screen that nothing plays before the run ends.
  static constexpr double kIdleLimit = 5.0;
  // Seconds the pages of an ended level may take (a video included) before the run ends.
  static constexpr double kPagesLimit = 120.0;

  AutoPlayer();
  AutoPlayer(const AutoPlayer& other);

  // Ends the run (World::Quit) when it is finished.
  bool quitWhenDone = true;
  // A level that has not ended this long (s of game time) after its limit ran out counts as
  // failed; guards against a run that never ends.
  float overtime = 240.0f;

  // Appends one line per level played to this file when it is not empty.
  std::string recordFile;

  // Plays from now on with this profile, its chances drawn from `seed`.
  void SetSkill(const SkillProfile& profile, std::uint64_t seed) { skill_.Set(profile, seed); }
  // A level starts: the player's chances start afresh from a seed drawn from them, which a
  // recording of the level keeps.
  std::uint64_t ReseedForLevel() {
    const std::uint64_t seed = skill_.Chance().Next();
    skill_.Set(skill_.Profile(), seed);
    return seed;
  }
  const PlayerSkill& Skill() const { return skill_; }

  // Puts a routine before the one named `before` (at the end when there is none of that name).
  void AddRoutine(std::unique_ptr<AutoplayRoutine> routine, const std::string& before = {});
  // The routine that acted in the last frame ("" before the first).
  std::string CurrentRoutine() const { return current_ != nullptr ? current_->Name() : ""; }

  bool Finished() const { return finished_; }
  // The outcome of the last level played.
  Outcome GetOutcome() const { return outcome_; }
  const PagePilot& Pages() const { return pages_; }
  const std::string& Summary() const { return summary_; }
  int Taps() const { return tapper_.Taps() + pages_.Taps(); }

  // AutoplayHands
  engine::World& World() override { return GetWorld(); }
  bool Tap(engine::Object* object) override { return tapper_.TapWhenReady(GetWorld(), object); }
  void Drive(const DriveCommand& command) override;
  void EndLevel(Outcome outcome, const std::string& why) override;
  void EndRun(const std::string& why) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Begin();
  void NoteRides();
  // Logs the level's end when its reward or failed page comes up.
  void NoteLevelEnd();
  // Ends the run once it has stood kIdleLimit seconds on a screen nothing plays.
  void WatchForIdle();
  void RunRoutines();
  std::string Progress() const;
  // The cause of the level's failure as far as it shows: a rescue dialog, a fast touch.
  void NoteTrouble();
  void Record(Outcome outcome);
  void SetUpReactions();

  PlayerSkill skill_;  // before the routines, which hold on to it
  std::vector<std::unique_ptr<AutoplayRoutine>> routines_;
  AutoplayRoutine* current_ = nullptr;
  bool drove_ = false;
  Outcome outcome_ = Outcome::None;
  bool finished_ = false;
  std::string summary_;
  engine::ScreenTapper tapper_;
  PagePilot pages_;
  engine::Ref<engine::Component> levelGame_;  // the session controller of the level being played
  bool levelEnded_ = false;
  double idleSince_ = -1.0;
  int idleTaps_ = 0;
  std::string idleScene_;
  double levelStart_ = 0.0;
  int level_ = -1;
  int ridesLogged_ = 0;
  float startFuel_ = 0.0f;
  int attempt_ = 0;
  std::string trouble_;  // "time", "fuel", "crash" or "" so far in this level
  int missedAtStart_ = 0;
  int rescuedAtStart_ = 0;
  double levelEndedAt_ = 0.0;
  struct Contact {
    glm::vec3 position;
    float kmh;
  };
  std::vector<Contact> contacts_;
};

// Puts the player on a kept-alive object of the world, so it follows the run through scene
// loads.
AutoPlayer& AttachAutoPlayer(engine::World& world);
