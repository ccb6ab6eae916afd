/*
 * Builds the logo screen under one canvas, with the event system beside it, and adds the
 * controller that times what follows.
 */
#include "game/startup/StartupScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/overlays/TitleArt.h"
#include "game/startup/InitController.h"
#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace game {

void BuildStartupScreen(engine::Scene& scene) {
  engine::Object& events = scene.CreateObject("EventSystem");
  kit::StyleFocus(events.AddComponent<engine::EventSystem>());

  engine::Object& canvas = scene.CreateObject("Canvas");
  kit::ScreenCanvas(canvas);
  // The background, title and maker line are all made under this one element, which fills the
  // canvas.
  engine::Object& logo = kit::Element(canvas, "Logo", kit::Place::Fill());
  kit::ScreenBackground(logo, "Background", kit::Hex(0x101A3C), kit::sprite::kShade);
  Velmora::TitleArt(logo, {0.0f, 40.0f}, 1.0f);
  kit::Label(logo, "Maker", kit::Place{{0.5f, 0.0f}, {0.0f, 60.0f}, {900.0f, 50.0f}, {0.5f, 0.0f}}, "VELMORA GAMES",
             kit::type::kCaption, kit::palette::kTextMuted, engine::TextAlign::Center, true);

  // Nothing is passed in: the controller starts its own timers when it is enabled.
  scene.CreateObject("InitController").AddComponent<InitController>();
}

}  // namespace game
