#pragma once
// Look and handling of one car model. The car's origin is the centre of its body box; wheels,
// camera points and the centre of mass are given relative to it (x right, y up, z forward).
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct CarHandling {
  float mass = 1200.0f;         // kg
  float engineForce = 4300.0f;  // N at the driven wheels, from standstill
  float topSpeedKmh = 124.0f;   // the engine's force fades to nothing here
  float reverseTopSpeedKmh = 25.0f;
  float brakeForce = 9000.0f;          // N over all wheels
  float maxSteerDegrees = 32.0f;       // at a standstill
  float highSpeedSteerDegrees = 9.0f;  // at top speed
  float steerRate = 3.0f;              // radians of steering per second
  float centerOfMassDrop = 0.45f;      // how far below the body centre the mass sits
  float dragCoefficient = 0.42f;       // N per (m/s)^2
  float rollingResistance = 120.0f;    // N
  float wheelFriction = 1.5f;
  float rollInfluence = 0.06f;  // < 1 keeps side forces from rolling the body over
  float suspensionStiffness = 32.0f;
  float suspensionDampingRelax = 2.6f;
  float suspensionDampingCompress = 4.0f;
  float suspensionRestLength = 0.28f;
  bool allWheelDrive = false;  // else the rear wheels drive
  float fuelPerSecond = 0.5f;  // tank units burnt per second at full throttle
};

struct CarLook {
  glm::vec3 bodyHalfExtents{0.9f, 0.45f, 2.2f};  // the lower body
  glm::vec3 cabinHalfExtents{0.8f, 0.3f, 1.2f};  // the cabin on top of it
  float cabinOffsetZ = -0.2f;
  glm::vec3 bodyColor{1.0f, 0.8f, 0.1f};
  glm::vec3 cabinColor{0.15f, 0.18f, 0.22f};  // the tint of the glass
  bool roofSign = true;                       // a lit sign on the roof
  std::vector<glm::vec4> signLettering;       // its lettering, as shapes::CarLook draws it
  // The drawn shape beyond the boxes: how far the windscreen and the rear window run along the
  // car (a hatchback's or a van's rear window is short and steep), and extras.
  float windshield = 0.8f;
  float rearWindow = 0.6f;
  bool checker = false;  // a chequered band along the sides
  bool spoiler = false;
  bool roofRack = false;
};

struct CarModel {
  std::string name;
  CarLook look;
  CarHandling handling;
  float wheelRadius = 0.34f;
  float wheelWidth = 0.24f;
  float wheelBase = 2.6f;     // front axle to rear axle
  float track = 1.6f;         // left wheel to right wheel
  float wheelMountY = -0.2f;  // where the suspension is fixed, below the body centre
  // Third-person camera: behind and above the car, looking at a point above its origin.
  glm::vec3 chaseOffset{0.0f, 2.6f, -6.5f};
  // Hood view: the camera's point in the car's space (right, up, forward of its origin).
  glm::vec3 hoodPosition{0.35f, 0.33f, 0.1f};
};

}  // namespace engine
