#pragma once
// The 3D behind the menus: a camera that circles slowly over the city (the main menu's live
// view), and the garage's turning stand, whose cars stand still on it whatever physics does.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

// On a camera: circles `center` at `radius` and `height`, one turn every `period` seconds,
// looking at the centre.
class CityFlyover : public engine::Component {
 public:
  CityFlyover() = default;
  CityFlyover(const CityFlyover&) = default;

  glm::vec3 center{0.0f};
  float radius = 120.0f;
  float height = 60.0f;
  float period = 180.0f;

  // The camera's pose at `time` seconds.
  glm::vec3 PositionAt(double time) const;

 protected:
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();
};

// On the stand: turns about its up axis at `degreesPerSecond`, and holds every car on it as a
// kinematic body, so the cars turn with it instead of driving or falling off.
class GarageStand : public engine::Component {
 public:
  GarageStand() = default;
  GarageStand(const GarageStand&) = default;

  float degreesPerSecond = 24.0f;

 protected:
  void Start() override { HoldCars(); }
  void Update() override;

 private:
  void HoldCars();
};
