#pragma once
// The game's own player on the menu screens (`--autoplay` without a level): it taps through
// the menus as a person would, only on what is on screen and reachable, after a moment to
// react. On the main menu it taps play; on level selection it walks to the set of the highest
// open level and picks it; in the garage it buys the next car when the cash covers it, then
// plays the newest car it owns, and goes on past the objective page. Once every level has been
// completed it writes one closing line (levels completed, cash, cars owned) and ends the run.
// The drive itself and the pages of a level belong to other routines.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuAutoplay : public engine::Component {
 public:
  MenuAutoplay() = default;
  MenuAutoplay(const MenuAutoplay&) = default;

  // Seconds a person takes to react to something new on the screen before tapping it.
  static constexpr float kReaction = 0.5f;
  // Ends the run when the career is complete.
  bool quitWhenDone = true;
  // A menu screen that is still up this long (game time) means the run is stuck: it ends.
  float stuckAfter = 120.0f;

  bool Done() const { return done_; }
  const std::string& Summary() const { return summary_; }
  // "autoplay: career complete: 15 levels completed, cash 1,234, cars owned 3".
  static std::string ClosingLine(int levelsCompleted, int cash, int carsOwned);

 protected:
  void Update() override;

 private:
  void OnMainMenu();
  void OnLevelSelection();
  void OnCarSelection();
  void Finish(bool complete, const std::string& why);
  // Taps the button on `object` (or the first one below it) once a tap at its centre has
  // reached it for the reaction time. True when it tapped.
  bool TapWhenReady(engine::Object* object);

  engine::Ref<engine::Object> seen_;
  double seenSince_ = 0.0;
  std::string screen_;
  double screenSince_ = 0.0;
  bool done_ = false;
  std::string summary_;
};

// Puts the player on a kept-alive object of the world, so it follows the run through scenes.
MenuAutoplay& AttachMenuAutoplay(engine::World& world);
