// The "CarSelection" scene: a showroom with the cars on a turning stand (the very models
// "GameScene" spawns, in its order), and over it the garage's buttons, the car's name and
// price, the not-enough-cash message, the objective page of the first two levels and the
// loading cover.
#include "engine/core/Log.h"
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/image/SpriteRecipes.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "game/city/Taxi.h"
#include "game/menus/CarFigures.h"
#include "game/menus/Carselection.h"
#include "game/menus/Garage.h"
#include "game/menus/MenuParts.h"
#include "game/menus/MenuScenes.h"
#include "game/menus/MenuStage.h"
#include "game/ui/KeyHints.h"
#include "game/ui/KitSprites.h"

namespace game {
namespace {

using engine::Object;
using kit::Caption;
using kit::Place;

// These names tie the painted images to the materials that draw them: BuildShowroom registers the
// recipes under them and passes the same names to the floor and the stand's top.
constexpr const char* kFloorSprite = "garage/floor";
constexpr const char* kStandSprite = "garage/stand";

// The showroom's floor: dark tiles, lit in a pool round the stand.
engine::ImageRgba PaintFloor() {
  constexpr int kSize = 256;
  engine::ImageRgba image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Distance from the middle in half-widths: 0 at the centre, 1 at the middle of an edge,
      // about 1.41 in a corner.
      const float d = glm::length(glm::vec2(x - kSize / 2, y - kSize / 2)) / (kSize * 0.5f);
      // A narrow bright pool over a wide faint one, on a base of 0.08. The centre gets 0.08 + 0.36
      // + 0.08 = 0.52, halfway out about 0.13 is left, and the edge is close to the base.
      const float pool = 0.08f + 0.36f * std::exp(-d * d * 14.0f) + 0.08f * std::exp(-d * d * 3.0f);
      // One dark line every 16 pixels makes 16 tiles across the image. 256 divides evenly by 16,
      // so no tile is cut short at the far edge.
      const bool joint = x % 16 == 0 || y % 16 == 0;
      const float v = pool * (joint ? 0.82f : 1.0f);
      image.Set(x, y, glm::u8vec4(glm::clamp(glm::vec3(v * 0.92f, v * 0.97f, v * 1.12f), 0.0f, 1.0f) * 255.0f, 255));
    }
  }
  return image;
}

// The turntable's top: a little darker to its edge, and the car's soft shadow down the middle (along v, the
// way the cars stand on it).
engine::ImageRgba PaintStand() {
  constexpr int kSize = 256;
  engine::ImageRgba image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres mapped to -1..1 on both axes; the half pixel keeps the picture symmetric,
      // with the first column at -0.996 and the last at 0.996.
      const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / (kSize * 0.5f) - 1.0f;
      const float ring = 0.62f - 0.04f * glm::length(p);
      // Distance measured in an ellipse: 1 on an outline reaching 0.36 across and 0.72 along, so
      // the shadow is twice as long as it is wide.
      const float shadow = glm::length(glm::vec2(p.x / 0.36f, p.y / 0.72f));
      // The fourth power keeps the shadow nearly even inside the ellipse and drops it quickly
      // outside. The factor is 0.38 in the middle, about 0.85 on the outline and practically 1 at
      // one and a half times that distance.
      const float dark = 1.0f - 0.62f * std::exp(-std::pow(shadow, 4.0f) * 1.4f);
      const float v = ring * dark;
      image.Set(x, y, glm::u8vec4(glm::vec3(v * 0.9f, v * 0.93f, v) * 255.0f, 255));
    }
  }
  return image;
}

