#pragma once
// The city's buildings as meshes: façades floor by floor from the façade atlas (a style per
// building, a ground floor of shops, a lobby or front doors), with the light falling off
// towards the street (baked ambient occlusion); and the solid details around them: the ledge
// over the shops, awnings, cornices, parapets, flat roofs with plant rooms, tanks and aerials,
// or hipped roofs on the low old houses.
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshData.h"
#include "game/city/CityLayout.h"
#include "game/city/CityTextures.h"

namespace game {

// The style of a building, chosen by its height and place (the same box always gets the same).
FacadeRow BuildingStyle(const CityBox& box);

// Where a building's meshes go: its textured walls (drawn with kFacadeSprite), what shapes it
// from afar (roofs, cornices), and the small details only seen close by (the ledge and awnings
// over the shops on its street sides, the plant on its roof).
struct BuildingMeshes {
  engine::MeshData& facades;
  engine::MeshBuilder& structure;
  engine::MeshBuilder& details;
};

void AddBuilding(const BuildingMeshes& out, const CityBox& box, const CityLayout& layout);

}  // namespace game
