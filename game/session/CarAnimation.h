#pragma once
// Keeps its object following a target at up to 10 units per second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarAnimation : public engine::Component {
 public:
  CarAnimation() = default;
  CarAnimation(const CarAnimation&) = default;

  static constexpr float kSpeed = 10.0f;
  engine::Ref<engine::Object> target;

 protected:
  void FixedUpdate() override;
  void OnCloned(const engine::CloneMap& map) override { map.Remap(target); }
};