// The curved wall behind the stand, seen from inside: lit from its foot, darker up high, with
// tall light panels along it.
engine::MeshRef Backdrop() {
  engine::MeshBuilder wall;
  constexpr int kPanels = 28;
  constexpr float kRadius = 17.0f, kHeight = 11.0f;
  const glm::vec4 foot(0.40f, 0.46f, 0.66f, 1.0f), top(0.10f, 0.12f, 0.22f, 1.0f);
  for (int i = 0; i < kPanels; ++i) {
    // The wall covers 240 degrees in 28 flat segments of about 8.6 degrees each. Angle 0 points
    // along +z, so the 120 degrees left open are centred on -z, the side where BuildShowroom puts
    // the camera.
    const float a0 = glm::radians(-120.0f + 240.0f * static_cast<float>(i) / kPanels);
    const float a1 = glm::radians(-120.0f + 240.0f * static_cast<float>(i + 1) / kPanels);
    const glm::vec2 p0(std::sin(a0) * kRadius, std::cos(a0) * kRadius),
        p1(std::sin(a1) * kRadius, std::cos(a1) * kRadius);
    // Wound to face the middle: the outline runs clockwise seen from there.
    const std::vector<glm::vec2> outline{{0.0f, 0.0f}, {0.0f, kHeight}, {1.0f, kHeight}, {1.0f, 0.0f}};
    // Stretches the unit-wide outline between the segment's two ends: x = 0 lands on p0 and x = 1
    // on p1, while y stays the height. The third column points from p0 to the middle of the room.
    const glm::mat4 at(glm::vec4(p1.x - p0.x, 0, p1.y - p0.y, 0), glm::vec4(0, 1, 0, 0), glm::vec4(-p0.x, 0, -p0.y, 0),
                       glm::vec4(p0.x, 0, p0.y, 1));
    // One colour per corner in the outline's order, so the two corners at y = 0 take the foot
    // colour. Reordering the outline means reordering these too.
    const glm::vec4 colors[] = {foot, top, top, foot};
    wall.Face(at, outline, colors);
  }
  // The light panels, a little in front of the wall.
  for (int i = 2; i < kPanels; i += 4) {
    // The half step aims at the middle of a segment. Starting at 2 and going by 4 gives seven
    // lights, on segments 2, 6 and so on up to 26.
    const float a = glm::radians(-120.0f + 240.0f * (static_cast<float>(i) + 0.5f) / kPanels);
    // A flat segment's middle is nearer than its ends, at 17 * cos(4.29°) = 16.952 from the
    // centre. The light at 16.95 just clears it; fewer and wider segments would need a larger
    // inset, or the wall would cover the lights.
    const glm::vec3 at(std::sin(a) * (kRadius - 0.05f), 4.2f, std::cos(a) * (kRadius - 0.05f));
    // Turning by a alone would point the quad's z axis outwards; the extra half turn points it at
    // the middle of the room.
    wall.Quad(engine::Place(at, glm::angleAxis(a + 3.14159265f, glm::vec3(0, 1, 0))), {0.35f, 6.0f},
              glm::vec4(0.95f, 0.93f, 0.86f, 1.0f));
  }
  return wall.Build("Backdrop");
}

// A photographer's lamp on a stand, aimed at the car: pole, head and its lit lens.
engine::MeshRef StudioLamp(glm::vec3 at, glm::vec3 aim, engine::MeshBuilder& lenses) {
  // The metal goes into this lamp's own mesh, while the lens is added to the caller's builder, so
  // that the lenses of several lamps can share one mesh and a material of their own. The aim must
  // not lie straight above or below the head, where the look rotation has no sideways direction to
  // work from.
  engine::MeshBuilder lamp;
  const glm::vec4 metal(0.14f, 0.15f, 0.17f, 1.0f);
  // Placed half its 3.8 height up, so the pole stands on the floor at the lamp's position.
  lamp.Cylinder(engine::Place(at + glm::vec3(0, 1.9f, 0)), 0.05f, 0.04f, 3.8f, 6, metal);
  for (int leg = 0; leg < 3; ++leg) {
    // Three legs a third of a turn apart. Each is moved out along its own angle, tilted by 50
    // degrees first and then turned to that angle, so all of them lean the same way relative to
    // the pole.
    const float a = glm::radians(120.0f * static_cast<float>(leg));
    lamp.Box(
        engine::Place(at + glm::vec3(std::sin(a) * 0.35f, 0.2f, std::cos(a) * 0.35f),
                      glm::angleAxis(a, glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0))),
        {0.04f, 0.6f, 0.04f}, metal);
  }
  const glm::vec3 head = at + glm::vec3(0, 3.9f, 0);
  const glm::quat towards = glm::quatLookAtLH(glm::normalize(aim - head), glm::vec3(0, 1, 0));
  // The cylinder's axis is y; the quarter turn about x lays it along z, which the look rotation
  // then points at the aim.
  lamp.Cylinder(engine::Place(head, towards * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))), 0.32f, 0.22f,
                0.5f, 10, metal);
  // Half the head's depth is 0.25, so a centre at 0.26 puts the 0.02 thick lens directly in front
  // of the head instead of inside it.
  lenses.Cylinder(engine::Place(head + towards * glm::vec3(0, 0, 0.26f),
                                towards * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))),
                  0.28f, 0.28f, 0.02f, 10, glm::vec4(1.0f, 0.96f, 0.86f, 1.0f));
  return lamp.Build("StudioLamp");
}

