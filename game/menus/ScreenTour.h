#pragma once
// `--show-screen NAME`: from the start screen on, goes to one screen through the screens' own
// handlers, as a player's taps would (closing the full-screen ads on the way), and stays
// there. Used to look at a screen with the banners the game shows on it (screenshots) without
// tapping through the menus by hand.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace game {

// menu, levels, settings, controls, exit, rate, garage, buy, objective; and in the first open
// level: call, dialer, drive, pause, info, reward, failed, complete, out-of-fuel, out-of-time.
const std::vector<std::string>& TourScreens();
// Puts the tour on a kept-alive object of the world; an unknown name does nothing.
void StartScreenTour(engine::World& world, const std::string& screen);

}  // namespace game
