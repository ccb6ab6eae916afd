#pragma once
// The autoplay's routine for the menus between the levels (the "Menu" and "CarSelection"
// scenes): MenuPilot plays the highest open level, buys the next car once the cash covers it
// and drives the newest car owned; once every level is completed it ends the run with the
// closing line. It plays the menus of a career, a run that came through the start-up; a run
// launched straight into a level (`--level N`) ends when it reaches the menus.
#include <memory>
#include <vector>

#include "game/autoplay/AutoplayRoutine.h"
#include "game/menus/MenuAutoplay.h"

class MenusRoutine : public AutoplayRoutine {
 public:
  MenusRoutine() { pilot_.quitWhenDone = false; }
  const char* Name() const override { return "menus"; }
  bool Showing(engine::World& world) const override;
  void Act(AutoplayHands& hands) override;

 private:
  MenuPilot pilot_;
  mutable bool career_ = false;  // the start-up scene was seen
};

// Appends the menus' routine to a player's routines.
void AddMenuRoutines(std::vector<std::unique_ptr<AutoplayRoutine>>& routines);
