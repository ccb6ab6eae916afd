/*
 * Answers the exit page's two buttons, one quitting the application and the other swapping back to
 * the menu.
 */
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
  engine::SetShown(Menu, true);
  GetObject().SetActive(false);
}

}  // namespace Velmora
