#pragma once
// The level pages' view of the driving session (LevelSession) in the game scene, backed by the
// session controller and the countdown. When the level opens it also takes the global loading
// overlay away, which stays up through a scene change until the new screen is there.
#include "game/pages/LevelSession.h"

class SessionLink : public LevelSession {
 public:
  SessionLink() = default;
  SessionLink(const SessionLink&) = default;

  void Setstatus(LevelStatus status) override;
  void AddFuel(int fuel) override;
  float FuelTank() const override;
  std::string GetTimeSpent() const override;
  double TimeSpentSeconds() const override;
  void EndLevel() override;
  int LevelReward(int selectedLevel) const override;

 protected:
  void OnEnable() override;
};
