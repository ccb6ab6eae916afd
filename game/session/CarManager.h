#pragma once
// The ride component on the taxi: turns the taxi's entries into trigger volumes into the ride.
// At a pick-up volume it stops the taxi at the spot and lets the waiting passenger walk up and
// get in; at a drop volume it freezes the taxi and lets the passenger get out; touching traffic
// too fast fails the level. It runs the door and its sounds, shows the passenger figures in
// and beside the taxi, counts the delivered passengers and decides when the level is complete.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarManager : public engine::Component {
 public:
  CarManager() = default;
  CarManager(const CarManager&) = default;

  static inline engine::Ref<CarManager> instance;

  // Contacts with traffic faster than this (km/h) fail the level.
  static constexpr float kFailSpeed = 25.0f;

  std::vector<engine::Ref<engine::Object>> Inside_passengers;
  std::vector<engine::Ref<engine::Object>> Droping_passengers;
  engine::Ref<engine::Object> Door1;
  bool ReachedPickUP_Point = false;
  int finishedPickUps = 0;
  bool temp = true;
  bool Dropcomplete = false;

  engine::Sequence DoorOpen();
  engine::Sequence PickUP_DoorClosing();
  engine::Sequence DoorOPening();
  engine::Sequence Drop_DoorClosing();
  void Inside_passengerControl();
  void DropingPassengers_Control();
  void ResetCarPosition();
  void CameraHandls();
  void FailDelay();
  void OffallPassengers();

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Object& volume) override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;

 private:
  // Shows entry PassengerNum of the figures and hides the others.
  static void ShowCurrent(const std::vector<engine::Ref<engine::Object>>& figures);
  static void HideAll(const std::vector<engine::Ref<engine::Object>>& figures);
};
