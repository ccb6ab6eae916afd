#include "game/overlays/exitPage.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/device/Application.h"

namespace Velmora {

void exitPage::yes() {
  engine::log::Info("yes");
  engine::Application::Quit();
}

void exitPage::no() {
  engine::log::Info("no");
  if (engine::Object* menu = Menu.Get()) menu->SetActive(true);
  GetObject().SetActive(false);
}

}  // namespace Velmora
