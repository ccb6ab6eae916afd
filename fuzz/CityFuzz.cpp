// content/city/city.json, and what the game builds from it: the layout at start, and in every
// driving scene the road graph of the minimap route, the traffic's lanes, lights and first
// steps, and the colliders.
#include "fuzz/FuzzSupport.h"
#include "game/city/CityData.h"
#include "game/city/CityLayout.h"
#include "game/city/CityNavigation.h"
#include "game/city/TrafficNetwork.h"
#include "game/city/TrafficSignals.h"
#include "game/city/TrafficSim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Result<game::CityData> city = game::ParseCityData("city.json", fuzz::Text(data, size));
  if (!city) {
    fuzz::CheckMessage(city.Error(), "city.json: ");
    return 0;
  }
  const game::CityLayout layout(std::move(*city));
  layout.TaxiStart();
  for (const game::CityPlace& place : layout.Data().places) layout.PlacePose(place);
  game::BuildRoadGraph(layout);
  const game::TrafficNetwork traffic(layout, {0.9f, 2.2f});  // the smallest car traffic plans for
  const game::TrafficSignals signals(layout);
  game::TrafficSettings settings;
  settings.minSpeedKmh = layout.Data().trafficMinKmh;
  settings.maxSpeedKmh = layout.Data().trafficMaxKmh;
  game::TrafficSim sim(traffic, settings, &signals);
  sim.Spawn(layout.Data().trafficCars, {}, 2);
  for (int step = 0; step < 50; ++step) sim.Step(0.1f, {});
  layout.GroundMesh();
  layout.BlockMesh();
  layout.BuildingMesh();
  return 0;
}