// The showroom: floor, backdrop, lamps, the turning stand and the cars on it; returns the cars'
// display objects.
std::vector<Object*> BuildShowroom(engine::Scene& scene, const Garage& garage) {
  // Held by reference, so the assignments below change the component's own settings and not a
  // copy.
  engine::Environment& environment = scene.CreateObject("Lighting").AddComponent<engine::SceneLighting>().environment;
  environment.skyZenith = {0.06f, 0.07f, 0.14f};
  environment.skyHorizon = {0.10f, 0.12f, 0.22f};
  environment.fogColor = {0.10f, 0.12f, 0.22f};
  // The fog begins beyond the room: the backdrop's farthest point is under 29 units from the
  // camera, which stands 10.5 from the centre of a wall of radius 17. Moving the camera back or
  // widening the wall by much would bring the fog into view.
  environment.fogStart = 40.0f;
  environment.fogEnd = 120.0f;
  // Studio light: high and in front, with a bright fill from all round.
  environment.sunDirection = glm::normalize(glm::vec3(0.35f, -0.85f, 0.45f));
  environment.sunColor = {1.0f, 0.96f, 0.9f};
  environment.ambientSky = {0.58f, 0.62f, 0.74f};
  environment.ambientGround = {0.32f, 0.3f, 0.34f};

  Object& floor = scene.CreateObject("Floor");
  engine::SpriteRecipes& recipes = engine::SpriteRecipes::Of(floor.GetWorld());
  // The recipes are looked up through the world and not the scene, so a second visit to the garage
  // can find them there already; they are added only when missing.
  if (!recipes.Has(kFloorSprite)) recipes.Add(kFloorSprite, PaintFloor);
  if (!recipes.Has(kStandSprite)) recipes.Add(kStandSprite, PaintStand);
  floor.AddComponent<engine::MeshRenderer>(engine::shapes::Plane({40.0f, 40.0f}),
                                           engine::Material{glm::vec4(1.0f), kFloorSprite});
  scene.CreateObject("Backdrop")
      .AddComponent<engine::MeshRenderer>(Backdrop(), engine::Material{glm::vec4(1.0f), "", 1.0f});
  // Gathers the lenses of both lamps, so it must outlive the loop and be built only after it.
  engine::MeshBuilder lenses;
  // The sign mirrors the lamp to the other side, x = -6.2 and x = 6.2, with both aimed at the same
  // point above the stand.
  for (float side : {-1.0f, 1.0f}) {
    Object& lamp = scene.CreateObject("Studio Lamp");
    lamp.AddComponent<engine::MeshRenderer>(StudioLamp({side * 6.2f, 0.0f, 3.0f}, {0.0f, 0.6f, 0.0f}, lenses),
                                            engine::Material{});
  }
  scene.CreateObject("Lenses").AddComponent<engine::MeshRenderer>(lenses.Build("Lenses"),
                                                                  engine::Material{glm::vec4(1.0f), "", 1.0f});
  Object& rim = scene.CreateObject("StandRim");
  // Half of the rim's 0.16 height, so it rests on the floor. The plinth below does the same with
  // 0.11 and 0.22, and so rises 0.06 above the rim.
  rim.transform.localPosition = {0.0f, 0.08f, 0.0f};
  // The rim is 0.15 wider than the plinth all round, which leaves a yellow ring showing about its
  // foot.
  rim.AddComponent<engine::MeshRenderer>(engine::shapes::Cylinder(3.75f, 0.16f, 48),
                                         engine::Material{glm::vec4(1.0f, 0.78f, 0.16f, 1.0f), ""});
  Object& plinth = scene.CreateObject("Plinth");
  plinth.transform.localPosition = {0.0f, 0.11f, 0.0f};
  plinth.AddComponent<engine::MeshRenderer>(engine::shapes::Cylinder(3.6f, 0.22f, 48),
                                            engine::Material{glm::vec4(0.5f, 0.54f, 0.64f, 1.0f), ""});

  Object& stand = scene.CreateObject("Stand");
  // The height of the plinth's top, so the children of the stand measure their own height from the
  // surface the cars stand on.
  stand.transform.localPosition = {0.0f, 0.22f, 0.0f};
  stand.transform.localRotation = glm::angleAxis(glm::radians(145.0f), glm::vec3(0.0f, 1.0f, 0.0f));  // the front first
  stand.AddComponent<GarageStand>();
  // The top of the stand turns with the cars, their shadow under them.
  Object& top = scene.CreateObject("StandTop");
  top.SetParent(&stand);
  // Centred on the plinth's top, the thin disc has its face 0.005 above it. Level with each other,
  // the two surfaces would flicker where they overlap.
  top.AddComponent<engine::MeshRenderer>(engine::shapes::Cylinder(3.58f, 0.01f, 48),
                                         engine::Material{glm::vec4(1.0f), kStandSprite});
  std::vector<Object*> cars;
  // The order of garage.cars is kept, because the position in the returned list is the index that
  // prices, names and figures are looked up by.
  for (std::size_t i = 0; i < garage.cars.size(); ++i) {
    const engine::CarModel& model = garage.cars[i];
    Object& car = BuildTaxiObject(scene, model, "Car " + std::to_string(i + 1), true);
    car.SetParent(&stand);
    // Puts the model's ground level, and not its origin, on the stand: a ground level of -0.4 in
    // the model raises the car by 0.4.
    car.transform.localPosition = {0.0f, -engine::GroundBelowOrigin(model), 0.0f};
    cars.push_back(&car);
  }

  Object& cameraObject = scene.CreateObject("Main Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 42.0f;
  camera.farClip = 120.0f;
  // The camera stands in the wall's open side and looks down the +z axis, dropping 2.6 over 10.5
  // units, or about 14 degrees.
  const glm::vec3 eye(0.0f, 3.1f, -10.5f), target(0.0f, 0.5f, 0.0f);
  cameraObject.transform.localPosition = eye;
  cameraObject.transform.localRotation = glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f));
  return cars;
}

