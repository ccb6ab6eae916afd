// The "Menu" scene: the city with its traffic under a slowly circling camera, and over it the
// main menu, the settings page with its controls page, level selection and two pages nothing
// opens yet (the simple settings page and the mode selection).
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/SceneLighting.h"
#include "game/city/CityLight.h"
#include "game/city/CityScene.h"
#include "game/city/TrafficManager.h"
#include "game/core/Constants.h"
#include "game/core/GameControls.h"
#include "game/menus/ControlsPage.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuOverlays.h"
#include "game/menus/MenuParts.h"
#include "game/menus/MenuScenes.h"
#include "game/menus/MenuScript.h"
#include "game/menus/MenuStage.h"
#include "game/menus/Settings.h"
#include "game/menus/UI.h"
#include "game/menus/settingsScript.h"
#include "game/session/SessionContent.h"
#include "game/ui/KeyHints.h"

namespace game {
namespace {

using engine::Object;
using kit::Caption;
using kit::Place;

// The static inside the function is made at the first call, so a builder can be set from another
// file's start-up code without depending on the order of static initialisation. Until one is set
// the function is empty, which MainMenu tests for.
ReplaysPageBuilder& ReplaysBuilder() {
  static ReplaysPageBuilder builder;
  return builder;
}

void BuildCityView(engine::Scene& scene) {
  // Clear air: only the far side of the city fades into a light haze.
  const engine::Environment& environment = AddCityLighting(scene, Daylight::Noon, "", {}, 4.3f);
  Object& cameraObject = scene.CreateObject("Main Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  // The far plane lies 10 units behind the end of the fog, so buildings have faded fully into the
  // haze before they are cut off.
  camera.farClip = environment.fogEnd + 10.0f;
  CityFlyover& flyover = cameraObject.AddComponent<CityFlyover>();

  // The camera, the light and the flyover exist before the content is asked for. When loading
  // fails, only the city and its traffic are left out, and the flyover keeps its default centre,
  // radius and height.
  engine::Result<const SessionContent*> content = SessionContent::Get();
  if (!content) {
    engine::log::Error("menu: ", content.Error());
    return;  // the menu still works over the sky
  }
  const std::shared_ptr<const CityLayout>& city = (*content)->city;
  BuildCityObjects(scene, city, CityDressing{(*content)->cars, {}});
  scene.CreateObject("Traffic").AddComponent<TrafficManager>(city, (*content)->cars, -1, 7u);
  const glm::vec2 low = city->BoundsMin(), high = city->BoundsMax();
  // The layout is flat: its second coordinate becomes z in the world, with the centre of the
  // circle at height 0.
  const glm::vec2 middle = (low + high) * 0.5f;
  flyover.center = glm::vec3(middle.x, 0.0f, middle.y);
  // The circle grows with the diagonal of the city. A city of 300 by 400 has a diagonal of 500,
  // which gives a radius of 140 and a height of 63. Below a diagonal of about 214 the floor of 60
  // holds, with a height of 27, so the camera doesn't turn on the spot over a small city.
  flyover.radius = std::max(60.0f, glm::length(high - low) * 0.28f);
  flyover.height = flyover.radius * 0.45f;
}

// The main menu: the title at the top, play in the middle, the other buttons around it.
MenuScript& MainMenu(Object& canvas) {
  // This page is the only one of the scene not hidden by its own builder, so it is what the player
  // sees first.
  Object& page = kit::Element(canvas, "Menu", Place::Fill());
  engine::FocusScope& scope = page.AddComponent<engine::FocusScope>();
  MenuScript& menu = page.AddComponent<MenuScript>();

  Object& title = kit::Element(page, "Title", Place{{0.5f, 1.0f}, {0, -60}, {980, 230}, {0.5f, 1.0f}});
  kit::AddImage(title, kit::palette::kGlass, 60.0f);
  kit::AddIcon(kit::Element(title, "Taxi", Place::Corner({0, 0.5f}, {40, 0}, glm::vec2(170))), kit::Icon::Taxi);
  kit::Label(title, "Name", Place::Inset(230, 40, 30, 30), "TAXI SHIFT", kit::type::kDisplay, kit::palette::kAccent,
             engine::TextAlign::Left, true);
  menu.Title = &title;

  kit::ButtonParts play = kit::TextButton(page, "Play", Place::Center({0, -110}, {560, 160}), Caption::Term("Play"),
                                          kit::Tone::Primary, kit::Icon::Play);
  // These handlers run long after this function has returned. Capturing `menu` by reference is
  // still valid because it is itself a reference: the capture binds to the component, not to a
  // local variable. The same holds for the handlers of the other pages. Passing &menu to Add marks
  // the component as the listener's owner.
  play.button->onClick.Add(&menu, [&menu] { menu.PlayBtn(); });
  menu.Play = play.object;
  // The builder is tested once, while the scene is being built. Without one there is no button and
  // both ReplaysBtn and replaysPage stay unset. The button's span, from -216 to -320, starts 26
  // below the lower edge of play at -190.
  if (ReplaysBuilder()) {
    kit::ButtonParts replays = kit::TextButton(page, "ReplaysBtn", Place::Center({0, -268}, {420, 104}),
                                               Caption::Term("Replays"), kit::Tone::Secondary, kit::Icon::Camera);
    replays.button->onClick.Add(&menu, [&menu] { menu.OpenReplays(); });
    menu.ReplaysBtn = replays.object;
    // The page is made on the canvas, beside the main menu and not inside it. It has to be, since
    // OpenReplays hides the main menu's object and would hide a child along with it.
    menu.replaysPage = &ReplaysBuilder()(canvas, page);
  }

  const glm::vec2 bottom(0.5f, 0.0f);
  // The four buttons stand 180 apart at -270, -90, 90 and 270, symmetric about the middle of the
  // lower edge. At 136 wide that leaves 44 between neighbours; a fifth button means moving all of
  // them to keep the row centred.
  auto round = [&](const char* name, kit::Icon icon, float x, kit::Tone tone) {
    return kit::IconButton(page, name, Place{bottom, {x, 70}, glm::vec2(136), {0.5f, 0.0f}}, icon, tone);
  };
  kit::ButtonParts settings = round("SettingsBtn", kit::Icon::Settings, -270, kit::Tone::Secondary);
  kit::ButtonParts rate = round("rateus", kit::Icon::Rate, -90, kit::Tone::Secondary);
  kit::ButtonParts more = round("MoreGames", kit::Icon::More, 90, kit::Tone::Secondary);
  kit::ButtonParts exit = round("ExitBtn", kit::Icon::Exit, 270, kit::Tone::Danger);
  settings.button->onClick.Add(&menu, [&menu] { menu.Settings(); });
  rate.button->onClick.Add(&menu, [&menu] { menu.RateusBtn(); });
  more.button->onClick.Add(&menu, [&menu] { menu.More(); });
  exit.button->onClick.Add(&menu, [&menu] { menu.Exit(); });
  menu.SettingsBtn = settings.object;
  menu.rateus = rate.object;
  menu.MoreGames = more.object;
  menu.ExitBtn = exit.object;

  kit::ButtonParts daily = kit::IconButton(page, "DailyrewardBtn", Place::Corner({0, 0}, {50, 70}, glm::vec2(136)),
                                           kit::Icon::Gift, kit::Tone::Success);
  daily.button->onClick.Add(&menu, [&menu] { menu.Dailyreward(); });
  menu.DailyrewardBtn = daily.object;

  scope.firstSelected = play.object;
  // Cancel on the main menu takes the same way as the exit button, so it passes the same input
  // check and opens the dialog instead of ending the game at once.
  scope.onCancel.Add(&menu, [&menu] { menu.Exit(); });
  return menu;
}

// A switch row of the settings page: a label with its icon and the on/off pair.
kit::ToggleParts SwitchRow(Object& content, const char* name, const char* term, kit::Icon icon, float y,
                           const char* onName, const char* offName) {
  // `y` counts from the top edge of the content, so it is negative going down. Rows are 110 tall
  // and callers place them 130 apart (-20, -150, and so on), leaving 20 between them. The label's
  // right inset of 300 clears the switch, which takes 230 plus its margin of 24.
  Object& row = kit::Element(content, name, Place{{0.5f, 1.0f}, {0, y}, {880, 110}, {0.5f, 1.0f}});
  kit::AddImage(row, kit::palette::kPanelInset, 28);
  kit::AddIcon(kit::Element(row, "Icon", Place::Corner({0, 0.5f}, {28, 0}, glm::vec2(64))), icon);
  kit::Fit(kit::Label(row, "Label", Place::Inset(120, 300, 0, 0), Caption::Term(term), kit::type::kHeading,
                      kit::palette::kText, engine::TextAlign::Left, true));
  return kit::Toggle(row, onName, offName, Place::Corner({1, 0.5f}, {-24, 0}, {230, 84}), Caption::Term("On"),
                     Caption::Term("Off"));
}

// Builds the settings page hidden and hands the component its buttons and fields. The links to the
// main menu and the controls page are not set here, because the controls page doesn't exist yet;
// BuildMenuScene adds them afterwards.
Settings& SettingsPage(Object& canvas) {
  // The rectangle banner stands at the bottom left while the page is up: the panel keeps right
  // of it.
  kit::PageParts page = kit::Page(canvas, "Settings", {1040, 850}, Caption::Term("Settings"), {.panelName = "Bg"});
  Settings& settings = page.root->AddComponent<Settings>();
  Object& content = *page.panel.content;
  const kit::ToggleParts sound =
      SwitchRow(content, "SoundRow", "Sound", kit::Icon::SoundOn, -20, "soundOn", "soundOff");
  const kit::ToggleParts music =
      SwitchRow(content, "MusicRow", "Music", kit::Icon::MusicOn, -150, "musicOn", "musicOff");
  // Both halves of a switch call the same handler, so the component isn't told which half was
  // pressed and has to work from its own state.
  for (const kit::ButtonParts& button : {sound.on, sound.off}) {
    button.button->onClick.Add(&settings, [&settings] { settings.ToggleSoundStatus(); });
  }
  for (const kit::ButtonParts& button : {music.on, music.off}) {
    button.button->onClick.Add(&settings, [&settings] { settings.ToggleMusicStatus(); });
  }
  settings.soundOn = sound.on.object;
  settings.soundOff = sound.off.object;
  settings.musicOn = music.on.object;
  settings.musicOff = music.off.object;

  Object& row = kit::Element(content, "LanguageRow", Place{{0.5f, 1.0f}, {0, -280}, {880, 110}, {0.5f, 1.0f}});
  kit::AddImage(row, kit::palette::kPanelInset, 28);
  kit::AddIcon(kit::Element(row, "Icon", Place::Corner({0, 0.5f}, {28, 0}, glm::vec2(64))), kit::Icon::Language);
  kit::Fit(kit::Label(row, "Label", Place::Inset(120, 400, 0, 0), Caption::Term("Language"), kit::type::kHeading,
                      kit::palette::kText, engine::TextAlign::Left, true));
  // Only the field is handed over here, with no handler attached, as for the graphics field below;
  // what the two lists hold and do is the component's business.
  settings.languageDropdown =
      &kit::DropdownField(row, "languageDropdown", Place::Corner({1, 0.5f}, {-24, 0}, {360, 84}), {});

  Object& graphics = kit::Element(content, "GraphicsRow", Place{{0.5f, 1.0f}, {0, -410}, {880, 110}, {0.5f, 1.0f}});
  kit::AddImage(graphics, kit::palette::kPanelInset, 28);
  kit::AddIcon(kit::Element(graphics, "Icon", Place::Corner({0, 0.5f}, {28, 0}, glm::vec2(64))), kit::Icon::Settings);
  kit::Fit(kit::Label(graphics, "Label", Place::Inset(120, 400, 0, 0), Caption::Term("Graphics"), kit::type::kHeading,
                      kit::palette::kText, engine::TextAlign::Left, true));
  settings.graphicsDropdown =
      &kit::DropdownField(graphics, "graphicsDropdown", Place::Corner({1, 0.5f}, {-24, 0}, {360, 84}), {});

  // Back and controls are 380 wide with centres at -200 and 200, so their inner edges lie at -10
  // and 10, with a gap of 20. Widening either one by more than that makes them overlap.
  kit::ButtonParts back = kit::TextButton(content, "backbtn", Place{{0.5f, 0.0f}, {-200, 16}, {380, 120}, {0.5f, 0.0f}},
                                          Caption::Term("Back"), kit::Tone::Secondary, kit::Icon::ArrowLeft);
  back.button->onClick.Add(&settings, [&settings] { settings.OnClickBack(); });
  settings.backbtn = back.object;
  kit::ButtonParts controls =
      kit::TextButton(content, "ControlsBtn", Place{{0.5f, 0.0f}, {200, 16}, {380, 120}, {0.5f, 0.0f}},
                      Caption::Term("Controls"), kit::Tone::Secondary);
  controls.button->onClick.Add(&settings, [&settings] { settings.OnClickControls(); });
  settings.controlsBtn = controls.object;
  settings.Bg = page.panel.object;
  // The cash display is looked up once, at build time. The global overlays must therefore exist
  // before this scene is built, or the field is left without an object.
  settings.cashCounter = MenuOverlays::CashDisplay();
  page.scope->firstSelected = sound.on.object;
  page.scope->onCancel.Add(&settings, [&settings] { settings.OnClickBack(); });
  kit::AddKeyCap(*back.object, "UiCancel");
  page.root->SetActive(false);
  return settings;
}

// The controls page: a help or message line, the slots' column heads and the actions in two
// columns (label, key, other key, pad button), and back and reset along the bottom. The panel
// keeps below the top banner.
ControlsPage& ControlsPageOf(Object& canvas) {
  // A column has to hold the label and its slots: 300 + 3 * 150 + 2 * 14 = 778, within the 792 of
  // kColumnWidth. Two columns with the 40 between them take 1624 of the panel's 1720. Change one
  // width and both sums need checking again.
  constexpr float kRowHeight = 72.0f, kSlotWidth = 150.0f, kGap = 14.0f, kLabelWidth = 300.0f, kColumnWidth = 792.0f;
  kit::PageParts page =
      kit::Page(canvas, "ControlsPage", {1720, 800}, Caption::Term("Controls"), {.panelOffset = {0, -60}});
  ControlsPage& controls = page.root->AddComponent<ControlsPage>();
  Object& content = *page.panel.content;
  const glm::vec2 top(0.0f, 1.0f);
  controls.message = &kit::Fit(kit::Label(content, "Message", Place{{0.5f, 1.0f}, {0, 0}, {1600, 56}, {0.5f, 1.0f}}, "",
                                          kit::type::kBody, kit::palette::kAccent, engine::TextAlign::Center));
  // Indexed by the slot's position in kControlSlots, so the heads must keep the same order and
  // there must be one for each slot.
  const char* heads[] = {"Controls_key", "Controls_other_key", "Controls_pad"};
  const std::vector<game::ControlAction>& actions = game::ControlActions();
  // Rounded up, so an odd number of actions puts the extra one in the left column: 11 actions give
  // 6 on the left and 5 on the right.
  const std::size_t perColumn = (actions.size() + 1) / 2;
  for (std::size_t column = 0; column < 2; ++column) {
    const float left = static_cast<float>(column) * (kColumnWidth + 40.0f);
    for (std::size_t k = 0; k < game::kControlSlots.size(); ++k) {
      // The heads are children of the content, so their x includes the column's left edge. The
      // slot buttons further down are children of a row that already stands at that edge, and use
      // the same sum without `left`. The two must change together or the heads no longer stand
      // over their slots.
      const float x = left + kLabelWidth + static_cast<float>(k) * (kSlotWidth + kGap);
      kit::Fit(kit::Label(content, std::string("Head") + heads[k], Place::Corner(top, {x, -62}, {kSlotWidth, 40}),
                          Caption::Term(heads[k]), kit::type::kSmall, kit::palette::kTextMuted,
                          engine::TextAlign::Center, true));
    }
  }
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const game::ControlAction& action = actions[i];
    // The quotient picks the column and the remainder the row. With 6 to a column, action 7 goes
    // to column 1, row 1: left is 832 and y is -110 - 72 = -182.
    const float left = static_cast<float>(i / perColumn) * (kColumnWidth + 40.0f);
    const float y = -110.0f - static_cast<float>(i % perColumn) * kRowHeight;
    Object& row = kit::Element(content, std::string("Row") + action.id,
                               Place::Corner(top, {left, y}, {kColumnWidth, kRowHeight - 10}));
    kit::AddImage(row, kit::palette::kPanelInset, 20);
    // The right inset is 792 - 300 + 10 = 502, so the label ends at 290, 10 short of the first
    // slot at 300.
    kit::Fit(kit::Label(row, "Label", Place::Inset(20, kColumnWidth - kLabelWidth + 10, 0, 0),
                        Caption::Term(action.term), kit::type::kCaption, kit::palette::kText, engine::TextAlign::Left,
                        true));
    for (std::size_t k = 0; k < game::kControlSlots.size(); ++k) {
      const game::ControlSlot slot = game::kControlSlots[k];
      const float x = kLabelWidth + static_cast<float>(k) * (kSlotWidth + kGap);
      kit::ButtonParts button =
          kit::TextButton(row, std::string("Slot") + std::to_string(k + 1),
                          Place::Corner({0.0f, 0.5f}, {x, 0}, {kSlotWidth, kRowHeight - 18}), "", kit::Tone::Secondary);
      // Read before the push, so it is the position this slot is about to take; with three slots
      // to an action, the pad slot of the second action gets 5. The handler keeps the index and
      // not a pointer to the element, since the vector may move its elements as it grows.
      const std::size_t index = controls.slots.size();
      button.button->onClick.Add(&controls, [&controls, index] { controls.OnClickSlot(index); });
      // The slot stores the address of an entry in the action table. That table is taken by
      // reference, not copied, and has to stay in place for as long as the page lives.
      controls.slots.push_back({&action, slot, button.object, button.label});
    }
  }
  kit::ButtonParts back = kit::TextButton(content, "backbtn", Place{{0.5f, 0.0f}, {-220, 0}, {380, 110}, {0.5f, 0.0f}},
                                          Caption::Term("Back"), kit::Tone::Secondary, kit::Icon::ArrowLeft);
  kit::ButtonParts reset = kit::TextButton(content, "ResetBtn", Place{{0.5f, 0.0f}, {220, 0}, {380, 110}, {0.5f, 0.0f}},
                                           Caption::Term("Controls_reset"), kit::Tone::Danger, kit::Icon::Retry);
  back.button->onClick.Add(&controls, [&controls] { controls.OnClickBack(); });
  reset.button->onClick.Add(&controls, [&controls] { controls.OnClickReset(); });
  kit::AddKeyCap(*back.object, "UiCancel");
  // Needs at least one slot: front() on an empty vector is undefined, so the action table must not
  // be empty.
  page.scope->firstSelected = controls.slots.front().button;
  page.scope->onCancel.Add(&controls, [&controls] { controls.OnClickBack(); });
  page.root->SetActive(false);
  return controls;
}

// A tile per level of the level table, three to a set.
LevelSelection& LevelSelectionPage(Object& canvas) {
  constexpr int kPerSet = LevelSelection::kPerSet;
  const int levelCount = SessionContent::LevelCount();
  // Division rounded up, so levels left over get a set of their own: at three to a set, 15 levels
  // make 5 sets and 16 make 6.
  const int sets = (levelCount + kPerSet - 1) / kPerSet;
  kit::PageParts page =
      kit::Page(canvas, "LevelSelection", {1320, 640}, Caption::Term("Select_level"), {.panelOffset = {0, -40}});
  LevelSelection& selection = page.root->AddComponent<LevelSelection>();
  selection.focusScope = page.scope;
  Object& content = *page.panel.content;
  for (int k = 0; k < sets; ++k) {
    Object& set = kit::Element(content, "LevelSet" + std::to_string(k + 1), Place::Fill());
    const int inSet = std::min(kPerSet, levelCount - k * kPerSet);  // the last set may hold fewer, centred
    for (int j = 0; j < inSet; ++j) {
      // `index` counts from 0 through all sets, while object names and captions count from 1. The
      // second tile of the third set has index 7 and is named "Level8".
      const int index = k * kPerSet + j;
      // Centres the tiles about 0 with 340 from one to the next: three stand at -340, 0 and 340,
      // two at -170 and 170, and a single one at 0.
      const float x = (static_cast<float>(j) - static_cast<float>(inSet - 1) * 0.5f) * 340.0f;
      kit::LevelTileParts tile = kit::LevelTile(set, "Level" + std::to_string(index + 1),
                                                Place::Center({x, 10.0f}, {270, 270}), std::to_string(index + 1));
      Level& level = tile.object->AddComponent<Level>();
      // The number in the middle of the tile, the caption under it.
      level.levelNo = &kit::Fit(kit::Label(
          *tile.object, "levelNo", Place{{0.5f, 0.0f}, {0, -52}, {300, 50}, {0.5f, 0.5f}}, Level::Caption(index + 1),
          kit::type::kCaption, kit::palette::kTextMuted, engine::TextAlign::Center, true));
      // The best time and the fuel left then, low on the tile.
      level.record =
          &kit::Fit(kit::Label(*tile.object, "record", Place{{0.5f, 0.0f}, {0, 26}, {250, 64}, {0.5f, 0.0f}}, "",
                               kit::type::kSmall, kit::palette::kAccent, engine::TextAlign::Center, true));
      level.lockImage = tile.lock;
      level.highlight = tile.highlight;
      tile.highlight->AddComponent<LevelPulse>();
      tile.button.button->onClick.Add(&level, [&level] { level.OnClick(); });
      // Tiles are added in the order of the level table, so a position in `levels` is also the
      // level's index from 0.
      selection.levels.push_back(&level);
    }
    // Every set fills the same area, so only one may be active at a time; the first is up at the
    // start.
    set.SetActive(k == 0);
    selection.levelSets.push_back(&set);
  }
  for (int k = 0; k < sets; ++k) {
    // One mark for each set, in the order of levelSets, so one index serves both lists. Five sets
    // put the marks at -88, -44, 0, 44 and 88.
    const float x = (static_cast<float>(k) - static_cast<float>(sets - 1) * 0.5f) * 44.0f;
    Object& mark = kit::Element(content, "SetMark" + std::to_string(k + 1),
                                Place{{0.5f, 0.0f}, {x, 36.0f}, glm::vec2(22), {0.5f, 0.5f}});
    engine::Image& dot = kit::AddImage(mark, kit::palette::kText, 11.0f);
    // A mark is only a sign; as a raycast target it could catch taps meant for what lies under it.
    dot.raycastTarget = false;
    selection.setMarks.push_back(&dot);
  }
  // The two colours are only stored here. Each dot keeps the plain text colour it was made with
  // until the component paints it.
  selection.markOn = kit::palette::kAccent;
  selection.markOff = kit::Hex(0xFFFFFF, 0.28f);
  Object& panel = *page.panel.object;
  // The arrows belong to the panel and not to a set, so they stay in place when the sets change.
  kit::ButtonParts left = kit::IconButton(panel, "leftBtn", Place{{0.0f, 0.5f}, {-20, 0}, glm::vec2(130)},
                                          kit::Icon::ArrowLeft, kit::Tone::Primary);
  kit::ButtonParts right = kit::IconButton(panel, "rightBtn", Place{{1.0f, 0.5f}, {20, 0}, glm::vec2(130)},
                                           kit::Icon::ArrowRight, kit::Tone::Primary);
  left.button->onClick.Add(&selection, [&selection] { selection.OnClickPrevious(); });
  right.button->onClick.Add(&selection, [&selection] { selection.OnClickNext(); });
  selection.leftBtn = left.object;
  selection.rightBtn = right.object;
  // The first set is on view and has none before it, so the left arrow starts hidden.
  left.object->SetActive(false);

  kit::ButtonParts back = kit::IconButton(*page.root, "backBtn", Place::Corner({0, 1}, {40, -40}, glm::vec2(120)),
                                          kit::Icon::ArrowLeft, kit::Tone::Secondary);
  back.button->onClick.Add(&selection, [&selection] { selection.OnClickBack(); });
  // Kept as the button itself, not as its object like the arrows, because the cancel handler below
  // reads its `interactable` flag.
  selection.backBtn = back.button;
  kit::AddKeyCap(*back.object, "UiCancel", {1.0f, 0.0f});
  page.scope->onCancel.Add(&selection, [&selection] {
    // Escape goes back as the back button does, once the button is free again.
    if (engine::Button* button = selection.backBtn.Get(); button != nullptr && button->interactable)
      selection.OnClickBack();
  });
  // The cover is a child of the page root, so it spreads over the whole page with its back button,
  // not just the panel, and is hidden along with the page.
  selection.loadingPage = &menus::LoadingCover(*page.root, "loadingPage");
  page.root->SetActive(false);
  return selection;
}

// The simple settings page: switches that only swap their buttons.
void SimpleSettingsPage(Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "SimpleSettings", {900, 560}, Caption::Term("Settings"), {.panelName = "Bg"});
  settingsScript& script = page.root->AddComponent<settingsScript>();
  Object& content = *page.panel.content;
  const kit::ToggleParts music =
      SwitchRow(content, "MusicRow", "Music", kit::Icon::MusicOn, -20, "MusicOnBtn", "MusicOffBtn");
  const kit::ToggleParts sound =
      SwitchRow(content, "SoundRow", "Sound", kit::Icon::SoundOn, -150, "SoundOnBtn", "SoundOffBtn");
  // Unlike on the full settings page, each half has a handler of its own, so the script knows from
  // the call which one was pressed.
  music.on.button->onClick.Add(&script, [&script] { script.MusicOn(); });
  music.off.button->onClick.Add(&script, [&script] { script.MusicOff(); });
  sound.on.button->onClick.Add(&script, [&script] { script.SoundOn(); });
  sound.off.button->onClick.Add(&script, [&script] { script.SoundOff(); });
  script.MusicOnBtn = music.on.object;
  script.MusicOffBtn = music.off.object;
  script.SoundOnBtn = sound.on.object;
  script.SoundOffBtn = sound.off.object;
  kit::ButtonParts back = kit::TextButton(content, "backbtn", Place{{0.5f, 0.0f}, {0, 16}, {380, 120}, {0.5f, 0.0f}},
                                          Caption::Term("Back"), kit::Tone::Secondary, kit::Icon::ArrowLeft);
  back.button->onClick.Add(&script, [&script] { script.back(); });
  script.backbtn = back.object;
  script.Bg = page.panel.object;
  script.cash = MenuOverlays::CashDisplay();
  page.scope->onCancel.Add(&script, [&script] { script.back(); });
  page.root->SetActive(false);
}

void ModeSelectionPage(Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "ThemeSelection", {1000, 520}, Caption::Term("Play"));
  themeSelection& modes = page.root->AddComponent<themeSelection>();
  Object& content = *page.panel.content;
  // Pairs each button's name with the method it calls, so one loop can build all of them. The
  // start at -300 and the step of 300 centre exactly three buttons; another entry needs a new
  // start.
  const std::pair<const char*, void (themeSelection::*)()> buttons[] = {{"Freemode", &themeSelection::Freemode},
                                                                        {"Garage", &themeSelection::Garage},
                                                                        {"Careermode", &themeSelection::Careermode}};
  float x = -300;
  for (const auto& [name, action] : buttons) {
    kit::ButtonParts button = kit::IconButton(content, name, Place::Center({x, 40}, glm::vec2(150)), kit::Icon::Play);
    // `action = action` makes a copy inside the handler. The loop's variable is gone by the time
    // of the tap, and C++17 doesn't allow a structured binding to be captured by its plain name.
    button.button->onClick.Add(&modes, [&modes, action = action] { (modes.*action)(); });
    x += 300;
  }
  kit::ButtonParts back = kit::TextButton(content, "Back", Place{{0.5f, 0.0f}, {0, 16}, {380, 120}, {0.5f, 0.0f}},
                                          Caption::Term("Back"), kit::Tone::Secondary, kit::Icon::ArrowLeft);
  back.button->onClick.Add(&modes, [&modes] { modes.Back(); });
  page.scope->onCancel.Add(&modes, [&modes] { modes.Back(); });
  page.root->SetActive(false);
}

}  // namespace

