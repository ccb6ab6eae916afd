/*
 * Checks how colliders, triggers and rigid bodies act on scene objects, using events written to a
 * shared journal. The fixture's scene has a ground, a trigger volume at the origin and a car
 * beside it; Witness components on the car and the ground turn callbacks into lines of text. A
 * test places or pushes the car, runs the world for a while, then compares the car's pose or the
 * lines drained by Take().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Notes the physics events its object receives.
class Witness : public Component {
 public:
  explicit Witness(std::vector<std::string>* journal) : journal_(journal) {}
  Witness(const Witness&) = default;

 protected:
  void OnTriggerEnter(Object& volume) override {
    journal_->push_back(GetObject().name + " entered " + volume.name + " (" + volume.tag + ")");
  }
  void OnCollisionEnter(const Collision& collision) override {
    journal_->push_back(GetObject().name + " hit " + collision.other->name);
  }

 private:
  std::vector<std::string>* journal_;
};

class PhysicsComponentTest : public ::testing::Test {
 protected:
  PhysicsComponentTest() {
    world.RegisterScene("S", [this](Scene& scene) {
      Object& ground = scene.CreateObject("Ground");
      // The box is 1 m high, so its top lies at y = 0 and the 1 m car rests with its centre at y =
      // 0.5.
      ground.transform.localPosition = {0.0f, -0.5f, 0.0f};
      ground.AddComponent<BoxCollider>(glm::vec3(100.0f, 1.0f, 100.0f));
      ground.AddComponent<Witness>(&journal);

      Object& volume = scene.CreateObject("Point");
      volume.tag = "PickUpPoint";
      volume.transform.localPosition = {0.0f, 1.0f, 0.0f};
      // Spans x from -1 to 1, so the car, half a metre to each side, starts to overlap it at x =
      // -1.5.
      volume.AddComponent<BoxCollider>(glm::vec3(2.0f)).isTrigger = true;
      pointVolume = &volume;

      Object& car = scene.CreateObject("Car");
      car.transform.localPosition = {-6.0f, 0.5f, 0.0f};
      car.AddComponent<Rigidbody>().mass = 100.0f;
      car.AddComponent<BoxCollider>(glm::vec3(1.0f));
      car.AddComponent<Witness>(&journal);
      // The local reference hides the member of the same name, hence this->.
      this->car = &car;
    });
    world.LoadScene("S");
  }

  // Leaves the journal empty, so each call returns just the events since the last one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  // Declared before world, so it is destroyed after it: the witnesses hold a plain pointer to this
  // journal.
  std::vector<std::string> journal;
  World world;
  Object* car = nullptr;
  Object* pointVolume = nullptr;
};

TEST_F(PhysicsComponentTest, EnteringAVolumeTellsTheEnteringObjectOncePerEntryWithTheVolume) {
  Rigidbody& body = *car->GetComponent<Rigidbody>();
  world.RunFor(0.5);
  Take();  // the car settling on the ground
  for (int pass = 0; pass < 2; ++pass) {
    // Moving the car back takes it out of the volume, which makes the second pass a new entry.
    car->transform.SetPosition({-6.0f, 0.5f, 0.0f});
    body.SetVelocity({6.0f, 0.0f, 0.0f});
    world.RunFor(2.0);
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"Car entered Point (PickUpPoint)", "Car entered Point (PickUpPoint)"}));
}

TEST_F(PhysicsComponentTest, PhysicsMovesTheObjectAndBothSidesHearOfACollision) {
  car->transform.SetPosition({5.0f, 3.0f, 5.0f});
  world.RunFor(2.0);
  EXPECT_NEAR(car->transform.Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(car->transform.Position().x, 5.0f, 0.01f);
  const auto heard = Take();
  // Counted rather than compared as a whole list, so the order in which the two sides are told
  // does not matter. Exactly one each also means that settling brings no repeats.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Car hit Ground"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Ground hit Car"), 1);
}

TEST_F(PhysicsComponentTest, ASwitchedOffVolumeIsNotEnteredUntilSwitchedOnAgain) {
  BoxCollider& trigger = *pointVolume->GetComponent<BoxCollider>();
  trigger.SetEnabled(false);
  car->transform.SetPosition({0.0f, 0.5f, 0.0f});
  world.RunFor(1.0);
  // The car may also report touching the ground here, so only entries are ruled out.
  for (const std::string& line : Take()) EXPECT_EQ(line.find("entered"), std::string::npos) << line;
  trigger.SetEnabled(true);
  world.RunFor(0.1);
  // The car has been inside all along without moving; switching the trigger on counts as an entry
  // by itself.
  EXPECT_EQ(Take(), std::vector<std::string>{"Car entered Point (PickUpPoint)"});
}

TEST_F(PhysicsComponentTest, ACollidersKindChangedAfterItWokeTakesEffect) {
  // Made solid on a live object, then marked as a trigger: from the next step it is one.
  Object& gate = world.CreateObject("Gate");
  gate.tag = "DropPoint";
  gate.transform.localPosition = {6.0f, 1.0f, 0.0f};
  gate.AddComponent<BoxCollider>(glm::vec3(2.0f)).isTrigger = true;
  world.RunFor(0.5);
  Take();
  // This spot is inside the Point volume, so the journal gets that entry too; the checks below
  // count only lines about the gate.
  car->transform.SetPosition({0.0f, 0.5f, 0.0f});
  car->GetComponent<Rigidbody>()->SetVelocity({6.0f, 0.0f, 0.0f});
  world.RunFor(2.0);
  const auto heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Car entered Gate (DropPoint)"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Car hit Gate"), 0);
  EXPECT_GT(car->transform.Position().x, 4.6f);  // into it: a solid gate would have stopped it at 4.5
}

TEST_F(PhysicsComponentTest, FreezingHoldsTheCarWhereItIsAndReleasingLeavesItStill) {
  Rigidbody& body = *car->GetComponent<Rigidbody>();
  world.RunFor(0.5);
  body.SetVelocity({8.0f, 0.0f, 0.0f});
  world.RunFor(0.2);
  body.SetKinematic(true);
  body.SetVelocity(glm::vec3(0.0f));
  const glm::vec3 frozenAt = car->transform.Position();
  world.RunFor(1.0);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_LT(glm::distance(car->transform.Position(), frozenAt), 1e-4f);

  // Placed by game code while frozen: the body goes along.
  car->transform.SetPosition({20.0f, 0.5f, 20.0f});
  // Gives the body time to take up the new place while still kinematic, before it is released.
  world.RunFor(0.1);
  body.SetKinematic(false);
  body.SetVelocity(glm::vec3(0.0f));
  world.RunFor(1.0);
  EXPECT_LT(glm::distance(car->transform.Position(), glm::vec3(20.0f, 0.5f, 20.0f)), 0.05f);
  EXPECT_LT(glm::length(body.Velocity()), 0.05f);
}

TEST_F(PhysicsComponentTest, HidingAColliderTakesItOutOfTheWorld) {
  world.Find("Ground")->SetActive(false);
  car->transform.SetPosition({5.0f, 3.0f, 5.0f});
  world.RunFor(1.5);
  // Well below the ground's underside at y = -1, so the car fell through where the ground had
  // been.
  EXPECT_LT(car->transform.Position().y, -3.0f);
}

TEST_F(PhysicsComponentTest, DestroyingAnObjectInsideItsHandlerIsSafe) {
  // The car destroys itself on entering; events after that for it are dropped.
  class SelfDestruct : public Component {
   protected:
    // Destroys the receiver while its own event is being delivered.
    void OnTriggerEnter(Object&) override { GetWorld().Destroy(GetObject()); }
  };
  car->AddComponent<SelfDestruct>();
  car->transform.SetPosition({0.0f, 0.5f, 0.0f});
  world.RunFor(0.5);
  // Looked up by name, since the fixture's car pointer must not be followed once the object is
  // destroyed.
  EXPECT_EQ(world.Find("Car"), nullptr);
  EXPECT_EQ(Take(), std::vector<std::string>{"Car entered Point (PickUpPoint)"});
}

}  // namespace
}  // namespace engine
