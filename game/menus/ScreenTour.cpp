#include "game/menus/ScreenTour.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Services.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/ui/UiInput.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/Carselection.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuOverlays.h"
#include "game/menus/MenuScript.h"
#include "game/menus/Settings.h"
#include "game/menus/UI.h"
#include "game/overlays/GlobalUIController.h"
#include "game/pages/RewardPage.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"

namespace game {
namespace {

// The screens of the first open level, reached through the garage's play button.
constexpr std::array<std::string_view, 10> kLevelScreens{"call",   "dialer", "drive",    "pause",       "info",
                                                         "reward", "failed", "complete", "out-of-fuel", "out-of-time"};

// Each step waits past the input gate's block, so every handler acts as a fresh tap would.
constexpr float kStep = 0.4f;

class ScreenTour : public engine::Component {
 public:
  explicit ScreenTour(std::string screen) : screen_(std::move(screen)) {}
  ScreenTour(const ScreenTour&) = default;

 protected:
  void Start() override { StartSequence(Run()); }

 private:
  static MenuScript* Menu() {
    engine::Object* page = UI::Instance()->Menu.Get();
    return page != nullptr ? page->GetComponent<MenuScript>() : nullptr;
  }

  // Shows the keyboard focus on the screen's default and the key hints, as after a key press.
  static void ShowFocus() {
    engine::InputSystem::Of(engine::World::Current()).Ui().Focus().NoteDevice(engine::InputDevice::Keyboard);
  }

  engine::Sequence Run() {
    co_await Visit();
    co_await engine::WaitSeconds{0.1f};
    ShowFocus();
    engine::log::Info("screen tour: ", screen_, " reached at ", GetWorld().Time(), " s");
    // A full-screen ad that comes up on the screen is closed as a player would close it.
    for (;;) co_await CloseFullScreenAd();
  }

  // Waits for the full-screen ad on screen, if any, to offer its close button, and taps it.
  static engine::Sequence CloseFullScreenAd() {
    engine::HouseAdNetwork& ads = engine::Services::Ads();
    co_await engine::WaitUntil{[&ads] { return ads.Showing() == nullptr || ads.Showing()->CanClose(); }};
    if (ads.Showing() != nullptr) ads.CloseShowing();
    co_await engine::WaitSeconds{0.1f};
  }
  // The next step once that much time has passed and no full-screen ad is in the way.
  static engine::Sequence NextStep(float seconds = kStep) {
    co_await engine::WaitSeconds{seconds};
    while (engine::Services::Ads().Showing() != nullptr) co_await CloseFullScreenAd();
  }
  static bool InScene(const char* scene) { return engine::World::Current().ActiveSceneName() == scene; }

  bool InLevel() const { return std::find(kLevelScreens.begin(), kLevelScreens.end(), screen_) != kLevelScreens.end(); }

  engine::Sequence Visit() {
    // From the start screen, as a player taps it: through the launch ad to the menu.
    co_await engine::WaitUntil{[] { return engine::IsShown(Velmora::GlobalUIController::Instance()->startScreen); }};
    co_await NextStep();
    Velmora::GlobalUIController::Instance()->OnClickTapToStart();
    while (!InScene(Velmora::Constants::HOME)) co_await CloseFullScreenAd();
    co_await NextStep();
    MenuScript* menu = Menu();
    if (menu == nullptr || screen_ == "menu") co_return;
    if (screen_ == "settings" || screen_ == "controls") {
      menu->Settings();
      if (screen_ == "controls") {
        co_await engine::WaitSeconds{kStep};
        if (Settings* settings = UI::Instance()->Settings->GetComponent<Settings>()) settings->OnClickControls();
      }
    } else if (screen_ == "exit") {
      menu->Exit();
    } else if (screen_ == "rate") {
      menu->RateusBtn();
    } else if (screen_ == "replays") {
      menu->OpenReplays();
    } else {
      menu->PlayBtn();
      co_await NextStep(1.2f);  // level selection frees itself after a second
      if (screen_ == "levels") co_return;
      Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
      const int open = std::clamp(data.GetUnlockedLevels(), 1, data.totalLevels);
      data.SelectedLevel = screen_ == "objective" ? 0 : open - 1;
      LevelSelection::Instance()->OnClickLevel();
      while (!InScene(Velmora::Constants::CarSelection)) co_await CloseFullScreenAd();
      co_await NextStep();
      if (screen_ == "buy") Carselection::Instance()->rightButton();
      if (screen_ == "objective" || InLevel()) Carselection::Instance()->Play();
      if (InLevel()) co_await Drive();
    }
  }

  // In the level: the phone call, then the screen asked for, as the ride would bring it.
  engine::Sequence Drive() {
    co_await NextStep();
    if (Carselection* garage = Carselection::Instance(); garage != nullptr && engine::IsShown(garage->ObjectivePage)) {
      garage->objectiveContinue();
    }
    while (!InScene(Velmora::Constants::GAME_SCENE)) co_await CloseFullScreenAd();
    co_await engine::WaitUntil{[] { return GameUI::instance && engine::IsShown(GameUI::instance->DailerButton); }};
    co_await NextStep();
    if (screen_ == "call") co_return;
    GameUI& ui = *GameUI::instance;
    GameManager& game = *GameManager::_instance;
    game.CallerBtn();
    if (screen_ == "dialer") co_return;
    co_await engine::WaitUntil{[&ui] { return !engine::IsShown(ui.DailerPanel); }};
    co_await NextStep();
    if (screen_ == "pause") ui.pauseBtn();
    if (screen_ == "info") engine::SetShown(ui.PassengerInfoPage, true);
    if (screen_ == "reward" || screen_ == "complete") engine::SetShown(ui.RewardPage, true);
    if (screen_ == "failed") game.Setstatus(GameManager::GameStatus::FAILED);
    if (screen_ == "out-of-fuel") game.AddFuel(0);
    if (screen_ == "out-of-time") Timer::instance->runningTimer = 0.0f;
    if (screen_ != "complete") co_return;
    co_await NextStep();
    ui.RewardPage->GetComponent<RewardPage>()->OnClickCollect();
  }

  std::string screen_;
};

}  // namespace

const std::vector<std::string>& TourScreens() {
  static const std::vector<std::string> screens = [] {
    std::vector<std::string> all{"menu", "levels",  "settings", "controls", "exit",
                                 "rate", "replays", "garage",   "buy",      "objective"};
    all.insert(all.end(), kLevelScreens.begin(), kLevelScreens.end());
    return all;
  }();
  return screens;
}

void StartScreenTour(engine::World& world, const std::string& screen) {
  const auto& screens = TourScreens();
  if (std::find(screens.begin(), screens.end(), screen) == screens.end()) return;
  engine::Object& holder = world.CreateObject("ScreenTour");
  world.KeepAlive(holder);
  holder.AddComponent<ScreenTour>(screen);
}

}  // namespace game
