/*
 * Plays the menus between levels by lending MenuPilot the player's own tap for each step, and ends
 * the run once the pilot is done.
 */
#include "game/autoplay/MenuRoutines.h"

#include "game/core/Constants.h"
#include "game/startup/InitController.h"

bool MenusRoutine::Showing(engine::World& world) const {
  const std::string scene = world.ActiveSceneName();
  if (!career_ && world.FindObjectOfType<InitController>() != nullptr) career_ = true;  // the start-up scene
  return career_ && (scene == Velmora::Constants::HOME || scene == Velmora::Constants::CarSelection);
}

void MenusRoutine::Act(AutoplayHands& hands) {
  // The callback holds `hands` by reference, so it is cleared after the step and cannot outlive
  // this call.
  pilot_.tap = [&hands](engine::Object* object) { return hands.Tap(object); };
  pilot_.Step(hands.World());
  pilot_.tap = nullptr;
  if (pilot_.Done()) hands.EndRun(pilot_.Complete() ? "career complete" : "stuck in the menus");
}

void AddMenuRoutines(std::vector<std::unique_ptr<AutoplayRoutine>>& routines) {
  routines.push_back(std::make_unique<MenusRoutine>());
}
