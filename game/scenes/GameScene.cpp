// The "GameScene" builder: the driving session of the selected level.
//
// Scene order matters for the order in which components start: the session controller comes
// first (it activates the level and registers before the countdown asks for the level's time),
// then the city, the taxi templates and level roots, the cameras, the route display and the
// HUD. The taxi is copied from its template by the session controller when it wakes.
#include "game/city/CityLight.h"
#include "game/scenes/GameScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/city/CityNavigation.h"
#include "game/city/CityScene.h"
#include "game/city/TrafficManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/MinimapView.h"
#include "engine/physics/Colliders.h"
#include "game/sounds/StockSounds.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "game/city/People.h"
#include "game/city/Taxi.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/scenes/GameSceneParts.h"
#include "game/session/CarManager.h"
#include "game/session/DropPassenger_Controller.h"
#include "game/session/DropTrigger_Hndlr.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/IntroCamController.h"
#include "game/session/LevelManager.h"
#include "game/session/MinimapRouteDisplay.h"
#include "game/session/PassengerController.h"
#include "game/session/PassengerMotion.h"
#include "game/session/PickupTriggers_Handlr.h"
#include "game/session/SelfRotate.h"
#include "game/session/SessionContent.h"
#include "game/session/TaxiCameraRig.h"
#include "game/session/TaxiHooks.h"
#include "game/session/selfDead.h"
#include "game/ui/Caption.h"
#include "game/ui/KitSprites.h"
#include "engine/services/localization/Localization.h"

namespace game {
namespace {

using Velmora::Constants;

// Pick-up and drop volumes reach across the whole road, so a taxi coming either way arrives;
// their height and length along the road (m):
constexpr float kVolumeHeight = 4.0f;
constexpr float kVolumeLength = 12.0f;
// How far ahead of the stopping spot the passenger waits, so it walks round the taxi's front
// to the door rather than through the car.
constexpr float kWaitAhead = 13.0f;
constexpr glm::vec4 kPickUpColor{0.20f, 0.90f, 0.35f, 1.0f};
constexpr glm::vec4 kDropColor{1.0f, 0.55f, 0.10f, 1.0f};
// The HUD minimap: metres across, where the car sits, the route line's width in pixels, the
// car's arrow.
constexpr float kMinimapViewMeters = 260.0f;
constexpr float kMinimapLeadShare = 0.4f;
constexpr float kMinimapRouteWidth = 6.0f;
constexpr float kMinimapArrowScale = 1.4f;

engine::Object& Child(engine::Scene& scene, engine::Object& parent, const std::string& name, glm::vec3 at = {}) {
  engine::Object& child = scene.CreateObject(name);
  child.SetParent(&parent);
  child.transform.localPosition = at;
  return child;
}

glm::quat Heading(float radians) { return glm::angleAxis(radians, glm::vec3(0.0f, 1.0f, 0.0f)); }

// The height of a taxi's origin above the road, for every car model (the highest, so a car set
// down there drops a few centimetres onto its springs rather than into the road).
float TaxiOriginHeight(const std::vector<engine::CarModel>& cars) {
  float height = 0.0f;
  for (const engine::CarModel& model : cars) height = std::max(height, -engine::GroundBelowOrigin(model));
  return height + 0.05f;
}

// A marker the player sees from afar: a ring on the road, a tall beam and a turning arrow.
engine::MeshRef RingMesh(glm::vec4 color) {
  engine::MeshBuilder builder;
  const glm::vec4 dark = color * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f);
  constexpr int kSegments = 20;
  for (int i = 0; i < kSegments; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
    const glm::vec3 at(std::sin(angle) * 3.2f, 0.04f, std::cos(angle) * 3.2f);
    builder.Box(engine::Place(at, Heading(angle)), {0.9f, 0.06f, 0.35f}, i % 2 == 0 ? color : dark);
  }
  return builder.Build("MarkerRing");
}

engine::MeshRef BeamMesh(glm::vec4 color) {
  engine::MeshBuilder builder;
  builder.Cylinder(engine::Place({0.0f, 7.0f, 0.0f}), 0.35f, 0.35f, 14.0f, 12, color);
  return builder.Build("MarkerBeam");
}

engine::MeshRef ArrowMesh(glm::vec4 color) {
  engine::MeshBuilder builder;
  builder.Cylinder(engine::Place({0.0f, 0.0f, 0.0f}), 0.0f, 1.6f, 2.2f, 4, color);
  builder.Box(engine::Place({0.0f, 2.0f, 0.0f}), {0.8f, 2.0f, 0.8f}, color);
  return builder.Build("MarkerArrow");
}

// The beam and the arrow of a marker step aside while the taxi stands at the point: from behind
// the taxi they would hide the passenger and the door.
class HideNearTaxi : public engine::Component {
 public:
  HideNearTaxi() = default;
  HideNearTaxi(const HideNearTaxi&) = default;
  static constexpr float kDistance = 14.0f;

