/*
 * Lays out the gallery's world around a road junction at the origin, with x running along one
 * road, z along the other and y up. Scenery goes through Piece, which makes top-level objects that
 * share a few meshes, while Car and the person are assembled from named children. Textures are
 * registered first because later objects refer to them by name. Nothing here moves by itself:
 * animators turn the door, wheels and limbs and drive the passing car. The controller receives the
 * animators and the sound source that are created along the way.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/image/Image.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/render/scene/SpriteLibrary.h"
#include "engine/vehicle/VehicleSounds.h"
#include "tools/gallery/GalleryController.h"
#include "tools/gallery/GalleryParts.h"

namespace gallery {
namespace {

// Distances are in metres. The road reaches 5 to either side of its axis and the pavement
// continues from 5 to 8.
constexpr float kRoadHalfWidth = 5.0f;
constexpr float kSidewalkWidth = 3.0f;
constexpr float kCurb = 0.15f;

// The transform is written after parenting, so position and rotation are in the parent's space.
// The name matters, since lookups and animation clips find children by it.
engine::Object& Child(engine::Object& parent, const char* name, glm::vec3 position,
                      glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  engine::Object& object = parent.GetScene()->CreateObject(name);
  object.SetParent(&parent);
  object.transform.localPosition = position;
  object.transform.localRotation = rotation;
  return object;
}

// Makes one unparented object with a mesh. The ground, roads and markings reuse a plain plane or
// box and get their real dimensions from scale, so one mesh serves many pieces.
engine::Object& Piece(engine::Scene& scene, const char* name, const engine::MeshRef& mesh, glm::vec3 position,
                      glm::vec4 color, glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f, std::string texture = {}) {
  engine::Object& object = scene.CreateObject(name);
  object.transform.localPosition = position;
  object.transform.localScale = scale;
  object.transform.localRotation = engine::EulerDegrees(0.0f, yaw, 0.0f);
  object.AddComponent<engine::MeshRenderer>(mesh, engine::Material{color, std::move(texture)});
  return object;
}

// A small deterministic generator so the block looks the same every run.
float Hash(int a, int b) {
  // Unsigned arithmetic wraps around by definition, so negative grid indices and overflowing
  // products are fine and give the same result on every run.
  const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
  // The remainder is 0 to 999, so the result runs from 0.000 to 0.999 and stays below 1.
  return static_cast<float>((h ^ (h >> 13)) * 1274126177u % 1000u) / 1000.0f;
}

// Assembles a car under an empty root that carries the placement, so moving the root moves all its
// parts. A null wheelSpin leaves the wheels without animators, as for a parked car.
engine::Object& Car(engine::Scene& scene, const char* name, const engine::shapes::CarLook& look, glm::vec3 position,
                    float yaw, const std::shared_ptr<const engine::AnimatorController>& wheelSpin) {
  engine::Object& car = scene.CreateObject(name);
  car.transform.localPosition = position;
  car.transform.localRotation = engine::EulerDegrees(0.0f, yaw, 0.0f);
  engine::Object& body = Child(car, "Body", glm::vec3(0.0f));
  body.AddComponent<engine::MeshRenderer>(engine::shapes::CarBody(look), engine::Material{});
  Child(car, "Lights", glm::vec3(0.0f))
      .AddComponent<engine::MeshRenderer>(engine::shapes::CarLights(look), engine::Material{glm::vec4(1.0f), "", 1.0f});
  // The door's origin lies at the hinge, so a rotation of this object swings the door about that
  // edge.
  engine::Object& door = Child(car, "Door1", engine::shapes::CarDoorHinge(look));
  door.AddComponent<engine::MeshRenderer>(engine::shapes::CarDoor(look), engine::Material{});
  // Built once from the first car's wheel radius and then shared by later cars; neither car in
  // this scene changes the radius its look starts with.
  static const engine::MeshRef wheel = engine::shapes::Wheel(look.wheelRadius, 0.24f);
  int index = 0;
  for (const glm::vec3& at : engine::shapes::CarWheelPositions(look)) {
    // Relies on CarWheelPositions listing the two front wheels before the rear ones.
    engine::Object& w = Child(car, index < 2 ? "WheelFront" : "WheelRear", at);
    w.AddComponent<engine::MeshRenderer>(wheel, engine::Material{});
    if (wheelSpin) w.AddComponent<engine::Animator>(wheelSpin);
    ++index;
  }
  return car;
}

}  // namespace

void BuildStreet(engine::Scene& scene, GalleryController& controller) {
  // The controller must already belong to a world when this is called.
  engine::World& world = controller.GetWorld();
  // The UI panel's textured tile asks for "checker" and the buildings below ask for "facade", so
  // the names have to match exactly.
  world.GetSystem<engine::SpriteLibrary>().Set("checker",
                                               engine::Checkerboard(128, 8, {250, 250, 250, 255}, {40, 44, 52, 255}));
  // Nearest filtering: mipmapped sampling costs a software rasterizer a third of its frame.
  world.GetSystem<engine::SpriteLibrary>().Set("facade", engine::shapes::FacadeTexture(), false);

  engine::Object& lighting = scene.CreateObject("Lighting");
  // A reference into the component, so the fog values set here take effect there; fogEnd is read
  // again for the main camera's far plane.
  engine::Environment& env = lighting.AddComponent<engine::SceneLighting>().environment;
  env.fogStart = 60.0f;
  env.fogEnd = 220.0f;

  // Ground, roads, sidewalks and lane markings.
  const engine::MeshRef box = engine::shapes::Box();
  const float extent = 300.0f;
  // Grass fills the four blocks between the pavements (nothing is drawn twice under the roads).
  const float blockStart = kRoadHalfWidth + kSidewalkWidth;
  // The pavement ends at 8, so a block is 292 wide. Its centre at 8 + 146 = 154 makes it span 8 to
  // 300.
  const float blockSize = extent - blockStart;
  const engine::MeshRef grass = engine::shapes::Plane(glm::vec2(1.0f));
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      const float centre = blockStart + blockSize * 0.5f;
      Piece(scene, "Ground", grass, glm::vec3(sx * centre, 0.0f, sz * centre), glm::vec4(0.36f, 0.45f, 0.30f, 1),
            glm::vec3(blockSize, 1, blockSize));
    }
  }
  const glm::vec4 asphalt(0.22f, 0.23f, 0.25f, 1.0f);
  const glm::vec4 pavement(0.62f, 0.60f, 0.57f, 1.0f);
  // The slab is 0.02 high around y = 0, so its top is at 0.01. Both roads cover the junction
  // square at the same height, which goes unnoticed because they share a colour.
  Piece(scene, "RoadEastWest", box, glm::vec3(0, 0.0f, 0), asphalt, glm::vec3(2 * extent, 0.02f, 2 * kRoadHalfWidth));
  Piece(scene, "RoadNorthSouth", box, glm::vec3(0, 0.0f, 0), asphalt, glm::vec3(2 * kRoadHalfWidth, 0.02f, 2 * extent));
  for (float side : {-1.0f, 1.0f}) {
    const float offset = side * (kRoadHalfWidth + kSidewalkWidth * 0.5f);
    for (float half : {-1.0f, 1.0f}) {
      // Sidewalks stop at the crossing.
      const float length = extent - kRoadHalfWidth;
      // Each strip is 295 long and centred at 152.5, so it runs from the road's edge at 5 out to
      // 300.
      const float centre = half * (kRoadHalfWidth + length * 0.5f);
      // Lifting the box by half its height rests its bottom on the ground and puts its top at
      // kCurb, where lamps, trees and the person stand.
      Piece(scene, "Sidewalk", box, glm::vec3(centre, kCurb * 0.5f, offset), pavement,
            glm::vec3(length, kCurb, kSidewalkWidth));
      Piece(scene, "Sidewalk", box, glm::vec3(offset, kCurb * 0.5f, centre), pavement,
            glm::vec3(kSidewalkWidth, kCurb, length));
    }
  }
  // Dashes 3 long every 6 leave gaps of 3. The same x also serves as z for the other road.
  for (float x = -120.0f; x <= 120.0f; x += 6.0f) {
    // Drops the dashes at -6, 0 and 6, which would run into the junction.
    if (std::fabs(x) < kRoadHalfWidth + 2.0f) continue;
    // At this height the dash spans 0.01 to 0.02, so it sits exactly on the road's top surface.
    Piece(scene, "Lane", box, glm::vec3(x, 0.015f, 0), glm::vec4(0.95f, 0.95f, 0.9f, 1), glm::vec3(3.0f, 0.01f, 0.22f));
    Piece(scene, "Lane", box, glm::vec3(0, 0.015f, x), glm::vec4(0.95f, 0.95f, 0.9f, 1), glm::vec3(0.22f, 0.01f, 3.0f));
  }
  // Nine stripes from z = -4 to 4 cross the road's width on the arm just beyond the junction,
  // towards negative x.
  for (int stripe = -4; stripe <= 4; ++stripe) {
    Piece(scene, "Crossing", box, glm::vec3(-kRoadHalfWidth - 2.2f, 0.016f, stripe * 1.0f), glm::vec4(0.95f),
          glm::vec3(3.0f, 0.01f, 0.5f));
  }

  // Buildings: a few shared meshes, many placements, on the four corners and along the roads.
  const glm::vec4 walls[] = {{0.80f, 0.74f, 0.64f, 1}, {0.66f, 0.70f, 0.74f, 1}, {0.74f, 0.56f, 0.48f, 1},
                             {0.86f, 0.84f, 0.78f, 1}, {0.56f, 0.60f, 0.56f, 1}, {0.70f, 0.66f, 0.78f, 1}};
  std::vector<engine::MeshRef> buildings;
  for (int i = 0; i < 6; ++i) {
    engine::shapes::BuildingLook look;
    // Widths cycle through 10, 12 and 14 while heights climb from 12 to 42, so the six meshes
    // differ in outline as well as colour.
    look.size = glm::vec3(10.0f + 2.0f * static_cast<float>(i % 3), 12.0f + 6.0f * static_cast<float>(i), 10.0f);
    look.wallColor = walls[i];
    buildings.push_back(engine::shapes::Building(look));
  }
  // This comes to 15 from the road's axis; the second row stands 16 further out, at 31.
  const float firstRow = kRoadHalfWidth + kSidewalkWidth + 7.0f;
  for (int row = 0; row < 2; ++row) {
    for (int i = -7; i <= 7; ++i) {
      // Index 0 would put a building on the crossing road.
      if (i == 0) continue;
      for (float side : {-1.0f, 1.0f}) {
        const float along = static_cast<float>(i) * 15.0f;
        const float across = side * (firstRow + static_cast<float>(row) * 16.0f);
        // The hash is below 1, so the product truncates to 0 to 5: 0.5 gives mesh 3. The remainder
        // keeps the index inside the six meshes in any case.
        const int kind = static_cast<int>(Hash(i + 11 * row, side > 0 ? 1 : 2) * 6.0f) % 6;
        const float yaw = Hash(i, row) > 0.5f ? 0.0f : 90.0f;
        Piece(scene, "Building", buildings[static_cast<std::size_t>(kind)], glm::vec3(along, 0, across), glm::vec4(1),
              glm::vec3(1), yaw, "facade");
        // The same pattern with x and z swapped lines the other road. In the first row, i = 1 and
        // i = -1 are left out, because a swapped building would land on a corner that is already
        // taken, such as (15, 15).
        if (std::fabs(along) > firstRow + 4.0f || row > 0) {
          // Moving on by half the list picks a different mesh from its partner: kind 4 becomes 1.
          const int other = (kind + 3) % 6;
          Piece(scene, "Building", buildings[static_cast<std::size_t>(other)], glm::vec3(across, 0, along),
                glm::vec4(1), glm::vec3(1), yaw + 90.0f, "facade");
        }
      }
    }
  }
  const engine::MeshRef lamp = engine::shapes::StreetLamp();
  const engine::MeshRef tree = engine::shapes::Tree();
  for (float x = -90.0f; x <= 90.0f; x += 15.0f) {
    // Leaves out just x = 0, the lamp that would stand on the crossing road.
    if (std::fabs(x) < 10.0f) continue;
    for (float side : {-1.0f, 1.0f}) {
      const float curbLine = side * (kRoadHalfWidth + 0.5f);
      Piece(scene, "Lamp", lamp, glm::vec3(x, kCurb, curbLine), glm::vec4(1), glm::vec3(1), side > 0 ? 180.0f : 0.0f);
      // Trees stand midway between lamps spaced 15 apart. The hash varies their size from 0.8 to
      // just under 1.2, and stays the same from run to run.
      Piece(scene, "Tree", tree, glm::vec3(x + 7.5f, kCurb, side * (kRoadHalfWidth + kSidewalkWidth - 0.9f)),
            glm::vec4(1), glm::vec3(0.8f + 0.4f * Hash(static_cast<int>(x), side > 0)));
    }
  }

  // The taxi at the kerb, its door towards the pavement, and a car passing by.
  engine::shapes::CarLook taxi;
  // The taxi's centre line lies 1.3 inside the kerb at z = -5. Its wheels get no animator because
  // it stays parked.
  engine::Object& parked = Car(scene, "Taxi", taxi, glm::vec3(6.0f, 0.0f, -kRoadHalfWidth + 1.3f), -90.0f, nullptr);
  // Car gives the door this name; renaming it there would make the lookup fail here.
  engine::Object* door = parked.FindChild("Door1");
  controller.door = &door->AddComponent<engine::Animator>(DoorAnimator());

  engine::shapes::CarLook blue;
  blue.bodyColor = glm::vec4(0.16f, 0.36f, 0.70f, 1.0f);
  blue.roofSign = false;
  const float speed = 12.0f;  // m/s
  const float span = 180.0f;
  // Speed divided by the wheel's circumference gives turns per second, so the tyres keep pace with
  // the road. A radius of 0.3 would need about 6.4 turns.
  engine::Object& passing = Car(scene, "PassingCar", blue, glm::vec3(90.0f, 0.0f, 2.4f), -90.0f,
                                WheelAnimator(speed / (2.0f * 3.14159265f * blue.wheelRadius)));
  // The drive runs from x = 90 to x = -90, and 180 m at 12 m/s takes 15 s. Its start and z repeat
  // the position the car was created with.
  passing.AddComponent<engine::Animator>(DriveAnimator(90.0f, 90.0f - span, 2.4f, span / speed));
  // The source sits on the car itself, so the sound's position travels with it.
  engine::AudioSource& engineSound = passing.AddComponent<engine::AudioSource>();
  engineSound.clip = engine::vehicle_sounds::EngineLoop();
  engineSound.loop = true;
  engineSound.playOnAwake = true;
  engineSound.SetVolume(0.25f);
  controller.carEngine = &engineSound;

  // The person on the pavement by the taxi's door.
  const engine::shapes::CharacterParts parts = engine::shapes::Character(engine::shapes::CharacterLook{});
  engine::Object& person = scene.CreateObject("Passenger");
  person.transform.localPosition = glm::vec3(5.2f, kCurb, -kRoadHalfWidth - 1.4f);
  person.transform.localRotation = engine::EulerDegrees(0.0f, 35.0f, 0.0f);
  engine::Object& bodyPart = Child(person, "Body", glm::vec3(0.0f));
  bodyPart.AddComponent<engine::MeshRenderer>(parts.body, engine::Material{});
  // Limbs hang from the person itself, so the clips reach them by name.
  Child(person, "ArmLeft", parts.shoulderLeft).AddComponent<engine::MeshRenderer>(parts.arm, engine::Material{});
  Child(person, "ArmRight", parts.shoulderRight).AddComponent<engine::MeshRenderer>(parts.arm, engine::Material{});
  Child(person, "LegLeft", parts.hipLeft).AddComponent<engine::MeshRenderer>(parts.leg, engine::Material{});
  Child(person, "LegRight", parts.hipRight).AddComponent<engine::MeshRenderer>(parts.leg, engine::Material{});
  engine::Animator& personAnimator = person.AddComponent<engine::Animator>(PersonAnimator());
  controller.person = &personAnimator;

  // The main camera looking at the taxi, and the minimap camera straight above.
  engine::Object& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.transform.localPosition = glm::vec3(13.0f, 5.5f, -7.4f);
  // quatLookAtLH expects a unit-length direction, hence the normalize; its left-handed form takes
  // +z as forward.
  const glm::vec3 look = glm::normalize(glm::vec3(-1.0f, -0.6f, -5.5f) - cameraObject.transform.localPosition);
  cameraObject.transform.localRotation = glm::quatLookAtLH(look, glm::vec3(0, 1, 0));
  engine::Camera& main = cameraObject.AddComponent<engine::Camera>();
  main.fieldOfView = 55.0f;
  main.nearClip = 0.3f;
  main.farClip = env.fogEnd;  // nothing shows through the fog beyond

  engine::Object& mapObject = scene.CreateObject("MinimapCamera");
  mapObject.transform.localPosition = glm::vec3(0.0f, 120.0f, 0.0f);
  // A pitch of 90 degrees points the camera straight down. From 120 up, the tallest building at 42
  // and the ground both lie between the clip planes at 1 and 200.
  mapObject.transform.localRotation = engine::EulerDegrees(90.0f, 0.0f, 0.0f);
  engine::Camera& map = mapObject.AddComponent<engine::Camera>();
  map.orthographicSize = 45.0f;
  map.nearClip = 1.0f;
  map.farClip = 200.0f;
  // The camera draws into a texture of this name, and the UI's minimap image shows the sprite with
  // the same name.
  map.targetTexture = "minimap";
  map.targetSize = glm::ivec2(256, 256);
  map.drawSky = false;
  map.renderInterval = 3;
  map.backgroundColor = glm::vec4(0.3f, 0.36f, 0.3f, 1.0f);
}

}  // namespace gallery
