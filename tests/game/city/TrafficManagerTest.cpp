/*
 * Loads the shipped city into a world with a tagged probe standing in for the player, lets the
 * traffic component run, and compares what it shows with the simulation behind it. Load comes
 * first in each test, and at least one frame runs before the manager's cars, simulation or signals
 * are read. City and car models are read once for the suite and shared, while world, probe and tag
 * log belong to one test. Trigger contacts reach the tests through the log that the probe's
 * component fills.
 */
#include "game/city/TrafficManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/city/CarModels.h"
#include "game/city/CityScene.h"
#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

// Sits on the probe and logs the tag of each volume entered, in order. The log belongs to the
// fixture; the component keeps just a pointer to it.
class Witness : public engine::Component {
 public:
  explicit Witness(std::vector<std::string>* tags) : tags_(tags) {}
  Witness(const Witness&) = default;

 protected:
  void OnTriggerEnter(engine::Object& volume) override { tags_->push_back(volume.tag); }

 private:
  std::vector<std::string>* tags_;
};

class TrafficManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    city = std::make_shared<CityLayout>(testing::ShippedCity());
    models = testing::ShippedCars();
  }
  static void TearDownTestSuite() { city.reset(); }

  // The scene builder copies cars and playerAt but reaches the log and the probe through this. The
  // manager is looked up after LoadScene, because the builder is what creates it.
  void Load(int cars, glm::vec3 playerAt) {
    world.RegisterScene("City", [=, this](engine::Scene& scene) {
      BuildCityObjects(scene, city);
      engine::Object& player = scene.CreateObject("Probe");
      player.tag = "Player";
      player.transform.localPosition = playerAt;
      player.AddComponent<engine::Rigidbody>().SetKinematic(true);
      // The box is centred 0.9 above the probe's origin and 1.4 high, so it spans heights 0.2 to
      // 1.6. Its ground size of 1.8 by 4.4 is what the first test halves for the player's
      // footprint.
      player.AddComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.4f, 4.4f), glm::vec3(0.0f, 0.9f, 0.0f));
      player.AddComponent<Witness>(&tags);
      probe = &player;
      scene.CreateObject("Traffic").AddComponent<TrafficManager>(city, models, cars, 3);
    });
    world.LoadScene("City");
    manager = world.FindObjectOfType<TrafficManager>();
  }

  static std::shared_ptr<CityLayout> city;
  static std::vector<engine::CarModel> models;
  engine::World world;
  std::vector<std::string> tags;
  engine::Object* probe = nullptr;
  TrafficManager* manager = nullptr;
};
std::shared_ptr<CityLayout> TrafficManagerTest::city;
std::vector<engine::CarModel> TrafficManagerTest::models;

TEST_F(TrafficManagerTest, CarsDriveAsObjectsAndKeepClearOfEachOtherAndOfThePlayer) {
  const CityPose start = city->TaxiStart();
  Load(40, start.position);
  world.RunFrames(1);
  ASSERT_EQ(manager->CarObjects().size(), 40u);
  // Built with zero rotation because Load sets only the probe's position, not the heading of the
  // taxi start.
  const Footprint player = Footprint::At({start.position.x, start.position.z}, 0.0f, {0.9f, 2.2f});
  const TrafficSim& sim = *manager->Sim();
  // Sixty snapshots, one per second. With 40 cars each snapshot compares 780 pairs, b starting
  // after a so that no pair is tested twice.
  for (int second = 0; second < 60; ++second) {
    world.RunFor(1.0);
    for (std::size_t a = 0; a < sim.Cars().size(); ++a) {
      ASSERT_FALSE(Overlap(sim.Outline(sim.Cars()[a]), player)) << a;
      for (std::size_t b = a + 1; b < sim.Cars().size(); ++b) {
        ASSERT_FALSE(Overlap(sim.Outline(sim.Cars()[a]), sim.Outline(sim.Cars()[b])));
      }
    }
  }
  const engine::Object& first = *manager->CarObjects()[0];
  EXPECT_EQ(first.tag, "TrafficCar");
  // Ties the scene object to the simulated car of the same index, to within a thousandth of a unit
  // along x.
  EXPECT_NEAR(first.transform.Position().x, sim.Cars()[0].position.x, 1e-3f);
  EXPECT_TRUE(tags.empty());  // nobody drove into the player
}

