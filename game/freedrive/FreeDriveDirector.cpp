/*
 * Runs the free drive from two callbacks. Update handles key presses, hands the car to the player
 * or the autopilot, detects arrival and rewrites the status line, while FixedUpdate lets Drive
 * compute the car's input when the autopilot is on. NextDestination moves the marker and tells the
 * route about it, and Drive follows whatever points that route currently holds. The scene's
 * objects are reached through references that may be empty and are tested before use; the city
 * must not be null.
 */
#include "game/freedrive/FreeDriveDirector.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;

const char* SteeringName(engine::DrivingControls::Steering steering) {
  switch (steering) {
    case engine::DrivingControls::Steering::TouchButtons: return "arrows";
    case engine::DrivingControls::Steering::Tilt: return "tilt";
    case engine::DrivingControls::Steering::SteeringWheel: return "wheel";
  }
  return "";
}

}  // namespace

void FreeDriveDirector::Start() {
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  input.BindOnce("ChangeView", "Key:C");
  input.BindOnce("ChangeView", "Pad:Y");
  input.BindOnce("ChangeSteering", "Key:K");
  input.BindOnce("Engine", "Key:E");
  input.BindOnce("Autopilot", "Key:P");
  input.BindOnce("ResetCar", "Key:R");
  if (engine::VehicleController* car = taxi.Get()) car->StartEngine();
  NextDestination();
}

void FreeDriveDirector::NextDestination() {
  const auto& places = city_->Data().places;
  engine::Object* marker = destination.Get();
  engine::VehicleController* car = taxi.Get();
  if (places.empty() || marker == nullptr) return;
  const glm::vec3 from = car ? car->GetObject().transform.Position() : glm::vec3(0.0f);
  std::size_t pick = static_cast<std::size_t>(random_.Below(static_cast<int>(places.size())));
  // Redraws until the place is more than 300 from the taxi, but at most 20 times, so a small city
  // cannot hang the loop; the last draw is then kept wherever it lies.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (glm::distance(city_->PlacePose(places[pick]).position, from) > 300.0f) break;
    pick = static_cast<std::size_t>(random_.Below(static_cast<int>(places.size())));
  }
  const CityPose pose = city_->PlacePose(places[pick]);
  marker->transform.SetPositionAndRotation(pose.position, glm::angleAxis(pose.heading, glm::vec3(0, 1, 0)));
  destinationName_ = places[pick].name;
  if (engine::MinimapRoute* display = route.Get()) display->SetDestinationPoint(marker);
  engine::log::Info("sandbox: next destination ", destinationName_);
}

