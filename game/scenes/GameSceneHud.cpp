// The HUD of the driving session over the 1920x1080 reference canvas, in the game's widget kit.
//
//   top left     pause, level number, delivered / total passengers
//   top centre   the countdown and the cash
//   top right    the minimap, below it the fuel gauge and the speed
//   bottom       the driving controls at the corners (placed by the steering mode); between
//                them the view, steering-mode, horn and engine buttons
//   left middle  the phone button; over everything the dialer, the info page and the pages
//
// Canvases: the HUD canvas (always on), the main canvas (driving controls and driving buttons,
// off while passengers board or alight), the in-game canvas (engine button and dashboard, on
// while the taxi is released), the pages canvas above them and the fade overlay on top.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/MinimapView.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/city/Taxi.h"
#include "game/core/InputManager.h"
#include "game/scenes/GameSceneParts.h"
#include "game/session/CallerRing.h"
#include "game/session/DailerPanel.h"
#include "game/session/Dashboard.h"
#include "game/session/Fading.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/HudShortcuts.h"
#include "game/session/PassengerInfoPage.h"
#include "game/session/SteeringModes.h"
#include "game/session/Timer.h"
#include "game/session/selfDead.h"
#include "game/ui/Kit.h"
#include "game/ui/KeyHints.h"
#include "game/ui/KitSprites.h"

