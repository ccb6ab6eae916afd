#pragma once
// The game's own player on the menu screens (`--autoplay` without a level): it taps through
// the menus as a person would, only on what is on screen and reachable, after a moment to
// react. On the main menu it taps play; from settings, the controls page and the replays page
// it goes back; on level selection it walks to the set of the highest
// open level and picks it; in the garage it buys the next car when the cash covers it, then
// plays the newest car it owns, and goes on past the objective page. Once every level has been
// completed it writes one closing line (levels completed, cash, cars owned) and ends the run.
// The drive itself and the pages of a level belong to other routines.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/ScreenTapper.h"

class MenuPilot {
 public:
  // Ends the run (World::Quit) when the career is complete or stuck.
  bool quitWhenDone = true;
  // A menu screen that is still up this long (game time) means the run is stuck: it ends.
  float stuckAfter = 120.0f;
  // When set, taps go through it (a host's hands), else through the pilot's own reaction.
  std::function<bool(engine::Object*)> tap;

  // Deals with the menu screen on view; true while one is up (the menu scenes).
  bool Step(engine::World& world);
  // The career is over (complete, or stuck), with its closing line.
  bool Done() const { return done_; }
  bool Complete() const { return complete_; }
  const std::string& Summary() const { return summary_; }
  int Taps() const { return taps_; }
  // "autoplay: career complete: 15 levels completed, cash 1,234, cars owned 3".
  static std::string ClosingLine(int levelsCompleted, int cash, int carsOwned);

 private:
  void OnMainMenu();
  // The recorded rides: back to the main menu (the pilot plays no replays).
  void OnReplays(engine::Object& page);
  void OnLevelSelection();
  void OnCarSelection();
  void Finish(bool complete, const std::string& why);
  // Taps the button on `object` (or the first one below it) once a tap at its centre has
  // reached it for the reaction time. True when it tapped.
  bool TapWhenReady(engine::Object* object);

  engine::World* world_ = nullptr;
  engine::ScreenTapper tapper_;  // the pilot's own reaction, without a host
  std::string screen_;
  double screenSince_ = 0.0;
  bool done_ = false;
  bool complete_ = false;
  std::string summary_;
  int taps_ = 0;
};

// The pilot on its own, for runs that only go through the menus.
class MenuAutoplay : public engine::Component {
 public:
  MenuAutoplay() = default;
  MenuAutoplay(const MenuAutoplay&) = default;
  MenuPilot pilot;

 protected:
  void Update() override { pilot.Step(GetWorld()); }
};

// Puts the player on a kept-alive object of the world, so it follows the run through scenes.
MenuAutoplay& AttachMenuAutoplay(engine::World& world);
