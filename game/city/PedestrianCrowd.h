#pragma once
// The city's pedestrians in a scene: a PedestrianSim stepped each physics step, with objects
// tagged "Player" as the cars they keep out of the way of, and drawn as instanced figures, a
// renderer per look and body part, posed each frame with a walking stride (only where there is
// something to draw them: headless runs step the walkers and make no figures).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/city/People.h"
#include "game/city/PlayerCars.h"

namespace game {

class PedestrianCrowd : public engine::Component {
 public:
  static constexpr int kLooks = 12;
  static constexpr float kDrawDistance = 80.0f;

  PedestrianCrowd(std::shared_ptr<const CityLayout> city, int count, std::uint64_t seed = 1)
      : city_(std::move(city)), count_(count), seed_(seed) {}
  PedestrianCrowd(const PedestrianCrowd& other)
      : engine::Component(other), city_(other.city_), count_(other.count_), seed_(other.seed_) {}

  const PedestrianSim* Sim() const { return sim_.get(); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Figure {
    engine::shapes::CharacterParts parts;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* arms = nullptr;
    engine::MeshRenderer* legs = nullptr;
  };

  std::shared_ptr<const CityLayout> city_;
  int count_;
  std::uint64_t seed_;
  std::unique_ptr<PedestrianSim> sim_;
  std::vector<Figure> figures_;  // by look
  PlayerCars players_;
};

}  // namespace game
