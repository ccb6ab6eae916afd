#pragma once
// Traffic in a scene: cars on the city's lanes, each an object tagged "TrafficCar" with a
// kinematic body, a solid box and a slightly larger trigger volume (so the player's car touches
// the volume first), and the lit lamps of the traffic lights they obey. Each physics step the
// simulation moves them; objects tagged "Player" are obstacles they stop for and are never
// placed over.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/mesh/MeshData.h"
#include "engine/vehicle/CarModel.h"
#include "game/city/CarLooks.h"
#include "game/city/CityLayout.h"
#include "game/city/PlayerCars.h"
#include "game/city/TrafficSim.h"
#include "game/core/Constants.h"

namespace game {

class TrafficManager : public engine::Component {
 public:
  static constexpr const char* kTrafficTag = Velmora::Constants::TrafficCar;
  // Nearer than this (m) a car is drawn in its parts, further off as a stand-in of a few boxes.
  static constexpr float kDetailReach = 70.0f;

  TrafficManager(std::shared_ptr<const CityLayout> city, std::vector<engine::CarModel> models, int cars = -1,
                 std::uint64_t seed = 1);
  TrafficManager(const TrafficManager& other);

  const TrafficSim* Sim() const { return sim_.get(); }
  const TrafficSignals* Signals() const { return signals_.get(); }
  const std::vector<engine::Object*>& CarObjects() const { return objects_; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  std::vector<Footprint> Obstacles() { return players_.Footprints(GetWorld()); }
  PlayerCars players_;
  void MakeCar(const TrafficCar& car, std::size_t index);
  // The meshes of a model, built once and shared by its cars in every paint.
  const PlainCarMeshes& MeshesOf(std::size_t model);
  std::map<std::size_t, PlainCarMeshes> meshes_;
  void Place(std::size_t index);
  // Shows the lamps the traffic lights have lit now, when any has changed.
  void LightLamps();
  void PlaceLamps();

  std::shared_ptr<const CityLayout> city_;
  std::vector<engine::CarModel> models_;
  int wanted_;
  std::uint64_t seed_;
  std::shared_ptr<const TrafficNetwork> network_;
  std::unique_ptr<TrafficSignals> signals_;
  engine::Ref<engine::MeshRenderer> lamps_;
  std::vector<SignalLight> shown_;
  std::vector<std::vector<glm::mat4>> lampPlaces_;  // each signal's lamps, three to a head
  std::unique_ptr<TrafficSim> sim_;
  std::vector<engine::Object*> objects_;
  std::vector<std::vector<engine::Object*>> wheels_;
  std::vector<float> wheelTurn_;
};

}  // namespace game
