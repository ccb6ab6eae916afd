/*
 * Lets out exhaust and dust puffs according to the car's state, then ages, moves and draws them,
 * all in LateUpdate. Start has to run first, since it makes the renderer that LateUpdate needs.
 * Puffs live in world space, so they stay behind as the car drives on, and are turned into the
 * car's space only when the instance list is written. Two countdown timers space the puffs out in
 * time.
 */
#include "engine/vehicle/VehicleEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void VehicleEffects::Start() {
  Object& holder = GetWorld().CreateObject("Puffs");
  holder.SetParent(&GetObject());
  // Static, so all cars share one mesh; size and colour come from the instances.
  static const MeshRef blob =
      MeshBuilder().BevelledBox(glm::mat4(1.0f), glm::vec3(1.0f), 0.3f, glm::vec4(1.0f)).Build("Puff");
  MeshRenderer& renderer = holder.AddComponent<MeshRenderer>(blob, Material{});
  renderer.instanced = true;
  renderer_ = &renderer;
}

void VehicleEffects::LetOut(glm::vec3 at, glm::vec3 velocity, float life, float startSize, float endSize,
                            glm::vec4 color) {
  // New puffs go to the back and removal keeps the order, so the front one is the oldest and makes
  // room at the limit.
  if (puffs_.size() >= static_cast<std::size_t>(kMostPuffs)) puffs_.erase(puffs_.begin());
  puffs_.push_back({at, velocity, 0.0f, life, startSize, endSize, color});
}

void VehicleEffects::LateUpdate() {
  MeshRenderer* renderer = renderer_.Get();
  const VehicleController* controller = GetObject().GetComponent<VehicleController>();
  if (renderer == nullptr || controller == nullptr || GetWorld().FindSystem<RenderSystem>() == nullptr) return;
  const float dt = GetWorld().DeltaTime();
  // dt divides below. On a frame without time the puffs keep their places and the last instance
  // list stays.
  if (dt <= 0.0f) return;
  const Transform& car = GetObject().transform;
  const glm::mat4 toWorld = car.LocalToWorld();
  const glm::vec3 forward = car.Forward();

  const Vehicle* vehicle = controller->GetVehicle();
  const float speed = vehicle != nullptr ? vehicle->ForwardSpeed() : 0.0f;
  // Uses magnitudes, so braking in reverse counts too. Going from 10 to 9.9 m/s in 0.016 s is 6.25
  // m/s^2, above the default threshold of 5. With lastSpeed_ starting at 0, the first frame cannot
  // count as slowing.
  const float slowing = (std::abs(lastSpeed_) - std::abs(speed)) / dt;
  lastSpeed_ = speed;

  // Exhaust: a thin puff now and then at idle, thick ones fast when pulling away.
  untilExhaust_ -= dt;
  if (controller->EngineRunning() && untilExhaust_ <= 0.0f) {
    const float throttle = vehicle != nullptr ? vehicle->Throttle() : 0.0f;
    const bool pulling = throttle > 0.5f && std::abs(speed) < 6.0f;
    // About 14 puffs a second when pulling away and about 2 otherwise, with at most one let out
    // per frame.
    untilExhaust_ = pulling ? 0.07f : 0.45f;
    const glm::vec3 at(toWorld * glm::vec4(exhaust, 1.0f));
    const glm::vec3 drift =
        -forward * (pulling ? 1.6f : 0.6f) + glm::vec3(random_.Range(-0.2f, 0.2f), 0.45f, random_.Range(-0.2f, 0.2f));
    const float grey = pulling ? 0.42f : 0.62f;
    LetOut(at, drift, pulling ? 1.3f : 0.9f, 0.06f, pulling ? 0.55f : 0.3f, glm::vec4(grey, grey, grey * 1.03f, 1.0f));
  }
  // Dust at the wheels while the car slows hard.
  untilDust_ -= dt;
  if (slowing > hardBraking && std::abs(speed) > 3.0f && untilDust_ <= 0.0f) {
    untilDust_ = 0.05f;
    for (const glm::vec3& wheel : wheels) {
      const glm::vec3 at(toWorld * glm::vec4(wheel, 1.0f));
      // Dust keeps a quarter of the car's forward speed and is thrown outwards, to the left for
      // wheels with negative x.
      const glm::vec3 spray =
          forward * (speed * 0.25f) + car.Right() * (wheel.x < 0.0f ? -0.6f : 0.6f) +
          glm::vec3(random_.Range(-0.3f, 0.3f), random_.Range(0.3f, 0.8f), random_.Range(-0.3f, 0.3f));
      LetOut(at, spray, 0.8f, 0.12f, 0.7f, glm::vec4(0.62f, 0.58f, 0.52f, 1.0f));
    }
  }

  // Drift, slow down, swell, and fade towards a pale haze before they go.
  for (Puff& puff : puffs_) {
    puff.age += dt;
    puff.position += puff.velocity * dt;
    // The exponential makes drag independent of the frame rate: after one second about 17% of the
    // velocity is left, before the lift added below.
    puff.velocity *= std::exp(-1.8f * dt);
    puff.velocity.y += 0.15f * dt;
  }
  // Removed before drawing, so t stays below 1 and the shrinking factor below stays positive.
  std::erase_if(puffs_, [](const Puff& puff) { return puff.age >= puff.life; });
  renderer->instances.clear();
  const glm::mat4 toCar = glm::inverse(toWorld);
  for (const Puff& puff : puffs_) {
    const float t = puff.age / puff.life;
    // The square root makes puffs swell fast at first: dust at t = 0.25 is already halfway, at
    // 0.41. Over the last fifth of its life a puff shrinks to nothing, so it does not pop out of
    // sight.
    const float size = glm::mix(puff.startSize, puff.endSize, std::sqrt(t)) * (t > 0.8f ? (1.0f - t) / 0.2f : 1.0f);
    const glm::vec4 color = glm::mix(puff.color, glm::vec4(0.86f, 0.87f, 0.88f, 1.0f), t * 0.7f);
    renderer->instances.push_back({toCar * Place(puff.position, glm::quat(1, 0, 0, 0), glm::vec3(size)), color});
  }
}

}  // namespace engine