void FreeDriveDirector::ResetTaxi() {
  engine::VehicleController* car = taxi.Get();
  if (car == nullptr) return;
  // Back on the nearest road, upright, facing along it.
  const glm::vec3 at = car->GetObject().transform.Position();
  const RoadSpan* best = nullptr;
  glm::vec2 point(0.0f);
  float bestDistance = 1e9f;
  for (const RoadSpan& span : city_->Spans()) {
    const glm::vec2 ab = span.end - span.start;
    // Nearest point on the span, held between its ends: on a span from 0 to 100, a taxi at 130
    // gives t = 1.3, clamped to 1.
    const float t = std::clamp(glm::dot(glm::vec2(at.x, at.z) - span.start, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    const glm::vec2 p = span.start + ab * t + span.right * 1.75f;
    const float d = glm::distance(p, glm::vec2(at.x, at.z));
    if (d < bestDistance) {
      bestDistance = d;
      best = &span;
      point = p;
    }
  }
  if (best == nullptr) return;
  // direction.y holds world z, so the angle is measured from the z axis: a road along positive x
  // gives a quarter turn.
  const float heading = std::atan2(best->direction.x, best->direction.y);
  car->GetObject().transform.SetPositionAndRotation({point.x, 1.0f, point.y},
                                                    glm::angleAxis(heading, glm::vec3(0, 1, 0)));
  // Without this the body would carry its old speed and spin into the new place.
  if (engine::Rigidbody* body = car->GetRigidbody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  if (engine::ChaseCamera* camera = chase.Get()) camera->Snap();
}

void FreeDriveDirector::Update() {
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  engine::VehicleController* car = taxi.Get();
  if (input.Pressed("ChangeView")) {
    if (engine::ChaseCamera* camera = chase.Get()) camera->ChangeView();
  }
  if (input.Pressed("ChangeSteering")) {
    if (engine::DrivingControls* drive = controls.Get()) {
      const int next = (static_cast<int>(drive->GetSteering()) + 1) % 3;
      drive->SetSteering(static_cast<engine::DrivingControls::Steering>(next));
      drive->ReinitSteeringWheel();
    }
  }
  if (input.Pressed("Engine") && car != nullptr) {
    if (car->EngineRunning() || car->EngineStarting()) {
      car->KillEngine();
    } else {
      car->StartEngine();
    }
  }
  if (input.Pressed("Autopilot")) autopilot = !autopilot;
  if (input.Pressed("ResetCar")) ResetTaxi();
  // Set every frame after the keys are handled, so a switch by key, button or scene option takes
  // effect here.
  if (car != nullptr) car->useControls = !autopilot;

  if (car != nullptr && destination) {
    const glm::vec3 a = car->GetObject().transform.Position();
    const glm::vec3 b = destination->transform.Position();
    // Compares x and z only, so a height difference cannot prevent arrival. NextDestination must
    // move the marker, or the count would rise each frame the taxi stays in range.
    if (glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)) < arrivalDistance) {
      ++arrivals_;
      engine::log::Info("sandbox: arrived at ", destinationName_, " (", arrivals_, " so far)");
      NextDestination();
    }
  }
  ShowStatus();
}

void FreeDriveDirector::ShowStatus() {
  engine::Text* text = status.Get();
  const engine::VehicleController* car = taxi.Get();
  if (text == nullptr || car == nullptr) return;
  std::ostringstream line;
  line << static_cast<int>(std::lround(car->Speed())) << " km/h   fuel " << static_cast<int>(car->FuelTank())
       << "   to " << destinationName_;
  if (const engine::MinimapRoute* display = route.Get(); display && display->CurrentRoute().found) {
    line << " (" << static_cast<int>(display->CurrentRoute().length) << " m)";
  }
  line << "   view " << (chase ? chase->View() : 0);
  if (controls) line << "   steering " << SteeringName(controls->GetSteering());
  if (autopilot) line << "   autopilot";
  text->text = line.str();
}

void FreeDriveDirector::FixedUpdate() {
  if (autopilot) Drive();
}

void FreeDriveDirector::Drive() {
  engine::VehicleController* car = taxi.Get();
  const engine::MinimapRoute* display = route.Get();
  if (car == nullptr || display == nullptr) return;
  // Checked on each physics step, so an engine switched off while the autopilot is on starts
  // again.
  if (!car->EngineRunning() && !car->EngineStarting()) car->StartEngine();
  const engine::Transform& transform = car->GetObject().transform;
  const glm::vec3 position = transform.Position();
  const auto& points = display->CurrentRoute().points;
  engine::DriveInput input;
  if (points.size() >= 2) {
    // Aim at the point of the route some way ahead, moved to the right-hand lane.
    const float lookAhead = 10.0f + car->Speed() * 0.25f;
    glm::vec2 here(position.x, position.z);
    std::size_t nearest = 0;
    float nearestDistance = 1e9f;
    glm::vec2 nearestPoint(0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
      const glm::vec2 a(points[i - 1].x, points[i - 1].z);
      const glm::vec2 ab = glm::vec2(points[i].x, points[i].z) - a;
      // Repeated points make a segment of zero length; t is then 0 instead of a division by zero.
      const float t =
          glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(here - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
      const float d = glm::distance(here, a + ab * t);
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = i;
        nearestPoint = a + ab * t;
      }
    }
    glm::vec2 target = nearestPoint;
    float remaining = lookAhead;
    // Walks the look-ahead distance along the route. With 20 to go and a first leg of 15, the
    // target moves to that point and the last 5 are covered on the next leg. If the route ends
    // sooner, the target is its last point, without the lane shift.
    for (std::size_t i = nearest; i < points.size() && remaining > 0.0f; ++i) {
      const glm::vec2 next(points[i].x, points[i].z);
      const float leg = glm::distance(target, next);
      if (leg >= remaining) {
        target += (next - target) * (remaining / std::max(leg, 1e-4f));
        remaining = 0.0f;
        // The small offset keeps normalize from receiving a zero vector, which would give NaN.
        const glm::vec2 direction = glm::normalize(next - nearestPoint + glm::vec2(1e-4f));
        target += glm::vec2(direction.y, -direction.x) * 1.75f;
      } else {
        remaining -= leg;
        target = next;
      }
    }
    const glm::vec3 forward = transform.Forward();
    const float heading = std::atan2(forward.x, forward.z);
    const glm::vec2 toTarget = target - here;
    // Headings of 3.0 and -3.0 are close together, yet differ by -6.0; the loops below bring that
    // to about 0.28, the short way round.
    float error = std::atan2(toTarget.x, toTarget.y) - heading;
    while (error > kPi) error -= 2.0f * kPi;
    while (error < -kPi) error += 2.0f * kPi;
    input.steer = std::clamp(error * 2.0f, -1.0f, 1.0f);
    // Beyond half a radian, where the steering is already at full lock, the target speed drops.
    // Between the wanted speed and 8 above it the car coasts.
    const float wanted = std::abs(error) > 0.5f ? 18.0f : 40.0f;
    input.gas = car->Speed() < wanted ? 0.6f : 0.0f;
    input.brake = car->Speed() > wanted + 8.0f ? 0.6f : 0.0f;
  }
  // Stuck against something: back off for a moment.
  const float dt = GetWorld().kFixedStep;
  // Counts time at a near standstill with gas requested; anything else starts the count again.
  stuckFor_ = (car->Speed() < 2.0f && input.gas > 0.0f) ? stuckFor_ + dt : 0.0f;
  if (stuckFor_ > 3.0f) {
    reverseFor_ = 1.5f;
    stuckFor_ = 0.0f;
  }
  // Replaces the route's input while backing off; steering is mirrored because the car turns the
  // other way when it rolls backwards.
  if (reverseFor_ > 0.0f) {
    reverseFor_ -= dt;
    input.gas = 0.0f;
    input.brake = 1.0f;
    input.steer = -input.steer;
  }
  // The limit of 0.3 corresponds to a tilt of about 73 degrees.
  if ((transform.Up()).y < 0.3f) ResetTaxi();  // on its side or roof
  car->input = input;
}

}  // namespace game