 protected:
  void LateUpdate() override {
    if (!taxi_) taxi_ = GetWorld().FindWithTag(Constants::Player);
    const engine::Object* car = taxi_.Get();
    if (car == nullptr) return;
    const glm::vec3 a = car->transform.Position();
    const glm::vec3 b = GetObject().transform.Position();
    const bool shown = glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)) > kDistance;
    if (shown == shown_) return;
    shown_ = shown;
    for (engine::MeshRenderer* renderer : GetObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      renderer->SetEnabled(shown);
    }
  }

 private:
  engine::Ref<engine::Object> taxi_;
  bool shown_ = true;
};

void AddMarker(engine::Scene& scene, engine::Object& volume, float originHeight, bool pickup) {
  static const engine::MeshRef pickupRing = RingMesh(kPickUpColor);
  static const engine::MeshRef dropRing = RingMesh(kDropColor);
  static const engine::MeshRef pickupBeam = BeamMesh(kPickUpColor);
  static const engine::MeshRef dropBeam = BeamMesh(kDropColor);
  static const engine::MeshRef pickupArrow = ArrowMesh(kPickUpColor);
  static const engine::MeshRef dropArrow = ArrowMesh(kDropColor);
  engine::Object& marker = Child(scene, volume, "Marker", {0.0f, -originHeight, 0.0f});
  marker.tag = MinimapRouteDisplay::kMarkerTag;
  marker.AddComponent<engine::MeshRenderer>(pickup ? pickupRing : dropRing, engine::Material{});
  engine::Object& beam = Child(scene, marker, "Beam");
  beam.AddComponent<engine::MeshRenderer>(pickup ? pickupBeam : dropBeam, engine::Material{});
  beam.AddComponent<HideNearTaxi>();
  engine::Object& arrow = Child(scene, beam, "Arrow", {0.0f, 16.5f, 0.0f});
  arrow.AddComponent<engine::MeshRenderer>(pickup ? pickupArrow : dropArrow, engine::Material{});
  auto& spin = arrow.AddComponent<Velmora::SelfRotate>();
  spin.axis = Velmora::Axis::Y;
  spin.speed = 90.0f;
}

engine::Object& AddVolume(engine::Scene& scene, engine::Object& parent, const std::string& name, const char* tag,
                          const LevelPoint& point, float originHeight) {
  engine::Object& volume = Child(scene, parent, name, point.pose.position + glm::vec3(0.0f, originHeight, 0.0f));
  volume.transform.localRotation = Heading(point.pose.heading);
  volume.tag = tag;
  // The volume's own place is the spot in the kerb lane where the taxi is set down; its box is
  // centred on the road.
  auto& box =
      volume.AddComponent<engine::BoxCollider>(glm::vec3(point.roadWidth, kVolumeHeight, kVolumeLength),
                                               glm::vec3(-point.toCentre, kVolumeHeight * 0.5f - originHeight, 0.0f));
  box.isTrigger = true;
  return volume;
}