// The figures of the car on show, as bars, beside its name at the top left.
void BuildFigures(Object& page, Carselection& selection, const Garage& garage) {
  Object& panel = kit::Element(page, "Figures", Place::Corner({0.0f, 1.0f}, {40.0f, -190.0f}, {440.0f, 296.0f}));
  kit::AddImage(panel, kit::palette::kGlass, 36.0f);
  CarFigures& figures = panel.AddComponent<CarFigures>();
  figures.selection = &selection;
  // Worked out once while the scene is built, since each car takes a simulation of many steps;
  // changing cars afterwards only looks the results up. They are added in the garage's order, as
  // CarFigures indexes them by carIndex.
  for (const engine::CarModel& model : garage.cars) figures.figures.push_back(FiguresOf(model));
  // Pairs each term with the row of the component it fills, so one loop can build all four. The
  // term serves both as the object's name and as the caption's key.
  const std::pair<const char*, CarFigures::Row*> rows[] = {{"Top_speed", &figures.topSpeed},
                                                           {"Acceleration", &figures.acceleration},
                                                           {"Braking", &figures.braking},
                                                           {"Fuel_range", &figures.range}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Rows start at -26, -92, -158 and -224. The last one, 58 high, ends at -282 and leaves 14 of
    // the panel's 296; a fifth row needs a taller panel.
    const float y = -26.0f - 66.0f * static_cast<float>(i);
    Object& row = kit::Element(panel, rows[i].first, Place{{0.0f, 1.0f}, {26.0f, y}, {388.0f, 58.0f}, {0.0f, 1.0f}});
    kit::Fit(kit::Label(row, "Label", Place::Corner({0.0f, 1.0f}, {0.0f, 0.0f}, {250.0f, 30.0f}),
                        Caption::Term(rows[i].first), kit::type::kSmall, kit::palette::kTextMuted,
                        engine::TextAlign::Left, true));
    // Left empty here; CarFigures writes the text once a car is on show. With 136 beside the
    // label's 250, the two fit the row's 388 without touching.
    rows[i].second->value = &kit::Label(row, "Value", Place::Corner({1.0f, 1.0f}, {0.0f, 0.0f}, {136.0f, 30.0f}), "",
                                        kit::type::kSmall, kit::palette::kText, engine::TextAlign::Right, true);
    Object& track = kit::Element(row, "Track", Place::Corner({0.0f, 0.0f}, {0.0f, 2.0f}, {388.0f, 18.0f}));
    kit::AddImage(track, kit::palette::kPanelInset, 10.0f);
    // The inset of 2 leaves a thin border of the track visible round the fill.
    Object& fill = kit::Element(track, "Fill", Place::Inset(0.0f, 0.0f, 2.0f, 2.0f));
    kit::AddImage(fill, kit::palette::kAccent, 8.0f, kit::sprite::kGloss);
    kit::ProgressBar& bar = row.AddComponent<kit::ProgressBar>();
    bar.fill = &fill;
    rows[i].second->bar = &bar;
  }
}