// Cars that look alike draw one mesh; cars that look different never share one.
TEST_F(TrafficManagerTest, CarsThatLookAlikeShareTheirBodyMesh) {
  Load(40, city->TaxiStart().position);
  world.RunFrames(1);
  std::vector<const engine::MeshData*> bodies;
  for (engine::Object* car : manager->CarObjects()) {
    engine::Object* body = car->FindChild("Body");
    ASSERT_NE(body, nullptr);
    bodies.push_back(body->GetComponent<engine::MeshRenderer>()->mesh.get());
    ASSERT_NE(bodies.back(), nullptr);
  }
  // Vertex colours count as well as positions, so one model in two paints is two geometries. The
  // comparison is exact, since sharing means the very same data.
  const auto sameGeometry = [](const engine::MeshData& a, const engine::MeshData& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
    for (std::size_t v = 0; v < a.vertices.size(); ++v) {
      if (a.vertices[v].position != b.vertices[v].position || a.vertices[v].color != b.vertices[v].color) return false;
    }
    return true;
  };
  std::size_t shared = 0;
  for (std::size_t a = 0; a < bodies.size(); ++a) {
    for (std::size_t b = a + 1; b < bodies.size(); ++b) {
      const bool same = bodies[a] == bodies[b];
      // Checks both directions: one pointer for different geometry fails, and so do two separate
      // copies of equal geometry.
      EXPECT_EQ(same, sameGeometry(*bodies[a], *bodies[b])) << "cars " << a << " and " << b;
      // Counts pairs rather than cars: three cars on one mesh add 3.
      shared += same ? 1 : 0;
    }
  }
  EXPECT_GT(shared, 0u) << "40 cars in a handful of models and paints";
}

// Each traffic light shows one lit lamp on each of its two heads, in the colour of what the
// traffic obeys, and follows the light as it changes.
TEST_F(TrafficManagerTest, TheLitLampsFollowTheLightsTheTrafficObeys) {
  Load(4, {0.0f, 0.0f, -2000.0f});
  world.RunFrames(1);
  const TrafficSignals& signals = *manager->Signals();
  const engine::Object* lamps = manager->GetObject().FindChild("Signal Lamps");
  ASSERT_NE(lamps, nullptr);
  const engine::MeshRenderer& renderer = *lamps->GetComponent<engine::MeshRenderer>();
  std::set<SignalLight> seen;
  for (int check = 0; check < 6; ++check) {
    world.RunFor(4.0);
    // Each signal owns two neighbouring instances, so signal 3 is drawn by instances 6 and 7. The
    // size is asserted first because the loop below indexes by that layout.
    ASSERT_EQ(renderer.instances.size(), 2 * signals.Signals().size());
    // glm vectors have no ordering of their own, so the map needs one. It leaves alpha out: tints
    // that differ only in alpha count as one colour.
    std::map<glm::vec4, SignalLight, bool (*)(const glm::vec4&, const glm::vec4&)> colours(
        [](const glm::vec4& a, const glm::vec4& b) { return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b); });
    for (std::size_t i = 0; i < signals.Signals().size(); ++i) {
      // Asked at the simulation's own time, the clock the cars obey, so lamps and traffic are
      // compared at the same moment.
      const SignalLight light = signals.Light(i, manager->Sim()->Time());
      seen.insert(light);
      for (std::size_t head = 0; head < 2; ++head) {
        // One colour for each light, the same wherever it shows.
        const glm::vec4 tint = renderer.instances[2 * i + head].tint;
        // try_emplace keeps the first light recorded for a tint, so the same tint on a different
        // light fails here.
        EXPECT_EQ(colours.try_emplace(tint, light).first->second, light) << "signal " << i;
      }
    }
  }
  // Six looks, four seconds apart, over all signals must between them have met red, amber and
  // green.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TrafficManagerTest, TouchingATrafficCarEntersItsVolumeTaggedTrafficCar) {
  Load(1, {0.0f, 0.0f, -2000.0f});  // out of the way
  world.RunFrames(2);
  const engine::Object& car = *manager->CarObjects()[0];
  // Put the probe right beside the car, just clear of its body but within its volume.
  const glm::vec3 side = car.transform.Right();
  // The probe is 0.9 wide to each side, so at 1.95 its near side is 1.05 from the car's centre
  // line. Sharing the car's rotation keeps the two sides parallel.
  probe->transform.SetPositionAndRotation(car.transform.Position() + side * 1.95f, car.transform.Rotation());
  world.RunFor(0.1);
  ASSERT_FALSE(tags.empty());
  EXPECT_EQ(tags[0], "TrafficCar");
}

}  // namespace
}  // namespace game
