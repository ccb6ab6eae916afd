// The HUD of the driving session over the 1920x1080 reference canvas.
//
//   top left    pause, level number, delivered / total passengers
//   top centre  the countdown and the cash
//   top right   the minimap (with the first level's pointing hand below it)
//   bottom      the driving controls at the corners (placed by the steering mode), between them
//               the dashboard (speed, fuel) and the view, steering-mode, horn and engine buttons
//   centre      the phone button; over everything the dialer, the info page and the pages
//
// Canvases: the HUD canvas (always on), the main canvas (driving controls and driving buttons,
// off while passengers board or alight), the in-game canvas (engine button and dashboard, on
// while the taxi is released), the pages canvas above them and the fade overlay on top.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/MinimapView.h"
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

namespace game::scene {

// --- building blocks -----------------------------------------------------------------------

engine::Object& UiObject(engine::Scene& scene, engine::Object& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
  engine::Object& object = scene.CreateObject(name);
  object.SetParent(&parent);
  object.AddComponent<engine::RectTransform>().Place(anchor, position, size);
  return object;
}

engine::Image& Panel(engine::Object& object, glm::vec4 color, float radius) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = radius;
  return image;
}

engine::Text& Label(engine::Scene& scene, engine::Object& parent, const std::string& name, const std::string& text,
                    float size, glm::vec4 color, glm::vec2 position, glm::vec2 box, bool bold) {
  engine::Object& object = scene.CreateObject(name);
  object.SetParent(&parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  if (box == glm::vec2(0.0f)) {
    rect.Stretch();
    rect.anchoredPosition = position;
  } else {
    rect.Place({0.5f, 0.5f}, position, box);
  }
  engine::Text& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.bold = bold;
  return label;
}

engine::Button& TextButton(engine::Scene& scene, engine::Object& parent, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           glm::vec4 color, glm::vec4 textColor, float fontSize) {
  engine::Object& object = UiObject(scene, parent, name, anchor, position, size);
  Panel(object, color, std::min(style::kRadius * 1.2f, size.y * 0.5f));
  Label(scene, object, name + " Label", caption, fontSize, textColor, {}, {}, true);
  return object.AddComponent<engine::Button>();
}

engine::Object& PageWithCard(engine::Scene& scene, engine::Object& canvas, const std::string& name, glm::vec2 cardSize,
                             engine::Object** card) {
  engine::Object& page = scene.CreateObject(name);
  page.SetParent(&canvas);
  page.AddComponent<engine::RectTransform>().Stretch();
  Panel(page, style::kDim, 0.0f);
  engine::Object& content = UiObject(scene, page, name + " Card", {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
  Panel(content, style::kCard, 32.0f);
  *card = &content;
  return page;
}

namespace {

engine::Object& CanvasObject(engine::Scene& scene, engine::Object* parent, const std::string& name, int order) {
  engine::Object& object = scene.CreateObject(name);
  if (parent != nullptr) object.SetParent(parent);
  object.AddComponent<engine::RectTransform>().Stretch();
  object.AddComponent<engine::Canvas>().sortingOrder = order;
  return object;
}

// A dark pill with a small caption over a big value; returns the value's text.
engine::Text& Readout(engine::Scene& scene, engine::Object& parent, const std::string& name, const std::string& caption,
                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& value) {
  engine::Object& pill = UiObject(scene, parent, name, anchor, position, size);
  Panel(pill, style::kPanel).raycastTarget = false;
  Label(scene, pill, name + " Caption", caption, style::kCaption, style::kMuted, {0.0f, size.y * 0.5f - 20.0f},
        {size.x, 30.0f});
  return Label(scene, pill, name + " Value", value, style::kValue, style::kText, {0.0f, -12.0f}, {size.x, 64.0f}, true);
}

template <class Handler>
void OnClick(engine::Button& button, Handler handler) {
  button.onClick.Add(&button, std::move(handler));
}

GameManager* Game() { return GameManager::_instance.Get(); }

}  // namespace

// --- the HUD -------------------------------------------------------------------------------

GameHud BuildGameHud(engine::Scene& scene) {
  using namespace style;
  GameHud hud;
  scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

  engine::Object& root = CanvasObject(scene, nullptr, "HUD", 0);
  GameUI& ui = root.AddComponent<GameUI>();
  hud.ui = &ui;
  HudShortcuts& keys = root.AddComponent<HudShortcuts>();

  // Top left: pause, level, passengers.
  engine::Button& pause = TextButton(scene, root, "PauseButton", "II", {0.0f, 1.0f}, {80.0f, -80.0f}, {112.0f, 112.0f},
                                     kPanel, kText, 48.0f);
  pause.GetObject().GetComponent<engine::Image>()->cornerRadius = 56.0f;
  OnClick(pause, [] {
    if (GameUI* shown = GameUI::instance.Get()) shown->pauseBtn();
  });
  keys.pauseButton = &pause.GetObject();
  ui.levelNoTxt = &Readout(scene, root, "Level", "LEVEL", {0.0f, 1.0f}, {262.0f, -80.0f}, {210.0f, 112.0f}, "01");
  ui.levelNoTxt->color = kAccent;
  engine::Text& rides = Readout(scene, root, "Passengers", "PASSENGERS", {0.0f, 1.0f}, {497.0f, -80.0f},
                                {230.0f, 112.0f}, "/");
  engine::Object& ridesPill = *rides.GetObject().Parent();
  ui.completedDrops = &Label(scene, ridesPill, "Delivered", "0", kValue, kText, {-52.0f, -12.0f}, {80.0f, 64.0f}, true);
  ui.TotalPassengerscount = &Label(scene, ridesPill, "Total", "0", kValue, kMuted, {52.0f, -12.0f}, {80.0f, 64.0f}, true);

  // Top centre: countdown and cash.
  engine::Text& clock = Readout(scene, root, "Countdown", "TIME", {0.5f, 1.0f}, {-150.0f, -80.0f}, {250.0f, 112.0f}, "");
  clock.GetObject().AddComponent<Timer>().timerText = &clock;
  engine::Text& cash = Readout(scene, root, "Cash", "CASH", {0.5f, 1.0f}, {150.0f, -80.0f}, {300.0f, 112.0f}, "0");
  cash.color = kAccent;
  hud.totalCash = &cash;

  // Top right: the minimap in a frame, shown once the taxi is released.
  engine::Object& frame = UiObject(scene, root, "Minimap", {1.0f, 1.0f}, {-205.0f, -205.0f}, {370.0f, 370.0f});
  Panel(frame, kPanel, 36.0f).raycastTarget = false;
  engine::Object& map = UiObject(scene, frame, "MinimapView", {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 340.0f});
  engine::Image& mapImage = Panel(map, glm::vec4(1.0f), 26.0f);
  mapImage.sprite = engine::MinimapView::kDefaultSprite;
  mapImage.raycastTarget = false;
  frame.SetActive(false);
  hud.minimap = &frame;
  hud.minimapView = &map;

  // The driving canvas: pedals, arrows and wheel, and the driving buttons between them.
  engine::Object& main = CanvasObject(scene, &root, "MainCanvas", 1);
  hud.mainCanvas = main.GetComponent<engine::Canvas>();
  engine::DrivingControls& controls = engine::DrivingControls::Build(main, game::TaxiDrivingControlsLayout());
  SteeringModes& modes = controls.GetObject().AddComponent<SteeringModes>();
  const glm::vec2 bottom(0.5f, 0.0f);
  const glm::vec2 buttonSize(160.0f, 104.0f);
  engine::Button& view = TextButton(scene, main, "ViewButton", "VIEW", bottom, {-285.0f, 72.0f}, buttonSize, kPanel,
                                    kText, 32.0f);
  OnClick(view, [] {
    if (!Velmora::InputManager::Instance()->canInput()) return;
    if (auto* camera = engine::World::Current().FindObjectOfType<engine::ChaseCamera>()) camera->ChangeView();
  });
  keys.viewButton = &view.GetObject();
  engine::Button& steer = TextButton(scene, main, "SteeringButton", "STEER", bottom, {-95.0f, 72.0f}, buttonSize,
                                     kPanel, kText, 32.0f);
  SteeringModes* modesPtr = &modes;
  OnClick(steer, [modesPtr] { modesPtr->ChangeControlBTN(); });
  keys.steeringButton = &steer.GetObject();
  engine::Button& horn = TextButton(scene, main, "HornButton", "HORN", bottom, {95.0f, 72.0f}, buttonSize, kPanel,
                                    kText, 32.0f);
  OnClick(horn, [] {
    if (GameManager* game = Game()) game->Horns();
  });
  keys.hornButton = &horn.GetObject();
  hud.mainCanvas->SetEnabled(false);

  // The in-game canvas: the engine's start/stop button and the dashboard.
  engine::Object& inGame = CanvasObject(scene, &root, "InGameCanvas", 1);
  hud.inGameCanvas = inGame.GetComponent<engine::Canvas>();
  engine::Button& engineButton = TextButton(scene, inGame, "StartStopButton", "ENGINE", bottom, {285.0f, 72.0f},
                                            buttonSize, GameManager::kEngineOffColor, kDark, 30.0f);
  OnClick(engineButton, [] {
    if (GameManager* game = Game()) game->enginecontro();
  });
  ui.startNstopBtn = &engineButton.GetObject();
  keys.engineButton = &engineButton.GetObject();
  engine::Object& dash = UiObject(scene, inGame, "Dashboard", bottom, {0.0f, 200.0f}, {760.0f, 104.0f});
  Panel(dash, kPanel).raycastTarget = false;
  Dashboard& dashboard = dash.AddComponent<Dashboard>();
  dashboard.speedText = &Label(scene, dash, "Speed", "0", 60.0f, kText, {-250.0f, 2.0f}, {150.0f, 80.0f}, true);
  Label(scene, dash, "SpeedUnit", "km/h", kCaption, kMuted, {-135.0f, -8.0f}, {90.0f, 40.0f});
  Label(scene, dash, "FuelCaption", "FUEL", kCaption, kMuted, {-10.0f, 0.0f}, {90.0f, 40.0f});
  engine::Object& track = UiObject(scene, dash, "FuelTrack", {0.5f, 0.5f}, {150.0f, 0.0f}, {240.0f, 26.0f});
  Panel(track, glm::vec4(1.0f, 1.0f, 1.0f, 0.14f), 13.0f).raycastTarget = false;
  engine::Object& bar = UiObject(scene, track, "FuelBar", {0.0f, 0.5f}, {0.0f, 0.0f}, {240.0f, 26.0f});
  bar.GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.5f};
  Panel(bar, dashboard.fuelColor, 13.0f).raycastTarget = false;
  dashboard.fuelBar = &bar;
  dashboard.fuelBarWidth = 240.0f;
  dashboard.fuelText = &Label(scene, dash, "FuelLeft", "0", 36.0f, kText, {328.0f, 0.0f}, {100.0f, 60.0f}, true);
  hud.inGameCanvas->SetEnabled(false);

  // The pages canvas: phone button, dialer, info page, pointing hands and the pages.
  engine::Object& pages = CanvasObject(scene, nullptr, "PagesCanvas", 10);

  engine::Button& phone = TextButton(scene, pages, "DailerButton", "", {0.5f, 0.5f}, {0.0f, -150.0f}, {230.0f, 230.0f},
                                     kGo, kText, 40.0f);
  phone.GetObject().GetComponent<engine::Image>()->cornerRadius = 115.0f;
  Label(scene, phone.GetObject(), "PhoneIcon", "\u260E", 120.0f, kText, {0.0f, 18.0f}, {200.0f, 140.0f});
  Label(scene, phone.GetObject(), "PhoneCaption", "ANSWER", 30.0f, kText, {0.0f, -66.0f}, {200.0f, 40.0f}, true);
  OnClick(phone, [] {
    if (GameManager* game = Game()) game->CallerBtn();
  });
  phone.GetObject().SetActive(false);
  ui.DailerButton = &phone.GetObject();
  keys.callButton = &phone.GetObject();

  engine::Object* dialCard = nullptr;
  engine::Object& dialer = PageWithCard(scene, pages, "DailerPanel", {640.0f, 400.0f}, &dialCard);
  dialer.GetComponent<engine::Image>()->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.3f);
  Label(scene, *dialCard, "CallTitle", "INCOMING CALL", 34.0f, kMuted, {0.0f, 140.0f}, {600.0f, 50.0f}, true);
  engine::Object& ringing = UiObject(scene, *dialCard, "Ringing", {0.5f, 0.5f}, {0.0f, 10.0f}, {170.0f, 170.0f});
  Panel(ringing, kGo, 85.0f);
  Label(scene, ringing, "RingIcon", "\u260E", 100.0f, kText, {0.0f, 0.0f}, {170.0f, 170.0f});
  Label(scene, *dialCard, "Caller", "A passenger needs a taxi", 34.0f, kText, {0.0f, -140.0f}, {600.0f, 50.0f});
  dialer.AddComponent<DailerPanel>();
  dialer.AddComponent<CallerRing>();
  dialer.SetActive(false);
  ui.DailerPanel = &dialer;

  engine::Object* infoCard = nullptr;
  engine::Object& info = PageWithCard(scene, pages, "PassengerInfoPage", {880.0f, 460.0f}, &infoCard);
  PassengerInfoPage& infoPage = infoCard->AddComponent<PassengerInfoPage>();
  infoPage.titlePick = &Label(scene, *infoCard, "TitlePick", "PASSENGER ON BOARD", 46.0f, kAccent, {0.0f, 150.0f},
                              {820.0f, 70.0f}, true);
  infoPage.titleDrop = &Label(scene, *infoCard, "TitleDrop", "PASSENGER DELIVERED", 46.0f, kGo, {0.0f, 150.0f},
                              {820.0f, 70.0f}, true);
  infoPage.Instructions = &Label(scene, *infoCard, "Instructions", "", 40.0f, kText, {0.0f, 30.0f}, {800.0f, 120.0f});
  engine::Button& close = TextButton(scene, *infoCard, "CloseButton", "OK", {0.5f, 0.5f}, {0.0f, -140.0f},
                                     {300.0f, 100.0f}, kAccent, kDark, 40.0f);
  PassengerInfoPage* infoPtr = &infoPage;
  OnClick(close, [infoPtr] { infoPtr->CloseBtn(); });
  info.SetActive(false);
  ui.PassengerInfoPage = &info;

  // First level: a hand at the engine button, then one at the minimap (it goes by itself).
  engine::Object& hand = UiObject(scene, pages, "PointingHand", bottom, {285.0f, 200.0f}, {140.0f, 140.0f});
  Label(scene, hand, "HandIcon", "\u261F", 120.0f, kAccent, {0.0f, 0.0f}, {140.0f, 140.0f});
  hand.SetActive(false);
  ui.PointingHand = &hand;
  engine::Object& mapHand = UiObject(scene, pages, "MapPointingHand", {1.0f, 1.0f}, {-205.0f, -460.0f}, {140.0f, 140.0f});
  Label(scene, mapHand, "HandIcon", "\u261D", 120.0f, kAccent, {0.0f, 0.0f}, {140.0f, 140.0f});
  mapHand.AddComponent<selfDead>();
  mapHand.SetActive(false);
  ui.MapPointingHand = &mapHand;

  BuildPages(scene, pages, ui);

  // The fade overlay: a black sheet whose opacity the fade drives; it never catches taps.
  engine::Object& fadeCanvas = CanvasObject(scene, nullptr, "FadeCanvas", 30);
  engine::Object& fade = scene.CreateObject("FadeOverlay");
  fade.SetParent(&fadeCanvas);
  fade.AddComponent<engine::RectTransform>().Stretch();
  auto& group = fade.AddComponent<engine::CanvasGroup>();
  group.alpha = 0.0f;
  group.interactable = false;
  group.blocksRaycasts = false;
  Panel(fade, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f).raycastTarget = false;
  fade.AddComponent<Fading>();
  return hud;
}

}  // namespace game::scene
