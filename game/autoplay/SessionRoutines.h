#pragma once
// The routines of the driving session, in the order the player asks them (the level's pages
// and dialogs are PagePilot's):
//   info page     the page between rides: close it
//   phone call    the intro flight and the ringing (wait), the phone button (tapped after the
//                 skill's delay at the phone) and, in the first level, the engine button under
//                 the pointing hand (tap)
//   driving       the taxi is released: follow the minimap route
//   waiting       anything else in the level (the pick-up and drop sequences): hold still
#include <memory>
#include <vector>

#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/AutoplayRoutine.h"
#include "game/autoplay/SkillProfile.h"

// The routines play with the player's skill (which outlives them).
std::vector<std::unique_ptr<AutoplayRoutine>> SessionRoutines(PlayerSkill& skill);

// The driving routine on its own, for its figures.
class DrivingRoutine : public AutoplayRoutine {
 public:
  explicit DrivingRoutine(PlayerSkill& skill) { driver_.SetSkill(&skill); }
  const char* Name() const override { return "driving"; }
  bool Showing(engine::World& world) const override;
  void Act(AutoplayHands& hands) override;
  void Left() override { driver_.Reset(); }

 private:
  AutoDriver driver_;
};