namespace game::scene {
namespace {

using kit::Place;

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
// The driving buttons' row between the corner controls, and its buttons' diameter.
constexpr float kRowY = 150.0f;
constexpr float kRowButton = 120.0f;

engine::Object& CanvasObject(engine::Scene& scene, const std::string& name, int order,
                             engine::Object* parent = nullptr) {
  engine::Object& object = scene.CreateObject(name);
  if (parent != nullptr) object.SetParent(parent);
  kit::ScreenCanvas(object, order);
  return object;
}

template <class Handler>
void OnClick(const kit::ButtonParts& parts, Handler handler) {
  parts.button->onClick.Add(parts.button, std::move(handler));
}

GameManager* Game() { return GameManager::_instance.Get(); }

// The engine's pedals and arrows in the kit's pictures: each control keeps its object, button
// and place; its own image only catches taps, and its first child is the picture.
void DressDrivingControls(engine::DrivingControls& controls) {
  auto picture = [](engine::Object* control, kit::Icon icon, bool disc) {
    if (control == nullptr) return;
    engine::Image* own = control->GetComponent<engine::Image>();
    own->color = glm::vec4(0.0f);
    // With no caption the picture is the control's first child, as the steering modes expect.
    engine::Object& art = kit::Element(*control, "Picture", Place::Fill());
    if (disc) {
      kit::AddImage(art, kit::palette::kSecondaryDeep, 999.0f).raycastTarget = false;
      engine::Object& face = kit::Element(art, "Face", Place::Inset(0.0f, 0.0f, 8.0f, 0.0f));
      kit::AddImage(face, kit::palette::kSecondary, 999.0f, kit::sprite::kGloss).raycastTarget = false;
      kit::AddIcon(kit::Element(face, "Glyph", Place::Fill(44.0f)), icon).raycastTarget = false;
    } else {
      kit::AddIcon(art, icon).raycastTarget = false;
    }
  };
  picture(controls.gasPedal.Get(), kit::Icon::GasPedal, false);
  picture(controls.brakePedal.Get(), kit::Icon::BrakePedal, false);
  picture(controls.leftButton.Get(), kit::Icon::SteerLeft, true);
  picture(controls.rightButton.Get(), kit::Icon::SteerRight, true);
  // Their keys, at the corner towards the middle of the screen.
  kit::AddKeyCap(*controls.gasPedal, "Gas", {0.0f, 1.0f});
  kit::AddKeyCap(*controls.brakePedal, "Brake", {1.0f, 1.0f});
  kit::AddKeyCap(*controls.leftButton, "Steer", {1.0f, 1.0f}, -1.0f);
  kit::AddKeyCap(*controls.rightButton, "Steer", {0.0f, 1.0f}, 1.0f);
}

// The layout without the engine's own captions: the kit's pictures say what each control is.
engine::DrivingControlsLayout PictureLayout() {
  engine::DrivingControlsLayout layout = game::TaxiDrivingControlsLayout();
  for (engine::ControlPlacement* place :
       {&layout.gasPedal, &layout.brakePedal, &layout.leftArrow, &layout.rightArrow, &layout.steeringWheel}) {
    place->label.clear();
  }
  return layout;
}

// The passengers chip: the delivered count, a slash and the level's total, side by side.
void PassengerCount(engine::Object& parent, GameUI& ui) {
  const kit::ChipParts chip =
      kit::HudChip(parent, "Passengers", Place::Corner(kTopLeft, {396.0f, -30.0f}, {270.0f, 92.0f}), kit::Icon::Person,
                   "", kit::Caption::Term("Passengers"), kit::Tone::Secondary);
  kit::Fit(*chip.caption);  // long in some languages
  chip.value->GetObject().SetActive(false);
  const float size = 35.0f;
  auto number = [&](const char* name, float x, float width, const std::string& text, glm::vec4 color) {
    return &kit::Label(*chip.object, name, Place::Corner({0.0f, 0.0f}, {x, 6.0f}, {width, 44.0f}), text, size, color,
                       engine::TextAlign::Left, true);
  };
  ui.completedDrops = number("completedDrops", 96.0f, 40.0f, "0", kit::palette::kText);
  number("Slash", 132.0f, 24.0f, "/", kit::palette::kTextMuted);
  ui.TotalPassengerscount = number("TotalPassengerscount", 156.0f, 70.0f, "0", kit::palette::kTextMuted);
}

// A button of the row between the pedals and the arrows.
kit::ButtonParts HudRowButton(engine::Object& canvas, const char* name, float x, kit::Icon icon, kit::Tone tone) {
  return kit::IconButton(canvas, name, Place{kBottom, {x, kRowY}, glm::vec2(kRowButton), {0.5f, 0.5f}}, icon, tone);
}

// Top left: pause, level, passengers.
void HudTopLeft(engine::Object& root, GameUI& ui, HudShortcuts& keys) {
  const kit::ButtonParts pause =
      kit::IconButton(root, "PauseButton", Place::Corner(kTopLeft, {28.0f, -24.0f}, glm::vec2(104.0f)),
                      kit::Icon::Pause, kit::Tone::Secondary);
  OnClick(pause, [] {
    if (GameUI* shown = GameUI::instance.Get()) shown->pauseBtn();
  });
  keys.pauseButton = pause.object;
  kit::AddKeyCap(*pause.object, "Pause", {1.0f, 0.0f});
  const kit::ChipParts level = kit::HudChip(root, "Level", Place::Corner(kTopLeft, {150.0f, -30.0f}, {230.0f, 92.0f}),
                                            kit::Icon::Flag, "01", kit::Caption::Term("Level"));
  kit::Fit(*level.caption);  // long in some languages
  ui.levelNoTxt = level.value;
  PassengerCount(root, ui);
}

// Top centre: the countdown and the cash. Returns the cash figure.
engine::Text* HudTopCentre(engine::Object& root) {
  const kit::ChipParts clock =
      kit::HudChip(root, "Countdown", Place{kTop, {-150.0f, -30.0f}, {260.0f, 92.0f}, {0.5f, 1.0f}},
                   kit::Icon::Stopwatch, "", kit::Caption::Term("Time"), kit::Tone::Success);
  clock.object->AddComponent<Timer>().timerText = clock.value;
  return kit::HudChip(root, "Cash", Place{kTop, {150.0f, -30.0f}, {290.0f, 92.0f}, {0.5f, 1.0f}}, kit::Icon::Coin, "0")
      .value;
}

// Top right: the minimap in a glass frame, shown once the taxi is released.
void HudMinimap(engine::Object& root, GameHud& hud) {
  engine::Object& frame = kit::Element(root, "Minimap", Place::Corner(kTopRight, {-28.0f, -30.0f}, glm::vec2(340.0f)));
  kit::AddImage(frame, kit::palette::kGlassEdge, 40.0f).raycastTarget = false;
  kit::AddImage(kit::Element(frame, "Glass", Place::Fill(3.0f)), kit::palette::kGlass, 37.0f).raycastTarget = false;
  engine::Object& map = kit::Element(frame, "MinimapView", Place::Fill(12.0f));
  engine::Image& mapImage = kit::AddImage(map, glm::vec4(1.0f), 28.0f, engine::MinimapView::kDefaultSprite);
  mapImage.raycastTarget = false;
  frame.SetActive(false);
  hud.minimap = &frame;
  hud.minimapView = &map;
}

// The driving canvas: pedals, arrows and wheel, and the driving buttons between them.
void HudDrivingCanvas(engine::Scene& scene, engine::Object& root, GameHud& hud, HudShortcuts& keys) {
  engine::Object& main = CanvasObject(scene, "MainCanvas", 1, &root);
  hud.mainCanvas = main.GetComponent<engine::Canvas>();
  engine::DrivingControls& controls = engine::DrivingControls::Build(main, PictureLayout());
  DressDrivingControls(controls);
  SteeringModes& modes = controls.GetObject().AddComponent<SteeringModes>();
  const kit::ButtonParts view = HudRowButton(main, "ViewButton", -255.0f, kit::Icon::Camera, kit::Tone::Secondary);
  OnClick(view, [] {
    if (!Velmora::InputManager::Instance()->canInput()) return;
    if (auto* camera = engine::World::Current().FindObjectOfType<engine::ChaseCamera>()) camera->ChangeView();
  });
  keys.viewButton = view.object;
  kit::AddKeyCap(*view.object, "ChangeView");
  const kit::ButtonParts steer =
      HudRowButton(main, "SteeringButton", -85.0f, kit::Icon::SteeringWheel, kit::Tone::Secondary);
  SteeringModes* modesPtr = &modes;
  OnClick(steer, [modesPtr] { modesPtr->ChangeControlBTN(); });
  keys.steeringButton = steer.object;
  kit::AddKeyCap(*steer.object, "ChangeSteering");
  const kit::ButtonParts horn = HudRowButton(main, "HornButton", 85.0f, kit::Icon::Horn, kit::Tone::Primary);
  OnClick(horn, [] {
    if (GameManager* game = Game()) game->Horns();
  });
  keys.hornButton = horn.object;
  kit::AddKeyCap(*horn.object, "Horn");
  hud.mainCanvas->SetEnabled(false);
}

// The in-game canvas: the engine's start/stop button and the dashboard.
void HudInGameCanvas(engine::Scene& scene, engine::Object& root, GameHud& hud, GameUI& ui, HudShortcuts& keys) {
  engine::Object& inGame = CanvasObject(scene, "InGameCanvas", 1, &root);
  hud.inGameCanvas = inGame.GetComponent<engine::Canvas>();
  const kit::ButtonParts engineButton =
      HudRowButton(inGame, "startNstopBtn", 255.0f, kit::Icon::Power, kit::Tone::Success);
  OnClick(engineButton, [] {
    if (GameManager* game = Game()) game->enginecontro();
  });
  ui.startNstopBtn = engineButton.object;
  keys.engineButton = engineButton.object;
  kit::AddKeyCap(*engineButton.object, "Engine");
  Dashboard& dashboard = inGame.AddComponent<Dashboard>();
  dashboard.fuelGauge =
      kit::Gauge(inGame, "FuelGauge", Place::Corner(kTopRight, {-28.0f, -392.0f}, {340.0f, 84.0f}), kit::Icon::Fuel)
          .bar;
  dashboard.speedText = kit::HudChip(inGame, "Speed", Place::Corner(kTopRight, {-28.0f, -490.0f}, {340.0f, 84.0f}),
                                     kit::Icon::Speedometer, "0", {}, kit::Tone::Secondary)
                            .value;
  hud.inGameCanvas->SetEnabled(false);
}

// The phone button at the left edge, with its key cap and hint.
void HudPhoneButton(engine::Object& pages, GameUI& ui, HudShortcuts& keys) {
  engine::Object& phoneHolder =
      kit::Element(pages, "DailerButton", Place::Corner({0.0f, 0.5f}, {40.0f, 20.0f}, {200.0f, 230.0f}));
  const kit::ButtonParts phone =
      kit::IconButton(phoneHolder, "Phone", Place::Corner({0.5f, 1.0f}, {0.0f, 0.0f}, glm::vec2(160.0f)),
                      kit::Icon::PhoneRinging, kit::Tone::Success);
  kit::Badge(*phone.object, "Calls", "1");
  kit::AddKeyCap(*phone.object, "Call", {0.0f, 1.0f});
  engine::Text& answer = kit::Fit(kit::Label(
      phoneHolder, "Answer", Place::Corner({0.5f, 0.0f}, {0.0f, 0.0f}, {200.0f, 56.0f}),
      kit::Caption::Term("Tap_to_answer"), kit::type::kCaption, kit::palette::kText, engine::TextAlign::Center, true));
  kit::AddKeyHintText(answer, "Call", kit::Caption::Term("Tap_to_answer"), kit::Caption::Term("Press_to_answer"));
  OnClick(phone, [] {
    if (GameManager* game = Game()) game->CallerBtn();
  });
  phoneHolder.SetActive(false);
  ui.DailerButton = &phoneHolder;
  keys.callButton = phone.object;
}

// The incoming call's dialer.
void HudDialer(engine::Object& pages, GameUI& ui) {
  kit::PageParts dialer = kit::Page(pages, "DailerPanel", {760.0f, 480.0f}, kit::Caption::Term("Incoming_call"),
                                    kit::PageOptions{.backdrop = false});
  engine::Object& ring =
      kit::Element(*dialer.panel.content, "Ringing", Place::Center({0.0f, 40.0f}, glm::vec2(170.0f)));
  kit::AddImage(ring, kit::palette::kSuccess, 85.0f, kit::sprite::kGloss).raycastTarget = false;
  kit::AddIcon(kit::Element(ring, "Glyph", Place::Fill(34.0f)), kit::Icon::PhoneRinging);
  kit::Fit(kit::Label(*dialer.panel.content, "Caller",
                      Place{{0.5f, 0.0f}, {0.0f, 40.0f}, {680.0f, 60.0f}, {0.5f, 0.0f}},
                      kit::Caption::Term("Passenger_calling"), kit::type::kBody));
  dialer.root->AddComponent<DailerPanel>();
  dialer.root->AddComponent<CallerRing>();
  dialer.root->SetActive(false);
  ui.DailerPanel = dialer.root;
}

// The passenger info page: on board or delivered, the instructions and the continue button.
void HudPassengerInfo(engine::Object& pages, GameUI& ui) {
  kit::PageParts info = kit::Page(pages, "PassengerInfoPage", {1000.0f, 560.0f}, {});
  engine::Object& infoContent = *info.panel.content;
  PassengerInfoPage& infoPage = info.panel.object->AddComponent<PassengerInfoPage>();
  auto title = [&](const char* name, const char* term, glm::vec4 color) {
    return &kit::Fit(kit::Label(infoContent, name, Place{kTop, {0.0f, -40.0f}, {900.0f, 80.0f}, {0.5f, 1.0f}},
                                kit::Caption::Term(term), kit::type::kTitle, color, engine::TextAlign::Center, true));
  };
  infoPage.titlePick = title("titlePick", "Passenger_on_board", kit::palette::kAccent);
  infoPage.titleDrop = title("titleDrop", "Passenger_delivered", kit::palette::kSuccess);
  infoPage.Instructions =
      &kit::Label(infoContent, "Instructions", Place::Center({0.0f, 20.0f}, {860.0f, 160.0f}), "", kit::type::kBody);
  const kit::ButtonParts close =
      kit::TextButton(infoContent, "CloseBtn", Place{kBottom, {0.0f, 50.0f}, {380.0f, 120.0f}, {0.5f, 0.0f}},
                      kit::Caption::Term("Continue"), kit::Tone::Success, kit::Icon::ArrowRight);
  PassengerInfoPage* infoPtr = &infoPage;
  OnClick(close, [infoPtr] { infoPtr->CloseBtn(); });
  info.scope->firstSelected = close.object;
  info.root->SetActive(false);
  ui.PassengerInfoPage = info.root;
}

// First level: a hand under the engine button, then one under the minimap (it goes by itself).
void HudPointingHands(engine::Object& pages, GameUI& ui) {
  engine::Object& hand =
      kit::Element(pages, "PointingHand", Place{kBottom, {262.0f, 6.0f}, glm::vec2(100.0f), {0.5f, 0.0f}});
  kit::AddIcon(hand, kit::Icon::PointingHand).raycastTarget = false;
  hand.SetActive(false);
  ui.PointingHand = &hand;
  engine::Object& mapHand =
      kit::Element(pages, "MapPointingHand", Place::Corner(kTopRight, {-372.0f, -356.0f}, glm::vec2(120.0f)));
  kit::AddIcon(mapHand, kit::Icon::PointingHand).raycastTarget = false;
  mapHand.AddComponent<selfDead>();
  mapHand.SetActive(false);
  ui.MapPointingHand = &mapHand;
}

// The fade overlay: a black sheet whose opacity the fade drives; it never catches taps.
void HudFade(engine::Scene& scene) {
  engine::Object& fadeCanvas = CanvasObject(scene, "FadeCanvas", 30);
  engine::Object& fade = kit::Element(fadeCanvas, "FadeOverlay", Place::Fill());
  auto& group = fade.AddComponent<engine::CanvasGroup>();
  group.alpha = 0.0f;
  group.interactable = false;
  group.blocksRaycasts = false;
  kit::AddImage(fade, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)).raycastTarget = false;
  fade.AddComponent<Fading>();
}

}  // namespace

GameHud BuildGameHud(engine::Scene& scene) {
  GameHud hud;
  engine::EventSystem& events = scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  kit::StyleFocus(events);

  engine::Object& root = CanvasObject(scene, "HUD", 0);
  // The arrow keys steer while driving: no focus moves on the HUD itself.
  root.AddComponent<engine::FocusScope>().navigation = false;
  GameUI& ui = root.AddComponent<GameUI>();
  hud.ui = &ui;
  HudShortcuts& keys = root.AddComponent<HudShortcuts>();
  HudTopLeft(root, ui, keys);
  hud.totalCash = HudTopCentre(root);
  HudMinimap(root, hud);
  HudDrivingCanvas(scene, root, hud, keys);
  HudInGameCanvas(scene, root, hud, ui, keys);

  // The pages canvas: phone button, dialer, info page, pointing hands and the pages.
  engine::Object& pages = CanvasObject(scene, "PagesCanvas", 10);
  HudPhoneButton(pages, ui, keys);
  HudDialer(pages, ui);
  HudPassengerInfo(pages, ui);
  HudPointingHands(pages, ui);
  BuildPages(scene, pages, ui);

  HudFade(scene);
  return hud;
}

}  // namespace game::scene
