#include "engine/vehicle/VehicleEffects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "tests/engine/vehicle/VehicleTestWorld.h"

namespace engine {
namespace {

// A car with its drawn body, lean and effects on a flat ground; `drawn` adds a render system
// (never started: nothing is drawn, but the scene is one that something draws).
class VehicleEffectsTest : public ::testing::TestWithParam<bool> {
 protected:
  VehicleEffectsTest() {
    if (GetParam()) world.GetSystem<RenderSystem>();
    world.RegisterScene("Drive", [this](Scene& scene) {
      TriangleMesh flat;
      flat.AddQuadUp({-500.0f, 0.0f, -500.0f}, {500.0f, 0.0f, 500.0f});
      scene.CreateObject("Ground").AddComponent<MeshCollider>(flat);
      Object& car = scene.CreateObject("Taxi");
      car.transform.localPosition = {0.0f, 0.8f, 0.0f};
      Object& body = scene.CreateObject(VehicleVisuals::kBodyName);
      body.SetParent(&car);
      controller = &car.AddComponent<VehicleController>(testing::TestCar());
      car.AddComponent<VehicleVisuals>();
      effects = &car.AddComponent<VehicleEffects>();
      effects->exhaust = {0.5f, -0.3f, -2.3f};
      effects->wheels = {{-0.8f, -0.8f, 1.3f}, {0.8f, -0.8f, 1.3f}, {-0.8f, -0.8f, -1.3f}, {0.8f, -0.8f, -1.3f}};
      this->car = &car;
      this->body = &body;
    });
    world.LoadScene("Drive");
    world.RunFor(0.5);
    controller->StartEngine();
    world.RunFor(1.2);
  }
  const MeshRenderer* Renderer() const {
    const Object* puffs = car->FindChild("Puffs");
    return puffs ? puffs->GetComponent<MeshRenderer>() : nullptr;
  }

  World world;
  Object* car = nullptr;
  Object* body = nullptr;
  VehicleController* controller = nullptr;
  VehicleEffects* effects = nullptr;
};

// Drawn: the idling engine puffs behind the tail, pulling away puffs hard, braking hard throws
// dust up at the wheels and dips the nose, a turn rolls the body; headless: none of it.
TEST_P(VehicleEffectsTest, ExhaustDustAndLeanOnlyWhereTheCarIsDrawn) {
  const bool drawn = GetParam();
  world.RunFor(2.0);
  const std::size_t idling = effects->Puffs().size();
  for (const VehicleEffects::Puff& puff : effects->Puffs())
    EXPECT_LT(puff.position.z, car->transform.Position().z - 2.0f);
  controller->input.gas = 1.0f;
  world.RunFor(0.6);
  const std::size_t pulling = effects->Puffs().size();
  while (controller->Speed() < 60.0f) world.RunFor(0.1);
  controller->input.gas = 0.0f;
  controller->input.brake = 1.0f;
  world.RunFor(0.3);
  int dust = 0;
  for (const VehicleEffects::Puff& puff : effects->Puffs()) dust += puff.position.y < 0.3f ? 1 : 0;
  const glm::vec3 nose = body->transform.localRotation * glm::vec3(0.0f, 0.0f, 1.0f);
  ASSERT_NE(Renderer(), nullptr);
  EXPECT_EQ(Renderer()->instances.size(), effects->Puffs().size());
  if (!drawn) {
    EXPECT_EQ(idling + pulling + static_cast<std::size_t>(dust), 0u);
    EXPECT_FLOAT_EQ(nose.y, 0.0f);
    return;
  }
  EXPECT_GE(idling, 2u);
  EXPECT_GT(pulling, idling + 3);
  EXPECT_GE(dust, 8);
  EXPECT_LT(nose.y, -0.01f) << "the nose dips under braking";

  controller->input.brake = 0.0f;
  controller->input.gas = 0.6f;
  controller->input.steer = 1.0f;
  world.RunFor(1.5);
  EXPECT_LT((body->transform.localRotation * glm::vec3(0.0f, 1.0f, 0.0f)).x, -0.01f)
      << "the roof leans out of a right turn";
  // Puffs go after their time.
  controller->KillEngine();
  controller->input = DriveInput{};
  world.RunFor(3.0);
  EXPECT_TRUE(effects->Puffs().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleEffectsTest, ::testing::Values(false, true), [](const auto& caseInfo) {
  return caseInfo.param ? std::string("Drawn") : std::string("Headless");
});

}  // namespace
}  // namespace engine
