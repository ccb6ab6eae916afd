#pragma once
// The game's own player is a set of routines, one per kind of screen. Each frame the player
// asks its routines in order whether their screen is showing and lets the first that says yes
// act for that frame: tap a button, wait, drive. A screen that needs a new routine (a menu, a
// page) gets one, added with AutoPlayer::AddRoutine before the routines it must come before.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"

struct DriveCommand;

// What a routine may do: the player's hands, and the end of the run.
class AutoplayHands {
 public:
  enum class Outcome { None, Completed, Failed };

  virtual ~AutoplayHands() = default;
  virtual engine::World& World() = 0;
  // Taps the button on `object` (or the first one below it) once it has been on screen for a
  // person's reaction time and a tap at its centre would reach it, through the input
  // dispatcher at its place on the screen. True when it tapped.
  virtual bool Tap(engine::Object* object) = 0;
  // Pedals and steering for this frame, through the driving controls' named inputs.
  virtual void Drive(const DriveCommand& command) = 0;
  // Ends the level's play with a result and one log line; the run goes on where the level's
  // pages lead.
  virtual void EndLevel(Outcome outcome, const std::string& why) = 0;
  // Ends the whole run with one log line (the career is over, or it cannot go on).
  virtual void EndRun(const std::string& why) = 0;
};

class AutoplayRoutine {
 public:
  virtual ~AutoplayRoutine() = default;
  // A short name for the log ("phone call", "info page").
  virtual const char* Name() const = 0;
  // Whether the screen this routine plays is showing now.
  virtual bool Showing(engine::World& world) const = 0;
  // One frame on that screen. The player holds the pedals still unless the routine drives.
  virtual void Act(AutoplayHands& hands) = 0;
  // Called when another routine's screen took over.
  virtual void Left() {}
};
