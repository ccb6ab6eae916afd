#pragma once
// Puts the city into a scene: one object "City" with the ground and the roads' markings, the
// blocks (paved sidewalks, kerbs and parking bays), the buildings, parks and street furniture as
// meshes to draw and as static colliders, the parked cars, and the pedestrians.
//
// The meshes are built once per layout and kept (a scene of the same city built again shares
// them), and drawn in chunks of a quarter of a block, so that cameras leave out what they cannot
// see. Small things (furniture, the lamps' glass, the parked cars) are left out beyond a few
// hundred metres. In a world that draws nothing (headless: no RenderSystem) no meshes are made.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/vehicle/CarModel.h"
#include "game/city/CityLayout.h"

namespace game {

struct CityDressing {
  // The shapes the parked cars take (none: the bays stay empty).
  std::vector<engine::CarModel> cars;
  // Spots kept clear of furniture and parked cars (where passengers wait and get out), and how
  // far round them.
  std::vector<glm::vec2> keepClear;
  float keepClearRadius = CityLayout::kPlaceClearance;
};

engine::Object& BuildCityObjects(engine::Scene& scene, const std::shared_ptr<const CityLayout>& layout,
                                 const CityDressing& dressing = {});

}  // namespace game
