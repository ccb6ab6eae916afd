#pragma once
// Runs the free drive: destinations, keys, the status line and, when switched on, the autopilot
// that drives along the route.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/city/CityLayout.h"

namespace engine {
class ChaseCamera;
class DrivingControls;
class MinimapRoute;
class Text;
class VehicleController;
}  // namespace engine

namespace game {

class FreeDriveDirector : public engine::Component {
 public:
  FreeDriveDirector(std::shared_ptr<const CityLayout> city, unsigned seed) : city_(std::move(city)), random_(seed) {}
  FreeDriveDirector(const FreeDriveDirector& other)
      : engine::Component(other), city_(other.city_), random_(other.random_) {}

  engine::Ref<engine::VehicleController> taxi;
  engine::Ref<engine::ChaseCamera> chase;
  engine::Ref<engine::DrivingControls> controls;
  engine::Ref<engine::MinimapRoute> route;
  engine::Ref<engine::Object> destination;
  engine::Ref<engine::Text> status;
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
  engine::Random random_;
  std::string destinationName_;
  int arrivals_ = 0;
  float stuckFor_ = 0.0f;
  float reverseFor_ = 0.0f;
};

}  // namespace game
