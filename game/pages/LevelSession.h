#pragma once
// What the level's pages ask of the driving session: status changes, the taxi's tank, the
// ride time, the end of the level and the level's reward. The game scene registers the
// session's implementation when it is created; the pages reach the registered one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The session statuses the pages set (named as the session controller names them).
enum class LevelStatus { PAUSED, REVIVE, RESUME, FAILED, COMPLETED, PAUSERESUME };

class LevelSession : public engine::Component {
 public:
  // The registered session, or nullptr outside a level.
  static LevelSession* Current() { return current.Get(); }

  virtual void Setstatus(LevelStatus status) = 0;
  // Sets the taxi's fuel tank to `fuel` (it replaces the content).
  virtual void AddFuel(int fuel) = 0;
  virtual float FuelTank() const = 0;
  // The ride time as the countdown shows it, and in seconds.
  virtual std::string GetTimeSpent() const = 0;
  virtual double TimeSpentSeconds() const = 0;
  // The level is decided (its reward or failed page is up): the countdown stops for good and
  // nothing rescues the ride or sets it going again.
  virtual void EndLevel() = 0;
  // The level's cash reward from the per-level table.
  virtual int LevelReward(int selectedLevel) const = 0;

 protected:
  void Awake() override { current = this; }

 private:
  static inline engine::Ref<LevelSession> current;
};