// Builds the widgets and stores references to them in the component, which later shows, hides and
// fills them. The click handlers capture the component by reference, so it must stay alive for as
// long as they can be called.
void BuildGarageUi(Object& canvas, Carselection& garage) {
  Object& page = kit::Element(canvas, "Garage", Place::Fill());
  engine::FocusScope& scope = page.AddComponent<engine::FocusScope>();

  // Title, name and price at the top.
  Object& header = kit::Element(page, "Header", Place{{0.5f, 1.0f}, {0, -36}, {900, 250}, {0.5f, 1.0f}});
  kit::AddImage(header, kit::palette::kGlass, 48.0f);
  kit::Label(header, "Title", Place{{0.5f, 1.0f}, {0, -22}, {820, 50}, {0.5f, 1.0f}}, Caption::Term("Select_taxi"),
             kit::type::kCaption, kit::palette::kTextMuted, engine::TextAlign::Center, true);
  // Blank until SetUI writes the selected car's name; the price below likewise starts with a
  // placeholder.
  garage.carName = &kit::Fit(kit::Label(header, "carName", Place{{0.5f, 1.0f}, {0, -74}, {820, 84}, {0.5f, 1.0f}}, "",
                                        kit::type::kTitle, kit::palette::kText, engine::TextAlign::Center, true));
  Object& priceRow = kit::Element(header, "PriceRow", Place{{0.5f, 0.0f}, {0, 24}, {420, 70}, {0.5f, 0.0f}});
  kit::AddIcon(kit::Element(priceRow, "Coin", Place::Corner({0, 0.5f}, {60, 0}, glm::vec2(62))), kit::Icon::Coin);
  garage.carPrice = &kit::Label(priceRow, "carPrice", Place::Inset(140, 20, 0, 0), "0", kit::type::kHeading,
                                kit::palette::kGold, engine::TextAlign::Left, true);
  garage.priceRow = &priceRow;
  garage.priceColor = kit::palette::kGold;
  garage.tooDearColor = kit::palette::kDanger;
  // Takes the same spot at the foot of the header as the price row. SetUI shows one or the other,
  // depending on whether the car is owned.
  Object& owned = kit::Element(header, "Owned", Place{{0.5f, 0.0f}, {0, 24}, {360, 70}, {0.5f, 0.0f}});
  kit::AddImage(owned, kit::palette::kSuccess, 35.0f);
  kit::AddIcon(kit::Element(owned, "Check", Place::Corner({0, 0.5f}, {22, 0}, glm::vec2(46))), kit::Icon::Check);
  kit::Fit(kit::Label(owned, "Label", Place::Inset(80, 24, 0, 0), Caption::Term("Owned"), kit::type::kBody,
                      kit::palette::kText, engine::TextAlign::Center, true));
  garage.ownedMark = &owned;

  // Arrows at the sides, back at the top left, buy or play at the bottom.
  kit::ButtonParts prev = kit::IconButton(page, "prevBtn", Place::Corner({0, 0.5f}, {70, -20}, glm::vec2(150)),
                                          kit::Icon::ArrowLeft, kit::Tone::Primary);
  kit::ButtonParts next = kit::IconButton(page, "nextBtn", Place::Corner({1, 0.5f}, {-70, -20}, glm::vec2(150)),
                                          kit::Icon::ArrowRight, kit::Tone::Primary);
  kit::ButtonParts back = kit::IconButton(page, "BackBtn", Place::Corner({0, 1}, {40, -40}, glm::vec2(120)),
                                          kit::Icon::ArrowLeft, kit::Tone::Secondary);
  const glm::vec2 bottom(0.5f, 0.0f);
  kit::ButtonParts buy = kit::TextButton(page, "buyBtn", Place{bottom, {0, 60}, {520, 150}, {0.5f, 0.0f}},
                                         Caption::Term("Buy"), kit::Tone::Primary, kit::Icon::Cash);
  // Shares its rectangle with the buy button, so SetUI must never leave both shown.
  kit::ButtonParts play = kit::TextButton(page, "playBtn", Place{bottom, {0, 60}, {520, 150}, {0.5f, 0.0f}},
                                          Caption::Term("Play"), kit::Tone::Success, kit::Icon::Play);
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
  // Hidden until Buy finds too little cash; Carselection::enough hides it again.
  message.SetActive(false);
  garage.notEnough = &message;

  // The objective of the first two levels, before the drive.
  kit::PageParts objective = kit::Page(canvas, "ObjectivePage", {1100, 620}, Caption::Term("Objective"));
  Object& content = *objective.panel.content;
  // Empty until Play writes the objective of the chosen level, just after showing the page.
  garage.ObjectiveText =
      &kit::Label(content, "ObjectiveText", Place::Center({0, 80}, {960, 220}), "", kit::type::kHeading);
  kit::ButtonParts go = kit::TextButton(content, "Continue", Place{bottom, {0, 20}, {440, 130}, {0.5f, 0.0f}},
                                        Caption::Term("Continue"), kit::Tone::Success, kit::Icon::ArrowRight);
  go.button->onClick.Add(&garage, [&garage] { garage.objectiveContinue(); });
  objective.scope->firstSelected = go.object;
  // Copied out because objective is a local that ends with this function; the handler below keeps
  // the pointer by value.
  Object* objectiveRoot = objective.root;
  // Escape leaves the objective for the garage; the level is not started.
  objective.scope->onCancel.Add(&garage, [objectiveRoot] { objectiveRoot->SetActive(false); });
  objectiveRoot->SetActive(false);
  garage.ObjectivePage = objectiveRoot;

  // Shown by Play, objectiveContinue and Back before they start leaving the scene.
  garage.loadingPage = &menus::LoadingCover(canvas, "loadingPage");
}

}  // namespace

