#include "game/menus/MenuParts.h"

#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/services/localization/Localization.h"
#include "game/core/TotalCash.h"
#include "game/ui/KitSprites.h"

namespace game::menus {

using kit::Place;

engine::Object& MenuCanvas(engine::Scene& scene, const std::string& name, int order) {
  engine::Object& eventObject = scene.CreateObject("EventSystem");
  kit::StyleFocus(eventObject.AddComponent<engine::EventSystem>());
  engine::World& world = eventObject.GetWorld();
  kit::RegisterKit(world);
  kit::SetTranslator([](const std::string& term) { return engine::Term(term); });

  engine::Object& object = scene.CreateObject(name);
  engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
  canvas.referenceResolution = glm::vec2(1920.0f, 1080.0f);
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = order;
  object.AddComponent<engine::RectTransform>();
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

namespace {

// The cash display: a chip at the top right whose number counts with the wallet.
engine::Object& CashChip(engine::Object& canvas) {
  kit::ChipParts chip = kit::HudChip(canvas, "TotalCash", Place::Corner({1, 1}, {-36, -30}, {330, 92}), kit::Icon::Coin, "0");
  Velmora::TotalCash& cash = chip.object->AddComponent<Velmora::TotalCash>();
  cash.coinsText = chip.value;
  chip.object->SetActive(false);
  return *chip.object;
}

// Exit dialog stand-in (its buttons named as the global dialog's): yes quits, no (and Escape) closes it.
engine::Object& ExitDialog(engine::Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "ExitScreen", {900, 380}, kit::Caption::Term("Exit_game"));
  engine::Object& content = *page.panel.content;
  const glm::vec2 bottom(0.5f, 0.0f);
  kit::ButtonParts no = kit::TextButton(content, "NoBtn", Place{bottom, {-200, 20}, {340, 120}, {0.5f, 0}}, kit::Caption::Term("No"),
                                        kit::Tone::Secondary);
  kit::ButtonParts yes = kit::TextButton(content, "YesBtn", Place{bottom, {200, 20}, {340, 120}, {0.5f, 0}},
                                         kit::Caption::Term("Yes"), kit::Tone::Danger, kit::Icon::Exit);
  no.button->onClick.Add(page.root, [] { MenuOverlays::CloseExitDialog(); });
  yes.button->onClick.Add(page.root, [] { engine::Application::Quit(); });
  page.scope->firstSelected = no.object;
  page.scope->onCancel.Add(page.root, [] { MenuOverlays::CloseExitDialog(); });
  page.root->SetActive(false);
  return *page.root;
}

// Rate-us stand-in: the message and a close button.
engine::Object& RatePanel(engine::Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "RateUs", {980, 600}, kit::Caption::Term("Rate_us"));
  engine::Object& content = *page.panel.content;
  engine::Object* root = page.root;
  kit::Label(content, "Message", Place::Center({0, 150}, {840, 110}), kit::Caption::Term("Rate_us_message"), kit::type::kBody);
  kit::StarRow(content, "Star", Place::Center({0, 30}, {560, 110}), 5, false, false);
  kit::ButtonParts later = kit::TextButton(content, "closeBtn", Place{{0.5f, 0.0f}, {0, 20}, {360, 120}, {0.5f, 0}},
                                           kit::Caption::Term("Later"), kit::Tone::Secondary);
  later.button->onClick.Add(root, [root] { root->SetActive(false); });
  page.scope->onCancel.Add(root, [root] { root->SetActive(false); });
  root->SetActive(false);
  return *root;
}

}  // namespace

MenuOverlays* BuildOverlays(engine::Scene& scene) {
  if (MenuOverlays::GlobalOverlaysLive()) return nullptr;
  engine::Object& canvas = scene.CreateObject("Overlays");
  engine::Canvas& surface = canvas.AddComponent<engine::Canvas>();
  surface.referenceResolution = glm::vec2(1920.0f, 1080.0f);
  surface.matchWidthOrHeight = 0.5f;
  surface.sortingOrder = 50;
  canvas.AddComponent<engine::RectTransform>();
  MenuOverlays& overlays = canvas.AddComponent<MenuOverlays>();
  overlays.totalCash = &CashChip(canvas);
  overlays.exitScreen = &ExitDialog(canvas);
  overlays.rateusScreen = &RatePanel(canvas);
  overlays.loadingScreen = &LoadingCover(canvas, "LoadingScreen");
  return &overlays;
}

void FollowLanguage::OnEnable() {
  engine::World* world = &GetWorld();
  engine::Localization::Main().onLanguageChanged.Add(this, [world](const std::string&) { kit::Retranslate(*world); });
}

void FollowLanguage::OnDisable() { engine::Localization::Main().onLanguageChanged.Remove(this); }

}  // namespace game::menus
