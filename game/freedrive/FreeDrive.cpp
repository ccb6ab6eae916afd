/*
 * Assembles the free drive scene in code: city, lighting, taxi, traffic, camera, destination
 * marker, route, HUD and the director that runs them. BuildFreeDriveScene makes the objects in
 * dependency order, since the route needs the taxi and marker, the minimap needs the route, and
 * the director needs parts of the HUD. Objects are tied together by assigning references after
 * creation, and the HUD buttons act through the director's references. The city layout is shared
 * by the scenery, traffic, minimap and director, so they agree on one map. RegisterFreeDriveScene
 * defers the build until the world loads the scene.
 */
#include "game/freedrive/FreeDrive.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/nav/MinimapView.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/services/common/Content.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "game/city/CarModels.h"
#include "game/city/CityLight.h"
#include "game/city/CityMap.h"
#include "game/city/CityNavigation.h"
#include "game/city/CityScene.h"
#include "game/city/Taxi.h"
#include "game/city/TrafficManager.h"
#include "game/core/Constants.h"
#include "game/freedrive/FreeDriveDirector.h"

namespace game {

namespace {

engine::Object& UiChild(engine::Scene& scene, engine::Object& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
  engine::Object& object = scene.CreateObject(name);
  object.SetParent(&parent);
  object.AddComponent<engine::RectTransform>().Place(anchor, position, size);
  return object;
}

// Stretches the text over its parent, so a label follows the parent's size and needs no position
// of its own.
engine::Text& Label(engine::Scene& scene, engine::Object& parent, const std::string& text, float fontSize) {
  engine::Object& object = scene.CreateObject(parent.name + " Label");
  object.SetParent(&parent);
  object.AddComponent<engine::RectTransform>().Stretch();
  engine::Text& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = glm::vec4(1.0f);
  return label;
}

engine::Button& HudButton(engine::Scene& scene, engine::Object& canvas, const std::string& name,
                          const std::string& text, glm::vec2 position) {
  // Anchored to the top left corner, so a negative y moves down. Callers place buttons 200 apart,
  // which leaves a gap of 10 between widths of 190.
  engine::Object& object = UiChild(scene, canvas, name, {0.0f, 1.0f}, position, {190.0f, 80.0f});
  engine::Image& image = object.AddComponent<engine::Image>();
  image.color = glm::vec4(0.1f, 0.12f, 0.16f, 0.75f);
  image.cornerRadius = 18.0f;
  Label(scene, object, text, 34.0f);
  return object.AddComponent<engine::Button>();
}

// The free drive's HUD: the driving controls, the minimap with the route, the status line.
struct FreeDriveHud {
  engine::Object* canvas = nullptr;
  engine::DrivingControls* controls = nullptr;
  engine::Text* status = nullptr;
};

FreeDriveHud BuildFreeDriveHud(engine::Scene& scene, const std::shared_ptr<const CityLayout>& city,
                               engine::MinimapRoute& route) {
  engine::Object& canvas = scene.CreateObject("HUD");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  engine::DrivingControls& controls = engine::DrivingControls::Build(canvas, TaxiDrivingControlsLayout());

  engine::Object& minimap = UiChild(scene, canvas, "Minimap", {1.0f, 1.0f}, {-180.0f, -180.0f}, {300.0f, 300.0f});
  engine::Image& mapImage = minimap.AddComponent<engine::Image>();
  mapImage.sprite = engine::MinimapView::kDefaultSprite;
  mapImage.cornerRadius = 24.0f;
  // Keeps the map picture out of pointer hit tests.
  mapImage.raycastTarget = false;
  engine::MinimapView& view = minimap.AddComponent<engine::MinimapView>();
  view.route = &route;
  // Captures the shared pointer by value, so the layout stays alive as long as the view may still
  // ask for a map.
  view.makeMap = [city] { return RenderCityMap(*city, 1.0f); };

  engine::Object& statusObject = UiChild(scene, canvas, "Status", {0.5f, 1.0f}, {-60.0f, -130.0f}, {1300.0f, 60.0f});
  engine::Text& status = statusObject.AddComponent<engine::Text>();
  status.fontSize = 32.0f;
  status.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.95f);

  return {&canvas, &controls, &status};
}

// The buttons along the top: the camera view, the steering input, the engine, the autopilot.
void AddFreeDriveButtons(engine::Scene& scene, engine::Object& canvas, FreeDriveDirector& director) {
  FreeDriveDirector* handler = &director;
  // The reference is read at click time, and a click does nothing while it is empty.
  HudButton(scene, canvas, "View Button", "VIEW", {110.0f, -60.0f}).onClick.Add(handler, [handler] {
    if (handler->chase) handler->chase->ChangeView();
  });
  HudButton(scene, canvas, "Steering Button", "STEER", {310.0f, -60.0f}).onClick.Add(handler, [handler] {
    if (engine::DrivingControls* drive = handler->controls.Get()) {
      // Steps through the three steering modes and wraps: value 2 becomes (2 + 1) % 3 = 0. The K
      // key in FreeDriveDirector::Update does the same, so a new mode needs a change in both.
      drive->SetSteering(
          static_cast<engine::DrivingControls::Steering>((static_cast<int>(drive->GetSteering()) + 1) % 3));
      drive->ReinitSteeringWheel();
    }
  });
  HudButton(scene, canvas, "Engine Button", "ENGINE", {510.0f, -60.0f}).onClick.Add(handler, [handler] {
    if (engine::VehicleController* car = handler->taxi.Get()) {
      if (car->EngineRunning() || car->EngineStarting()) {
        car->KillEngine();
      } else {
        car->StartEngine();
      }
    }
  });
  HudButton(scene, canvas, "Autopilot Button", "AUTO", {710.0f, -60.0f}).onClick.Add(handler, [handler] {
    // Only flips the flag; the director's next Update passes it on to the car as useControls.
    handler->autopilot = !handler->autopilot;
  });
}

}  // namespace