void BuildCarSelectionScene(engine::Scene& scene) {
  engine::Result<Garage> loaded = LoadGarage();
  // A failed load leaves an empty garage: the room and its interface are still built, without
  // cars, and the error is logged.
  Garage garage = loaded ? std::move(*loaded) : Garage{};
  if (!loaded) engine::log::Error("garage: ", loaded.Error());
  const std::vector<Object*> cars = BuildShowroom(scene, garage);
  Object& canvas = menus::MenuCanvas(scene, "Canvas");
  // The component sits on its own object, shown from the start, after the UI it refers to.
  Object& holder = scene.CreateObject("Carselection");
  // Switched off before the component is added, so that OnEnable, which reads the index and
  // updates the widgets, does not run until the references and lists below are filled in.
  holder.SetActive(false);
  Carselection& selection = holder.AddComponent<Carselection>();
  // Cars, prices and names are parallel lists, all indexed by carIndex, so each must be filled in
  // the garage's order.
  for (Object* car : cars) selection.carsList.push_back(car);
  selection.carPrices = garage.prices;
  for (const engine::CarModel& model : garage.cars) selection.carNames.push_back(model.name);
  BuildGarageUi(canvas, selection);
  // Found by the name BuildGarageUi gives the page; if the two names differ, the figures panel is
  // silently left out.
  if (Object* page = canvas.FindChild("Garage")) BuildFigures(*page, selection, garage);
  // With no cars there is nothing to index. Later changes of car go through ShowOnly.
  if (!cars.empty()) cars[static_cast<std::size_t>(selection.carIndex)]->SetActive(true);
  holder.SetActive(true);
}

}  // namespace game
