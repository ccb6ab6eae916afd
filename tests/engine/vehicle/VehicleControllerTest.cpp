/*
 * Drives a car through a complete World and checks engine start-up, acceleration, freezing, fuel
 * and crash sounds. The fixture registers a scene with ground, wall and car, loads it and lets the
 * car settle for half a second; the scene lambda leaves raw pointers to the objects in the
 * fixture. Tests then write to the controller's input, advance time with RunFor and read the
 * outcome from the controller, the transform or the recording audio backend. The last test builds
 * its own World, because it needs a car configured while still inactive.
 */
#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/vehicle/Vehicle.h"
#include "tests/engine/vehicle/VehicleTestWorld.h"

namespace engine {
namespace {

class VehicleControllerTest : public ::testing::Test {
 protected:
  VehicleControllerTest() {
    world.RegisterScene("Drive", [this](Scene& scene) {
      Object& ground = scene.CreateObject("Ground");
      TriangleMesh flat;
      flat.AddQuadUp({-500.0f, 0.0f, -500.0f}, {500.0f, 0.0f, 500.0f});
      ground.AddComponent<MeshCollider>(flat);

      // Lies across the car's straight path along +z, 60 units ahead of the start, so holding the
      // gas without steering ends in a collision.
      Object& wall = scene.CreateObject("Wall");
      wall.transform.localPosition = {0.0f, 1.5f, 60.0f};
      wall.AddComponent<BoxCollider>(glm::vec3(40.0f, 3.0f, 1.0f));
      this->wall = &wall;

      Object& car = scene.CreateObject("Taxi");
      car.tag = "Player";
      car.transform.localPosition = {0.0f, 0.8f, 0.0f};
      // Both sound children carry the names the controller declares as its defaults, and they have
      // their parent and AudioSource before the controller is added.
      Object& engineSounds = scene.CreateObject(VehicleController::kDefaultEngineSoundsName);
      engineSounds.SetParent(&car);
      engineSounds.AddComponent<AudioSource>();
      Object& exhaust = scene.CreateObject(VehicleController::kDefaultExhaustSoundName);
      exhaust.SetParent(&car);
      exhaust.AddComponent<AudioSource>();
      controller = &car.AddComponent<VehicleController>(testing::TestCar());
      this->car = &car;
    });
    world.LoadScene("Drive");
    world.RunFor(0.5);  // settled on its springs
  }

  // Dereferences the recorder unchecked, so the world's AudioSystem must have one.
  RecordingAudioBackend& Audio() { return *world.GetSystem<AudioSystem>().Recorder(); }

