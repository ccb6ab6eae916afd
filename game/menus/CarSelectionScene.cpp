// The "CarSelection" scene: a showroom with the cars on a turning stand (the very models
// "GameScene" spawns, in its order), and over it the garage's buttons, the car's name and
// price, the not-enough-cash message, the objective page of the first two levels and the
// loading cover.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "game/city/Taxi.h"
#include "game/menus/Carselection.h"
#include "game/menus/Garage.h"
#include "game/menus/MenuParts.h"
#include "game/menus/MenuScenes.h"
#include "game/menus/MenuStage.h"
#include "game/ui/KeyHints.h"

namespace game {
namespace {

using engine::Object;
using kit::Caption;
using kit::Place;

// Floor, stand, and the cars on it; returns the cars' display objects.
std::vector<Object*> BuildShowroom(engine::Scene& scene, const Garage& garage) {
  engine::Environment& environment = scene.CreateObject("Lighting").AddComponent<engine::SceneLighting>().environment;
  environment.skyZenith = {0.10f, 0.13f, 0.26f};
  environment.skyHorizon = {0.28f, 0.32f, 0.48f};
  environment.fogColor = {0.28f, 0.32f, 0.48f};
  environment.fogStart = 30.0f;
  environment.fogEnd = 90.0f;
  environment.sunDirection = glm::normalize(glm::vec3(-0.3f, -0.9f, 0.35f));

  Object& floor = scene.CreateObject("Floor");
  floor.AddComponent<engine::MeshRenderer>(engine::shapes::Plane({200.0f, 200.0f}), engine::Material{glm::vec4(0.20f, 0.23f, 0.34f, 1.0f), ""});
  Object& plinth = scene.CreateObject("Plinth");
  plinth.transform.localPosition = {0.0f, 0.11f, 0.0f};
  plinth.AddComponent<engine::MeshRenderer>(engine::shapes::Cylinder(3.6f, 0.22f, 48), engine::Material{glm::vec4(0.62f, 0.66f, 0.78f, 1.0f), ""});
  Object& rim = scene.CreateObject("StandRim");
  rim.transform.localPosition = {0.0f, 0.08f, 0.0f};
  rim.AddComponent<engine::MeshRenderer>(engine::shapes::Cylinder(3.75f, 0.16f, 48), engine::Material{glm::vec4(1.0f, 0.78f, 0.16f, 1.0f), ""});

  Object& stand = scene.CreateObject("Stand");
  stand.transform.localPosition = {0.0f, 0.22f, 0.0f};
  stand.transform.localRotation = glm::angleAxis(glm::radians(145.0f), glm::vec3(0.0f, 1.0f, 0.0f));  // the front first
  stand.AddComponent<GarageStand>();
  std::vector<Object*> cars;
  for (std::size_t i = 0; i < garage.cars.size(); ++i) {
    const engine::CarModel& model = garage.cars[i];
    Object& car = BuildTaxiObject(scene, model, "Car " + std::to_string(i + 1), true);
    car.SetParent(&stand);
    car.transform.localPosition = {0.0f, -engine::GroundBelowOrigin(model), 0.0f};
    cars.push_back(&car);
  }

  Object& cameraObject = scene.CreateObject("Main Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 42.0f;
  camera.farClip = 120.0f;
  const glm::vec3 eye(0.0f, 3.1f, -10.5f), target(0.0f, 0.5f, 0.0f);
  cameraObject.transform.localPosition = eye;
  cameraObject.transform.localRotation = glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f));
  return cars;
}

void BuildGarageUi(Object& canvas, Carselection& garage) {
  Object& page = kit::Element(canvas, "Garage", Place::Fill());
  engine::FocusScope& scope = page.AddComponent<engine::FocusScope>();

  // Title, name and price at the top.
  Object& header = kit::Element(page, "Header", Place{{0.5f, 1.0f}, {0, -36}, {900, 250}, {0.5f, 1.0f}});
  kit::AddImage(header, kit::palette::kGlass, 48.0f);
  kit::Label(header, "Title", Place{{0.5f, 1.0f}, {0, -22}, {820, 50}, {0.5f, 1.0f}}, Caption::Term("Select_taxi"),
             kit::type::kCaption, kit::palette::kTextMuted, engine::TextAlign::Center, true);
  garage.carName = &kit::Fit(kit::Label(header, "carName", Place{{0.5f, 1.0f}, {0, -74}, {820, 84}, {0.5f, 1.0f}}, "",
                                        kit::type::kTitle, kit::palette::kText, engine::TextAlign::Center, true));
  Object& priceRow = kit::Element(header, "PriceRow", Place{{0.5f, 0.0f}, {0, 24}, {420, 70}, {0.5f, 0.0f}});
  kit::AddIcon(kit::Element(priceRow, "Coin", Place::Corner({0, 0.5f}, {60, 0}, glm::vec2(62))), kit::Icon::Coin);
  garage.carPrice = &kit::Label(priceRow, "carPrice", Place::Inset(140, 20, 0, 0), "0", kit::type::kHeading, kit::palette::kGold,
                                engine::TextAlign::Left, true);
  garage.priceRow = &priceRow;
  garage.priceColor = kit::palette::kGold;
  garage.tooDearColor = kit::palette::kDanger;
  Object& owned = kit::Element(header, "Owned", Place{{0.5f, 0.0f}, {0, 24}, {360, 70}, {0.5f, 0.0f}});
  kit::AddImage(owned, kit::palette::kSuccess, 35.0f);
  kit::AddIcon(kit::Element(owned, "Check", Place::Corner({0, 0.5f}, {22, 0}, glm::vec2(46))), kit::Icon::Check);
  kit::Fit(kit::Label(owned, "Label", Place::Inset(80, 24, 0, 0), Caption::Term("Owned"), kit::type::kBody, kit::palette::kText,
                      engine::TextAlign::Center, true));
  garage.ownedMark = &owned;

  // Arrows at the sides, back at the top left, buy or play at the bottom.
  kit::ButtonParts prev = kit::IconButton(page, "prevBtn", Place::Corner({0, 0.5f}, {70, -20}, glm::vec2(150)), kit::Icon::ArrowLeft,
                                          kit::Tone::Primary);
  kit::ButtonParts next = kit::IconButton(page, "nextBtn", Place::Corner({1, 0.5f}, {-70, -20}, glm::vec2(150)),
                                          kit::Icon::ArrowRight, kit::Tone::Primary);
  kit::ButtonParts back = kit::IconButton(page, "BackBtn", Place::Corner({0, 1}, {40, -40}, glm::vec2(120)), kit::Icon::ArrowLeft,
                                          kit::Tone::Secondary);
  const glm::vec2 bottom(0.5f, 0.0f);
  kit::ButtonParts buy = kit::TextButton(page, "buyBtn", Place{bottom, {0, 60}, {520, 150}, {0.5f, 0.0f}}, Caption::Term("Buy"),
                                         kit::Tone::Primary, kit::Icon::Cash);
  kit::ButtonParts play = kit::TextButton(page, "playBtn", Place{bottom, {0, 60}, {520, 150}, {0.5f, 0.0f}}, Caption::Term("Play"),
                                          kit::Tone::Success, kit::Icon::Play);
  prev.button->onClick.Add(&garage, [&garage] { garage.leftButton(); });
  next.button->onClick.Add(&garage, [&garage] { garage.rightButton(); });
  back.button->onClick.Add(&garage, [&garage] { garage.Back(); });
  buy.button->onClick.Add(&garage, [&garage] { garage.Buy(); });
  play.button->onClick.Add(&garage, [&garage] { garage.Play(); });
  garage.prevBtn = prev.object;
  garage.nextBtn = next.object;
  garage.BackBtn = back.object;
  garage.buyBtn = buy.object;
  garage.playBtn = play.object;
  scope.firstSelected = play.object;
  scope.onCancel.Add(&garage, [&garage] { garage.Back(); });
  kit::AddKeyCap(*back.object, "UiCancel", {1.0f, 0.0f});

  // The message of a purchase the cash does not cover, above the buy button.
  Object& message = kit::Element(page, "notEnough", Place{bottom, {0, 240}, {640, 90}, {0.5f, 0.0f}});
  kit::AddImage(message, kit::palette::kDanger, 45.0f);
  kit::Fit(kit::Label(message, "Label", Place::Inset(30, 30, 0, 0), Caption::Term("Not_enough_cash"), kit::type::kBody,
                      kit::palette::kText, engine::TextAlign::Center, true));
  message.SetActive(false);
  garage.notEnough = &message;

  // The objective of the first two levels, before the drive.
  kit::PageParts objective = kit::Page(canvas, "ObjectivePage", {1100, 620}, Caption::Term("Objective"));
  Object& content = *objective.panel.content;
  garage.ObjectiveText = &kit::Label(content, "ObjectiveText", Place::Center({0, 80}, {960, 220}), "", kit::type::kHeading);
  kit::ButtonParts go = kit::TextButton(content, "Continue", Place{bottom, {0, 20}, {440, 130}, {0.5f, 0.0f}},
                                        Caption::Term("Continue"), kit::Tone::Success, kit::Icon::ArrowRight);
  go.button->onClick.Add(&garage, [&garage] { garage.objectiveContinue(); });
  objective.scope->firstSelected = go.object;
  Object* objectiveRoot = objective.root;
  // Escape leaves the objective for the garage; the level is not started.
  objective.scope->onCancel.Add(&garage, [objectiveRoot] { objectiveRoot->SetActive(false); });
  objectiveRoot->SetActive(false);
  garage.ObjectivePage = objectiveRoot;

  garage.loadingPage = &menus::LoadingCover(canvas, "loadingPage");
}

}  // namespace

void BuildCarSelectionScene(engine::Scene& scene) {
  engine::Result<Garage> loaded = LoadGarage();
  Garage garage = loaded ? std::move(*loaded) : Garage{};
  if (!loaded) engine::log::Error("garage: ", loaded.Error());
  const std::vector<Object*> cars = BuildShowroom(scene, garage);
  Object& canvas = menus::MenuCanvas(scene, "Canvas");
  // The component sits on its own object, shown from the start, after the UI it refers to.
  Object& holder = scene.CreateObject("Carselection");
  holder.SetActive(false);
  Carselection& selection = holder.AddComponent<Carselection>();
  for (Object* car : cars) selection.carsList.push_back(car);
  selection.carPrices = garage.prices;
  for (const engine::CarModel& model : garage.cars) selection.carNames.push_back(model.name);
  BuildGarageUi(canvas, selection);
  if (!cars.empty()) cars[static_cast<std::size_t>(selection.carIndex)]->SetActive(true);
  holder.SetActive(true);
}

}  // namespace game
