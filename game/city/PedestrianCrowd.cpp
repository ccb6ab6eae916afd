/*
 * Steps a crowd of walkers and draws it with shared meshes. Awake creates the simulation and,
 * where a RenderSystem exists, three instanced renderers per look. FixedUpdate advances the
 * walkers against the players' footprints; LateUpdate then turns each walker's position, heading,
 * speed and distance walked into instance matrices. The link between the halves is the walker's
 * look, which indexes figures_.
 */
#include "game/city/PedestrianCrowd.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/scene/RenderSystem.h"

namespace game {

namespace {

constexpr float kStride = 1.4f;  // m walked in one step of both legs
constexpr float kSwing = 0.5f;   // radians of a leg's swing at a walk

engine::MeshRenderer& Instanced(engine::Object& parent, const char* name, engine::MeshRef mesh) {
  engine::Object& object = parent.GetWorld().CreateObject(name);
  object.SetParent(&parent);
  engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material{});
  renderer.instanced = true;
  renderer.drawDistance = PedestrianCrowd::kDrawDistance;
  return renderer;
}

}  // namespace

void PedestrianCrowd::Awake() {
  sim_ = std::make_unique<PedestrianSim>(*city_, count_, seed_, kLooks);
  if (GetWorld().FindSystem<engine::RenderSystem>() == nullptr) return;  // nothing draws them
  // The simulation was given the same kLooks, so a walker's look is a valid index only while this
  // loop adds one figure per look, in order.
  for (int look = 0; look < kLooks; ++look) {
    Figure figure;
    figure.parts = engine::shapes::Character(PersonLook(look));
    figure.body = &Instanced(GetObject(), "Body", figure.parts.body);
    figure.arms = &Instanced(GetObject(), "Arms", figure.parts.arm);
    figure.legs = &Instanced(GetObject(), "Legs", figure.parts.leg);
    figures_.push_back(figure);
  }
}

void PedestrianCrowd::FixedUpdate() {
  if (sim_) sim_->Step(GetWorld().kFixedStep, players_.Footprints(GetWorld()));
}

void PedestrianCrowd::LateUpdate() {
  if (!sim_ || figures_.empty()) return;
  // The instance lists are rebuilt every frame; without clearing them, the figures of earlier
  // frames would pile up.
  for (Figure& figure : figures_) {
    figure.body->instances.clear();
    figure.arms->instances.clear();
    figure.legs->instances.clear();
  }
  const float kerb = city_->Data().kerbHeight;
  for (const Pedestrian& person : sim_->People()) {
    Figure& figure = figures_[static_cast<std::size_t>(person.look)];
    // The phase follows distance, not time, so the feet keep pace with the ground: 0.35 m is a
    // quarter of a stride, where the swing peaks.
    const float phase = static_cast<float>(std::fmod(person.walked / kStride, 1.0)) * 6.2831853f;
    const float swing = std::sin(phase) * kSwing * std::min(person.speed / 1.2f, 1.0f);
    // Highest as the legs pass each other and lowest at full swing, so twice a stride. Like the
    // swing it fades with speed, so a waiting walker stands still.
    const float bob = std::abs(std::cos(phase)) * 0.03f * std::min(person.speed, 1.0f);
    const glm::mat4 root = engine::Place({person.position.x, kerb + bob, person.position.y},
                                         glm::angleAxis(person.heading, glm::vec3(0, 1, 0)));
    const engine::shapes::CharacterParts& parts = figure.parts;
    auto limb = [&](glm::vec3 joint, float angle) {
      return engine::MeshInstance{root * engine::Place(joint, glm::angleAxis(angle, glm::vec3(1, 0, 0))),
                                  glm::vec4(1.0f)};
    };
    figure.body->instances.push_back({root, glm::vec4(1.0f)});
    figure.legs->instances.push_back(limb(parts.hipLeft, swing));
    figure.legs->instances.push_back(limb(parts.hipRight, -swing));
    // Each arm swings against the leg on its own side, at 60% of its angle.
    figure.arms->instances.push_back(limb(parts.shoulderLeft, -swing * 0.6f));
    figure.arms->instances.push_back(limb(parts.shoulderRight, swing * 0.6f));
  }
}

}  // namespace game
