/*
 * Builds the canvas and the loading cover the menu scenes start from. The canvas carries a
 * FollowLanguage, which listens to the localization service while enabled and has the kit
 * retranslate the whole world at each change.
 */
#include "game/menus/MenuParts.h"

#include "engine/core/World.h"
#include "engine/services/localization/Localization.h"
#include "game/ui/KitSprites.h"

namespace game::menus {

using kit::Place;

engine::Object& MenuCanvas(engine::Scene& scene, const std::string& name, int order) {
  engine::Object& eventObject = scene.CreateObject("EventSystem");
  kit::StyleFocus(eventObject.AddComponent<engine::EventSystem>());

  engine::Object& object = scene.CreateObject(name);
  kit::ScreenCanvas(object, order);
  object.AddComponent<FollowLanguage>();
  return object;
}

engine::Object& LoadingCover(engine::Object& parent, const std::string& name) {
  engine::Object& cover = kit::Element(parent, name, Place::Fill());
  cover.AddComponent<engine::FocusScope>();
  kit::AddImage(cover, kit::Hex(0x0A1026, 0.92f));
  kit::Label(cover, "Caption", Place::Center({0, 40}, {900, 80}), kit::Caption::Term("Loading"), kit::type::kHeading,
             kit::palette::kText, engine::TextAlign::Center, true);
  kit::LoadingIndicator(cover, "Dots", Place::Center({0, -50}, {180, 44}));
  cover.SetActive(false);
  return cover;
}

void FollowLanguage::OnEnable() {
  // The handler captures the world, not the component; `this` is only the key OnDisable removes it
  // by. Without that removal, the handler would stay registered with a pointer to a world that may
  // be gone.
  engine::World* world = &GetWorld();
  engine::Localization::Main().onLanguageChanged.Add(this, [world](const std::string&) { kit::Retranslate(*world); });
}

void FollowLanguage::OnDisable() { engine::Localization::Main().onLanguageChanged.Remove(this); }

}  // namespace game::menus