  World world;
  // Filled in by the scene lambda and owned by the world, so they are valid only while the scene
  // is loaded.
  Object* car = nullptr;
  Object* wall = nullptr;
  VehicleController* controller = nullptr;
};

TEST_F(VehicleControllerTest, StartSoundThenRunningOneSecondLaterWithTheEngineHumming) {
  controller->StartEngine();
  EXPECT_EQ(Audio().StartsOf("EngineStart"), 1);
  // At 0.9 s the engine must still be off and at 1.05 s it must run, which brackets the one-second
  // delay. The other tests wait 1.1 s for the same reason.
  world.RunFor(0.9);
  EXPECT_FALSE(controller->EngineRunning());
  world.RunFor(0.15);
  EXPECT_TRUE(controller->EngineRunning());
  EXPECT_EQ(controller->FuelInput(), 1.0f);
  EXPECT_EQ(Audio().StartsOf("EngineLoop"), 1);

  controller->StartEngine();  // already running: nothing
  EXPECT_EQ(Audio().StartsOf("EngineStart"), 1);
  controller->KillEngine();
  EXPECT_FALSE(controller->EngineRunning());
  world.RunFor(0.1);
  EXPECT_TRUE(Audio().Audible().empty());
}

TEST_F(VehicleControllerTest, TheGameCanSilenceTheStartSound) {
  controller->startSoundAllowed = [] { return false; };
  controller->StartEngine();
  // The hook mutes the sound only: the engine still comes on after the usual delay.
  world.RunFor(1.1);
  EXPECT_EQ(Audio().StartsOf("EngineStart"), 0);
  EXPECT_TRUE(controller->EngineRunning());
}

TEST_F(VehicleControllerTest, DrivesTheObjectForwardThroughThePhysicsWorld) {
  controller->StartEngine();
  world.RunFor(1.1);
  controller->input.gas = 1.0f;
  float t = 0.0f;
  // Polls in slices of 0.1 s, so t ends as the time to pass 50. The 8 s limit also ends the loop
  // if the car never gets there.
  while (controller->Speed() <= 50.0f && t < 8.0f) {
    world.RunFor(0.1);
    t += 0.1f;
  }
  EXPECT_LT(t, 8.0f);
  EXPECT_GT(car->transform.Position().z, 20.0f);
  EXPECT_NEAR(car->transform.Position().x, 0.0f, 0.5f);
}

TEST_F(VehicleControllerTest, FreezingStopsItDeadWhereItIs) {
  controller->StartEngine();
  world.RunFor(1.1);
  controller->input.gas = 1.0f;
  world.RunFor(3.0);
  ASSERT_GT(controller->Speed(), 30.0f);
  // The session's freeze: kinematic, engine off, speed 0, velocity zero.
  Rigidbody* body = controller->GetRigidbody();
  ASSERT_NE(body, nullptr);
  body->SetKinematic(true);
  controller->KillEngine();
  controller->SetSpeed(0.0f);
  body->SetVelocity(glm::vec3(0.0f));
  // The gas is still held at 1, so leftover velocity or drive during the next two seconds would
  // show up as distance from this point.
  const glm::vec3 frozenAt = car->transform.Position();
  world.RunFor(2.0);
  EXPECT_LT(glm::distance(car->transform.Position(), frozenAt), 1e-3f);
  EXPECT_EQ(controller->Speed(), 0.0f);
}

TEST_F(VehicleControllerTest, AnEmptyTankCutsTheEngineAndCallsTheHookEachStep) {
  int calls = 0;
  VehicleController* seen = nullptr;
  controller->onTankEmpty = [&](VehicleController& which) {
    ++calls;
    seen = &which;
  };
  // At 1 unit per second, 0.3 units run out well within the second of full gas below.
  controller->SetFuelTank(0.3f);
  controller->consumptionPerSecond = 1.0f;
  controller->StartEngine();
  world.RunFor(1.1);
  controller->input.gas = 1.0f;
  world.RunFor(1.0);
  EXPECT_LE(controller->FuelTank(), 0.0f);
  EXPECT_FALSE(controller->EngineRunning());
  EXPECT_EQ(seen, controller);
  const int before = calls;
  world.RunFor(0.2);
  // Ten calls in 0.2 s follow from a physics step of 0.02 s.
  EXPECT_EQ(calls - before, 10);  // every physics step while empty
}

TEST_F(VehicleControllerTest, HittingAWallCrashesUnlessTheGameSaysItIsSilent) {
  controller->silentCollision = [](const Object& other) { return other.CompareTag("Marker"); };
  // Both passes make the same run at the wall; only its tag differs, so the missing crash sound in
  // the second pass can come only from this hook.
  for (bool marker : {false, true}) {
    wall->tag = marker ? "Marker" : "Untagged";
    Audio().Clear();
    // The passes share one car, so it goes back to the start facing +z and at rest, or the second
    // run would begin at the wall.
    car->transform.SetPositionAndRotation({0.0f, 0.8f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    controller->GetRigidbody()->SetVelocity(glm::vec3(0.0f));
    controller->StartEngine();
    world.RunFor(1.1);
    controller->input.gas = 1.0f;
    world.RunFor(8.0);
    controller->input.gas = 0.0f;
    // Holds in both passes: a silent wall still blocks the car.
    EXPECT_LT(car->transform.Position().z, 60.0f) << marker;
    EXPECT_EQ(Audio().StartsOf("Crash"), marker ? 0 : 1) << marker;
  }
}

TEST(VehicleControllerSetupTest, SettingsMadeBeforeTheCarWakesAreKept) {
  World world;
  Object* original = nullptr;
  world.RegisterScene("S", [&original](Scene& scene) {
    Object& ground = scene.CreateObject("Ground");
    TriangleMesh flat;
    flat.AddQuadUp({-50.0f, 0.0f, -50.0f}, {50.0f, 0.0f, 50.0f});
    ground.AddComponent<MeshCollider>(flat);
    original = &scene.CreateObject("Template");
    original->SetActive(false);
    VehicleController& controller = original->AddComponent<VehicleController>(testing::TestCar());
    // Set while the object is inactive and no Vehicle exists, so the controller has to hold these
    // values until it builds one.
    controller.SetFuelTank(42.0f);
    controller.SetFuelConsumption(false);
  });
  world.LoadScene("S");
  EXPECT_EQ(original->GetComponent<VehicleController>()->GetVehicle(), nullptr);  // never awake
  Object& copy = world.Instantiate(*original, glm::vec3(0.0f, 0.8f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The template is inactive, so the copy is switched on explicitly; that is when the Vehicle and
  // its Rigidbody must appear.
  copy.SetActive(true);
  VehicleController* controller = copy.GetComponent<VehicleController>();
  ASSERT_NE(controller->GetVehicle(), nullptr);
  EXPECT_EQ(controller->FuelTank(), 42.0f);
  EXPECT_FALSE(controller->FuelConsumption());
  EXPECT_NE(controller->GetRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine
