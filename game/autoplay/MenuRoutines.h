#pragma once
// The autoplay's routine for the menus between the levels (the "Menu" and "CarSelection"
// scenes): MenuPilot plays the highest open level, buys the next car once the cash covers it
// and drives the newest car owned; once every level is completed it ends the run with the
// closing line.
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
};

// Appends the menus' routine to a player's routines.
void AddMenuRoutines(std::vector<std::unique_ptr<AutoplayRoutine>>& routines);