// Takes effect at the next BuildMenuScene; a menu scene that is already built keeps the buttons it
// has. An empty builder takes the replays button away again from later scenes.
void SetReplaysPageBuilder(ReplaysPageBuilder builder) { ReplaysBuilder() = std::move(builder); }

// Builds the view and then every page as a child of one canvas. The links come last because they
// run both ways, settings to controls and back, so neither page could be given its partner while
// it was being built.
void BuildMenuScene(engine::Scene& scene) {
  BuildCityView(scene);
  Object& canvas = menus::MenuCanvas(scene, "Canvas");
  UI& ui = canvas.AddComponent<UI>();
  MenuScript& menu = MainMenu(canvas);
  Settings& settings = SettingsPage(canvas);
  ControlsPage& controls = ControlsPageOf(canvas);
  LevelSelection& levels = LevelSelectionPage(canvas);
  SimpleSettingsPage(canvas);
  ModeSelectionPage(canvas);
  // MenuScript finds the settings and level selection pages through these UI fields when its
  // buttons are tapped, so they must be filled before the first tap.
  ui.Menu = &menu.GetObject();
  ui.Settings = &settings.GetObject();
  ui.Controls = &controls.GetObject();
  settings.controlsPage = &controls.GetObject();
  controls.settingsPage = &settings.GetObject();
  ui.LevelSelection = &levels.GetObject();
  settings.menuPage = &menu.GetObject();
  levels.menuPage = &menu.GetObject();
}

}  // namespace game
