/*
 * Builds the driving sandbox in an empty scene: city, taxi, traffic, camera, destination, route
 * and on-screen controls. The data files are read first, and the layout and car models they give
 * feed the objects made after them. The director is made near the end because it is handed the
 * taxi's controller, the camera, the controls, the route, the marker and the status text. The HUD
 * buttons then act through the director, so one object links what the player presses to what is
 * driven. Registration only stores a builder, which the world runs with the scene it is to fill.
 */
#include "engine/sandbox/Sandbox.h"

#include "engine/city/CarModels.h"
#include "engine/city/CityMap.h"
#include "engine/city/CityNavigation.h"
#include "engine/city/CityScene.h"
#include "engine/city/DataFile.h"
#include "engine/city/TrafficManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/nav/MinimapView.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/sandbox/SandboxDirector.h"
#include "engine/services/common/Content.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleObject.h"

namespace engine {

namespace {

// Anchors are fractions of the parent with y up, so {0, 1} is its top left corner and a negative y
// in the position moves the object down from there.
Object& UiChild(Scene& scene, Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size) {
  Object& object = scene.CreateObject(name);
  object.SetParent(&parent);
  object.AddComponent<RectTransform>().Place(anchor, position, size);
  return object;
}

// The label stretches over its parent, so it needs no size of its own and follows the parent's.
// Its name comes from the parent too: "View Button" gets "View Button Label".
Text& Label(Scene& scene, Object& parent, const std::string& text, float fontSize) {
  Object& object = scene.CreateObject(parent.name + " Label");
  object.SetParent(&parent);
  object.AddComponent<RectTransform>().Stretch();
  Text& label = object.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = glm::vec4(1.0f);
  return label;
}

// Buttons hang from the canvas's top left corner. They are 190 wide and the callers place them 200
// apart (x = 110, 310, 510, 710), which leaves gaps of 10; a wider button needs wider steps. The
// Button is returned so that the caller can add its click handler.
Button& HudButton(Scene& scene, Object& canvas, const std::string& name, const std::string& text, glm::vec2 position) {
  Object& object = UiChild(scene, canvas, name, {0.0f, 1.0f}, position, {190.0f, 80.0f});
  Image& image = object.AddComponent<Image>();
  image.color = glm::vec4(0.1f, 0.12f, 0.16f, 0.75f);
  image.cornerRadius = 18.0f;
  Label(scene, object, text, 34.0f);
  return object.AddComponent<Button>();
}

}  // namespace

void BuildSandboxScene(Scene& scene, const SandboxOptions& options) {
  const std::string dir = options.contentDir.empty() ? ContentPath("city").string() : options.contentDir;
  // Held by shared pointer to const: the traffic and the director get this same layout, and
  // neither can change it through the pointer.
  std::shared_ptr<const CityLayout> city;
  std::vector<CarModel> models;
  try {
    // Both files are loaded before the first object is created, so a failure in either leaves the
    // scene as it was handed in.
    city = std::make_shared<const CityLayout>(LoadCityData(dir + "/city.json"));
    models = LoadCarModels(dir + "/cars.json");
  } catch (const DataError& error) {
    log::Error("sandbox: ", error.what());
    return;
  }

  // Fog closes in sooner than the renderer's default: streets are narrow, and every block the
  // far plane leaves out is time saved on software rasterizers.
  Environment& environment = scene.CreateObject("Lighting").AddComponent<SceneLighting>().environment;
  environment.fogStart = 70.0f;
  environment.fogEnd = 330.0f;
  BuildCityObjects(scene, *city);

  // The car number wraps round the list: with 5 models, car 7 gives index 2.
  const CarModel& model = models[static_cast<std::size_t>(options.car) % models.size()];
  Object& taxi = BuildVehicleObject(scene, model, "Taxi");
  taxi.tag = "Player";
  const CityPose start = city->TaxiStart();
  // The ground offset is negated and 0.05 added, so an offset of -0.6 puts the taxi's origin 0.65
  // above the start pose and it begins just clear of the road.
  taxi.transform.localPosition = start.position + glm::vec3(0.0f, -GroundBelowOrigin(model) + 0.05f, 0.0f);
  taxi.transform.localRotation = glm::angleAxis(start.heading, glm::vec3(0.0f, 1.0f, 0.0f));
  // Relies on BuildVehicleObject having put a VehicleController on the object.
  VehicleController& controller = *taxi.GetComponent<VehicleController>();
  controller.SetFuelTank(100.0f);

  scene.CreateObject("Traffic").AddComponent<TrafficManager>(city, models, -1, options.seed);

  Object& cameraObject = scene.CreateObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  // Follows fogEnd, so a fog end of 330 gives a far plane at 340. Changing the fog distance alone
  // keeps the two in step.
  camera.farClip = environment.fogEnd + 10.0f;  // the fog hides everything further off
  ChaseCamera& chase = cameraObject.AddComponent<ChaseCamera>();
  chase.target = &taxi;
  chase.hoodPosition = ChaseCamera::HoodPositionForCar(options.car);

  // The route ends at this object, the director holds it as its destination and the beam is its
  // child, so moving the marker moves the goal, the route's end and the beam together.
  Object& marker = scene.CreateObject("Destination");
  marker.tag = VehicleController::kSilentCollisionTag;
  Object& beam = scene.CreateObject("Beam");
  beam.SetParent(&marker);
  beam.transform.localPosition = {0.0f, 3.0f, 0.0f};
  beam.AddComponent<MeshRenderer>(shapes::Cylinder(1.4f, 6.0f, 20), Material{glm::vec4(1.0f, 0.25f, 0.3f, 1.0f), ""});

  Object& routeObject = scene.CreateObject("Route");
  MinimapRoute& route = routeObject.AddComponent<MinimapRoute>();
  // The route searches a graph built from the same layout as the streets, so the two agree.
  route.graph = std::make_shared<const WaypointGraph>(BuildRoadGraph(*city));
  route.startPoint = &taxi;
  route.destinationPoint = &marker;

  Object& canvas = scene.CreateObject("HUD");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  DrivingControls& controls = DrivingControls::Build(canvas);

  Object& minimap = UiChild(scene, canvas, "Minimap", {1.0f, 1.0f}, {-180.0f, -180.0f}, {300.0f, 300.0f});
  Image& mapImage = minimap.AddComponent<Image>();
  mapImage.sprite = MinimapView::kDefaultSprite;
  mapImage.cornerRadius = 24.0f;
  // The map only shows things; it does not catch presses.
  mapImage.raycastTarget = false;
  MinimapView& view = minimap.AddComponent<MinimapView>();
  view.route = &route;
  view.map = RenderCityMap(*city, 1.0f);

  Object& statusObject = UiChild(scene, canvas, "Status", {0.5f, 1.0f}, {-60.0f, -130.0f}, {1300.0f, 60.0f});
  Text& status = statusObject.AddComponent<Text>();
  status.fontSize = 32.0f;
  status.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.95f);