// The waiting passenger of a pick-up point, in the volume's space: on the pavement ahead of the
// spot where the taxi stops, facing back along the road towards the taxi's door.
void AddPassenger(engine::Scene& scene, engine::Object& volume, const LevelPoint& point, int number, float originHeight,
                  float carHalfWidth) {
  const float across =
      glm::length(glm::vec2(point.kerbside.x - point.pose.position.x, point.kerbside.z - point.pose.position.z));
  engine::Object& person =
      scene::BuildPerson(scene, &volume, "Passenger " + std::to_string(number + 1), game::PersonLook(number));
  person.transform.localPosition = {across, point.kerbside.y - originHeight, kWaitAhead};
  const glm::vec2 toDoor(-(carHalfWidth + 0.8f) - across, 0.6f - kWaitAhead);
  person.transform.localRotation = Heading(std::atan2(toDoor.x, toDoor.y));
  auto& passenger = person.AddComponent<PassengerController>();
  passenger.PassengerNum = number;
  person.AddComponent<engine::Animator>(scene::PassengerAnimator());
  auto& call = person.AddComponent<engine::AudioSource>();
  call.clip = scene::PassengerCallSound();
  person.AddComponent<PassengerMotion>();
}

// A level's root: its level manager, its traffic and its chain of numbered points, all hidden
// until the session controller picks the level.
engine::Object& BuildLevel(engine::Scene& scene, const SessionContent& content, std::size_t index, float originHeight,
                           float carHalfWidth) {
  const LevelInfo& level = content.levels.levels[index];
  engine::Object& root = scene.CreateObject("Level " + std::to_string(index + 1));
  root.SetActive(false);
  auto& manager = root.AddComponent<LevelManager>();
  root.AddComponent<game::LevelDaylight>().daylight = level.daylight;
  Child(scene, root, "Traffic")
      .AddComponent<game::TrafficManager>(content.city, content.cars, level.traffic, 1000 + index);
  for (std::size_t k = 0; k < level.rides.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    const LevelRide& ride = level.rides[k];
    engine::Object& pickup =
        AddVolume(scene, root, "PickUp " + std::to_string(number), Constants::PickupPoint, ride.pickup, originHeight);
    pickup.AddComponent<PickupTriggers_Handlr>().PickupTrigger_Num = number;
    AddMarker(scene, pickup, originHeight, /*pickup=*/true);
    AddPassenger(scene, pickup, ride.pickup, static_cast<int>(k), originHeight, carHalfWidth);
    // A flat pad at road level under the spot, switched on when the taxi is placed there.
    engine::Object& base = Child(scene, pickup, "Base", {0.0f, -originHeight - 0.05f, 0.0f});
    base.tag = Constants::Base;
    base.AddComponent<engine::BoxCollider>(glm::vec3(3.0f, 0.1f, 6.0f)).SetEnabled(false);
    pickup.SetActive(k == 0);
    manager.pickUpTriggers.push_back(&pickup);

    engine::Object& drop =
        AddVolume(scene, root, "Drop " + std::to_string(number), Constants::DropPoint, ride.drop, originHeight);
    drop.AddComponent<DropTrigger_Hndlr>().DropTrigger_Num = number;
    AddMarker(scene, drop, originHeight, /*pickup=*/false);
    drop.SetActive(false);
    manager.DropingTriggers.push_back(&drop);
  }
  return root;
}

