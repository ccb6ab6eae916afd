#include "game/menus/ScreenTour.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/Carselection.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuOverlays.h"
#include "game/menus/MenuScript.h"
#include "game/menus/Settings.h"
#include "game/menus/UI.h"

namespace game {
namespace {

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
  }

  engine::Sequence Visit() {
    co_await engine::WaitSeconds{kStep};
    engine::World::Current().LoadScene(Velmora::Constants::HOME);
    co_await engine::WaitSeconds{kStep};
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
    } else {
      menu->PlayBtn();
      if (screen_ == "levels") {
        co_await engine::WaitSeconds{1.2f};  // the page frees itself after a second
        co_return;
      }
      co_await engine::WaitSeconds{1.2f};  // level selection frees itself after a second
      Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
      const int open = std::clamp(data.GetUnlockedLevels(), 1, data.totalLevels);
      data.SelectedLevel = screen_ == "objective" ? 0 : open - 1;
      LevelSelection::Instance()->OnClickLevel();
      co_await engine::WaitUntil{[] { return engine::World::Current().ActiveSceneName() == Velmora::Constants::CarSelection; }};
      co_await engine::WaitSeconds{kStep};
      if (screen_ == "objective") Carselection::Instance()->Play();
      if (screen_ == "buy") Carselection::Instance()->rightButton();
    }
  }

  std::string screen_;
};

}  // namespace

const std::vector<std::string>& TourScreens() {
  static const std::vector<std::string> screens{"menu",   "levels", "settings", "controls", "exit",
                                                "rate",   "garage", "buy",      "objective"};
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