  Object& directorObject = scene.CreateObject("Sandbox");
  SandboxDirector& director = directorObject.AddComponent<SandboxDirector>(city, options.seed);
  director.taxi = &controller;
  director.chase = &chase;
  director.controls = &controls;
  director.route = &route;
  director.destination = &marker;
  director.status = &status;
  director.autopilot = options.autopilot;

  // The handlers read the director's references when a button is pressed, not now, and test each
  // before use, so a press does nothing once its target is gone.
  SandboxDirector* handler = &director;
  HudButton(scene, canvas, "View Button", "VIEW", {110.0f, -60.0f}).onClick.Add(handler, [handler] {
    if (handler->chase) handler->chase->ChangeView();
  });
  HudButton(scene, canvas, "Steering Button", "STEER", {310.0f, -60.0f}).onClick.Add(handler, [handler] {
    if (DrivingControls* drive = handler->controls.Get()) {
      // Steps through the three steering modes and back to the first: 0, 1, 2, then (2 + 1) % 3 =
      // 0.
      drive->SetSteering(static_cast<DrivingControls::Steering>((static_cast<int>(drive->GetSteering()) + 1) % 3));
      drive->ReinitSteeringWheel();
    }
  });
  HudButton(scene, canvas, "Engine Button", "ENGINE", {510.0f, -60.0f}).onClick.Add(handler, [handler] {
    if (VehicleController* car = handler->taxi.Get()) {
      // An engine that is still starting counts as on, so a second press during the start cancels
      // it instead of starting it again.
      if (car->EngineRunning() || car->EngineStarting()) {
        car->KillEngine();
      } else {
        car->StartEngine();
      }
    }
  });
  HudButton(scene, canvas, "Autopilot Button", "AUTO", {710.0f, -60.0f}).onClick.Add(handler, [handler] {
    // Only the flag changes here; the driving itself is the director's work.
    handler->autopilot = !handler->autopilot;
  });
}

void RegisterSandboxScene(World& world, const SandboxOptions& options) {
  // The options are captured by value because the builder can run after the caller's own options
  // are gone.
  world.RegisterScene(kSandboxScene, [options](Scene& scene) { BuildSandboxScene(scene, options); });
}

}  // namespace engine