// The taxi of one car model, tagged "Player", with its ride component, door animation and the
// passenger figures seated inside and getting out, one of each per passenger number.
engine::Object& BuildTaxiTemplate(engine::Scene& scene, engine::Object& holder, const engine::CarModel& model,
                                  std::size_t passengers) {
  engine::Object& taxi = game::BuildTaxiObject(scene, model, model.name);
  taxi.SetParent(&holder);
  taxi.tag = Constants::Player;
  ConnectTaxiHooks(*taxi.GetComponent<engine::VehicleController>());
  if (engine::Object* door = taxi.FindDescendant(Constants::Door_1)) {
    door->AddComponent<engine::Animator>(scene::DoorAnimator()).SetEnabled(false);
  }
  auto& ride = taxi.AddComponent<CarManager>();
  const glm::vec3 half = model.look.bodyHalfExtents;
  const float ground = engine::GroundBelowOrigin(model);
  const auto getOut = scene::GetOutAnimator(half.x, half.z, ground, ground + 0.15f);
  for (std::size_t k = 0; k < passengers; ++k) {
    const int number = static_cast<int>(k);
    engine::Object& seated =
        scene::BuildPerson(scene, &taxi, "Seated " + std::to_string(k + 1), game::PersonLook(number));
    seated.transform.localPosition = {0.35f, ground + 0.2f, -0.55f};
    seated.transform.localScale = glm::vec3(0.8f);
    scene::SitDown(seated);
    seated.SetActive(false);
    ride.Inside_passengers.push_back(&seated);

    engine::Object& leaving =
        scene::BuildPerson(scene, &taxi, "Leaving " + std::to_string(k + 1), game::PersonLook(number));
    leaving.AddComponent<engine::Animator>(getOut);
    leaving.AddComponent<DropPassenger_Controller>();
    leaving.AddComponent<selfDead>();
    leaving.SetActive(false);
    ride.Droping_passengers.push_back(&leaving);
  }
  return taxi;
}

