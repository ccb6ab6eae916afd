#pragma once
// Runs the sandbox: destinations, keys, the status line and, when switched on, the autopilot
// that drives along the route.
#include <memory>

#include "engine/city/CityLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Random.h"

namespace engine {

class ChaseCamera;
class DrivingControls;
class MinimapRoute;
class Text;
class VehicleController;

class SandboxDirector : public Component {
 public:
  SandboxDirector(std::shared_ptr<const CityLayout> city, unsigned seed) : city_(std::move(city)), random_(seed) {}
  SandboxDirector(const SandboxDirector& other)
      : Component(other), city_(other.city_), random_(other.random_) {}

  Ref<VehicleController> taxi;
  Ref<ChaseCamera> chase;
  Ref<DrivingControls> controls;
  Ref<MinimapRoute> route;
  Ref<Object> destination;
  Ref<Text> status;
  bool autopilot = false;
  float arrivalDistance = 14.0f;

  int Arrivals() const { return arrivals_; }
  const std::string& DestinationName() const { return destinationName_; }
  // Picks the next destination, at least 300 m away when the city allows.
  void NextDestination();
  void ResetTaxi();

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Drive();
  void ShowStatus();

  std::shared_ptr<const CityLayout> city_;
  Random random_;
  std::string destinationName_;
  int arrivals_ = 0;
  float stuckFor_ = 0.0f;
  float reverseFor_ = 0.0f;
};

}  // namespace engine
