#pragma once
// `--show-screen NAME`: after the start-up scene has set up the managers, goes to one menu
// screen through the screens' own handlers, as a player's taps would, and stays there. Used
// to look at a screen (screenshots) without tapping through the menus by hand.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace game {

// menu, levels, settings, controls, exit, rate, garage, buy, objective.
const std::vector<std::string>& TourScreens();
// Puts the tour on a kept-alive object of the world; an unknown name does nothing.
void StartScreenTour(engine::World& world, const std::string& screen);

}  // namespace game