// The intro flight: in over the harbour roofs and down the avenue to the taxi, ending beside it
// (x 70 or less ends the flight).
engine::Object& BuildIntroCamera(engine::Scene& scene, const LevelPoint& start, float farClip) {
  const glm::vec3 taxi = start.pose.position;
  const glm::vec2 ahead(std::sin(start.pose.heading), std::cos(start.pose.heading));
  const glm::vec3 behind = taxi - glm::vec3(ahead.x, 0.0f, ahead.y) * 16.0f;
  const std::vector<glm::vec3> path{{430.0f, 150.0f, taxi.z - 260.0f},
                                    {300.0f, 110.0f, taxi.z - 150.0f},
                                    {170.0f, 60.0f, taxi.z - 60.0f},
                                    {60.0f, 20.0f, behind.z},
                                    {behind.x, 6.0f, behind.z}};
  const std::vector<glm::vec3> look{
      {0.0f, 0.0f, taxi.z + 100.0f}, {60.0f, 0.0f, taxi.z + 40.0f}, {taxi.x, 0.0f, taxi.z}, taxi, taxi};
  engine::Object& intro = scene.CreateObject("IntroCamera");
  intro.transform.localPosition = path.front();
  intro.transform.localRotation = glm::quatLookAtLH(glm::normalize(look.front() - path.front()), glm::vec3(0, 1, 0));
  auto& camera = intro.AddComponent<engine::Camera>();
  camera.depth = 1;
  camera.farClip = farClip;
  intro.AddComponent<engine::Animator>(scene::FlightAnimator(path, look, 8.0f)).SetEnabled(false);
  intro.AddComponent<IntroCamController>();
  intro.SetActive(false);
  return intro;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  const engine::Result<const SessionContent*> loaded = SessionContent::Get();
  if (!loaded) {
    engine::log::Error("GameScene: ", loaded.Error());
    return;
  }
  const SessionContent* content = *loaded;

  const game::CityLayout& city = *content->city;
  const std::size_t levelCount = content->levels.levels.size();
  const std::size_t passengers = content->levels.MostPassengers();
  const float originHeight = TaxiOriginHeight(content->cars);
  float carHalfWidth = 0.0f;
  for (const engine::CarModel& model : content->cars)
    carHalfWidth = std::max(carHalfWidth, model.look.bodyHalfExtents.x);

  // First in scene order: it starts before everything that asks it for the level's tables.
  GameManager& game = scene.CreateObject("Game Manager").AddComponent<GameManager>();
  for (const LevelInfo& level : content->levels.levels) {
    game.time.push_back(level.time);
    game.Fuel.push_back(level.fuel);
    game.Level_PassengerCount.push_back(level.passengers);
    game.RewardLevelwise.push_back(level.reward);
  }

  // Each level sets its own time of day as it starts (LevelDaylight on its root).
  const engine::Environment& environment =
      game::AddCityLighting(scene, game::Daylight::Noon, Constants::Player, game::StreetLampPools(city));
  const float farClip = environment.fogEnd + 10.0f;
  // The furniture and the parked cars leave the levels' points free, where the passengers
  // wait, walk up and get out.
  game::CityDressing dressing{content->cars, {}};
  for (const LevelInfo& level : content->levels.levels) {
    std::vector<const LevelPoint*> points{&level.start};
    for (const LevelRide& ride : level.rides) points.insert(points.end(), {&ride.pickup, &ride.drop});
    for (const LevelPoint* point : points)
      dressing.keepClear.emplace_back(point->pose.position.x, point->pose.position.z);
  }
  game::BuildCityObjects(scene, content->city, dressing);

  engine::Object& templates = scene.CreateObject("Taxi Templates");
  templates.SetActive(false);
  for (const engine::CarModel& model : content->cars) {
    game.Cars.push_back(&BuildTaxiTemplate(scene, templates, model, passengers));
  }

  engine::Object& starts = scene.CreateObject("Start Points");
  for (std::size_t i = 0; i < levelCount; ++i) {
    const LevelPoint& start = content->levels.levels[i].start;
    engine::Object& point = Child(scene, starts, "CarPosition " + std::to_string(i + 1),
                                  start.pose.position + glm::vec3(0.0f, originHeight, 0.0f));
    point.transform.localRotation = Heading(start.pose.heading);
    game.CarPositions.push_back(&point);
  }
  for (std::size_t i = 0; i < levelCount; ++i) {
    game.Levels.push_back(&BuildLevel(scene, *content, i, originHeight, carHalfWidth));
  }

  engine::Object& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.AddComponent<engine::Camera>().farClip = farClip;
  cameraObject.AddComponent<engine::ChaseCamera>();
  cameraObject.AddComponent<TaxiCameraRig>();

  engine::Object& horn = scene.CreateObject("Horn");
  horn.AddComponent<engine::AudioSource>().clip = game::StockSound("Horn");
  game.Horn = &horn;

  engine::Object& intro = BuildIntroCamera(scene, content->levels.levels.front().start, farClip);

  engine::Object& routeObject = scene.CreateObject("Route");
  auto& route = routeObject.AddComponent<MinimapRouteDisplay>();
  route.graph = std::make_shared<const engine::WaypointGraph>(game::BuildRoadGraph(city));

  const scene::GameHud hud = scene::BuildGameHud(scene);
  game.MainCanvas = hud.mainCanvas;
  game.InGamecanvas = hud.inGameCanvas;
  game.minimap = hud.minimap;
  game.Totalcash = hud.totalCash;
  if (GameUI* ui = hud.ui.Get()) ui->introcamera = &intro;
  if (engine::Object* view = hud.minimapView.Get()) {
    auto& map = view->AddComponent<engine::MinimapView>();
    map.route = &route;
    map.makeMap = [content] { return content->CityMap(); };
    // Close enough that a turn a few seconds ahead stands out, with the car low in the picture
    // so that most of it shows the road ahead, and a route line thick enough to read at a glance.
    map.viewMeters = kMinimapViewMeters;
    map.leadShare = kMinimapLeadShare;
    map.routeWidth = kMinimapRouteWidth;
    map.arrowScale = kMinimapArrowScale;
  }
}

}  // namespace game