void BuildFreeDriveScene(engine::Scene& scene, const FreeDriveOptions& options) {
  std::shared_ptr<const CityLayout> city = options.city;
  std::vector<engine::CarModel> models = options.cars;
  // City and models are taken from the caller only as a pair; with either one absent, both are
  // read from the content folder.
  if (!city || models.empty()) {
    const std::string dir = options.contentDir.empty() ? engine::ContentPath("city").string() : options.contentDir;
    engine::Result<CityData> data = LoadCityData(dir + "/city.json");
    if (!data) {
      // Nothing has been added to the scene yet, so a failed read leaves it as it was.
      engine::log::Error("sandbox: ", data.Error());
      return;
    }
    engine::Result<std::vector<engine::CarModel>> loaded = LoadCarModels(dir + "/cars.json");
    if (!loaded) {
      engine::log::Error("sandbox: ", loaded.Error());
      return;
    }
    city = std::make_shared<const CityLayout>(std::move(*data));
    models = std::move(*loaded);
  }

  // The Player constant given here is also the taxi's tag below; change both together.
  const engine::Environment& environment =
      AddCityLighting(scene, Daylight::Noon, Velmora::Constants::Player, StreetLampPools(*city));
  BuildCityObjects(scene, city, CityDressing{models, {}});

  // Wraps the choice into the list, so an index past the end still selects a model: 7 with 3
  // models gives 1.
  const engine::CarModel& model = models[static_cast<std::size_t>(options.car) % models.size()];
  engine::Object& taxi = BuildTaxiObject(scene, model, "Taxi");
  taxi.tag = Velmora::Constants::Player;
  const CityPose start = city->TaxiStart();
  // Lifts the origin so the car starts 0.05 above the ground: if GroundBelowOrigin gives -0.6, the
  // offset is 0.65.
  taxi.transform.localPosition = start.position + glm::vec3(0.0f, -engine::GroundBelowOrigin(model) + 0.05f, 0.0f);
  taxi.transform.localRotation = glm::angleAxis(start.heading, glm::vec3(0.0f, 1.0f, 0.0f));
  engine::VehicleController& controller = *taxi.GetComponent<engine::VehicleController>();
  controller.SetFuelTank(100.0f);

  scene.CreateObject("Traffic").AddComponent<TrafficManager>(city, models, -1, options.seed);

  engine::Object& cameraObject = scene.CreateObject("Main Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.farClip = environment.fogEnd + 10.0f;  // the fog hides everything further off
  engine::ChaseCamera& chase = cameraObject.AddComponent<engine::ChaseCamera>();
  chase.target = &taxi;
  chase.hoodPosition = model.hoodPosition;

  // Created without a position, because the director's NextDestination places it; the beam is its
  // child and moves along.
  engine::Object& marker = scene.CreateObject("Destination");
  marker.tag = kRouteMarkerTag;
  engine::Object& beam = scene.CreateObject("Beam");
  beam.SetParent(&marker);
  beam.transform.localPosition = {0.0f, 3.0f, 0.0f};
  beam.AddComponent<engine::MeshRenderer>(engine::shapes::Cylinder(1.4f, 6.0f, 20),
                                          engine::Material{glm::vec4(1.0f, 0.25f, 0.3f, 1.0f), ""});

  engine::Object& routeObject = scene.CreateObject("Route");
  engine::MinimapRoute& route = routeObject.AddComponent<engine::MinimapRoute>();
  route.graph = std::make_shared<const engine::WaypointGraph>(BuildRoadGraph(*city));
  route.startPoint = &taxi;
  route.destinationPoint = &marker;

  const FreeDriveHud hud = BuildFreeDriveHud(scene, city, route);

  engine::Object& directorObject = scene.CreateObject("Sandbox");
  // The same seed feeds traffic and destinations, so one option value fixes both random sources.
  FreeDriveDirector& director = directorObject.AddComponent<FreeDriveDirector>(city, options.seed);
  director.taxi = &controller;
  director.chase = &chase;
  director.controls = hud.controls;
  director.route = &route;
  director.destination = &marker;
  director.status = hud.status;
  director.autopilot = options.autopilot;

  AddFreeDriveButtons(scene, *hud.canvas, director);
}

void RegisterFreeDriveScene(engine::World& world, const FreeDriveOptions& options) {
  // Copies the options into the callback, so the caller's object may be gone by the time the scene
  // is built.
  world.RegisterScene(kFreeDriveScene, [options](engine::Scene& scene) { BuildFreeDriveScene(scene, options); });
}

}  // namespace game
