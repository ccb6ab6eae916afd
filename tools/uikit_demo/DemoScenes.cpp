/*
 * Shows the widget kit with fixed sample values in a scene made for the requested view. LoadDemo
 * registers the kit, the backdrop recipe and the scene builder, then loads the scene; the builder
 * makes the event system and canvas and fills them in order from back to front. One view is the
 * driving HUD, another puts the level-complete page on top of it, and any other shows a board of
 * icons and widgets. The widgets are for looking at: the one reaction wired here is that
 * cancelling a page quits.
 */
#include "tools/uikit_demo/DemoScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/image/SpriteRecipes.h"
#include "engine/render/image/VectorCanvas.h"
#include "engine/ui/Tween.h"
#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace demo {
namespace {

using engine::Object;
using kit::Place;

// LoadDemo registers the picture under this name and Background asks for it by the same name.
constexpr const char* kStreetSprite = "demo/street";

// A bright street picture to test the HUD's contrast against: sky, houses, a road.
engine::ImageRgba StreetPicture() {
  using engine::VectorPaint;
  using engine::VectorPath;
  // A quarter of the 1920 by 1080 layout in each direction, so it keeps the proportions when
  // stretched. Here y grows downwards, unlike in the UI, and later fills cover earlier ones.
  engine::VectorCanvas c(480, 270);
  c.Fill(VectorPath::Rect({0, 0}, {480, 270}),
         VectorPaint::Linear({0, 0}, {0, 170}, kit::Hex(0x7EC8F8), kit::Hex(0xDDEFFD)));
  const glm::vec4 walls[] = {kit::Hex(0xC98B63), kit::Hex(0xE9D6B5), kit::Hex(0x9FA9C9), kit::Hex(0xD7A27A),
                             kit::Hex(0xB8C4D6)};
  // Starting left of the picture cuts the first house off at the edge, so the row looks as if it
  // continues.
  float x = -10;
  // The loop ends when the houses reach the right edge; i merely numbers them to vary their size
  // and colour.
  for (int i = 0; x < 480; ++i) {
    // The remainders give uneven but repeatable sizes, 60 to 104 wide and 80 to 149 high. House 1
    // is 60 + 37 = 97 wide and 80 + 53 = 133 high.
    const float width = 60.0f + static_cast<float>((i * 37) % 45), height = 80.0f + static_cast<float>((i * 53) % 70);
    // Walls reach down to 175, past the road's top at 170, so no sky shows through once the road
    // is painted over them.
    c.Fill(VectorPath::Rect({x, 175 - height}, {width, height}), walls[i % 5]);
    for (float wy = 185 - height; wy < 160; wy += 18) {
      // The bound keeps an 8 wide window more than 4 away from the wall's right side.
      for (float wx = x + 8; wx < x + width - 12; wx += 16)
        c.Fill(VectorPath::Rect({wx, wy}, {8, 10}), kit::Hex(0x3A4E78));
    }
    x += width + 4;
  }
  c.Fill(VectorPath::Rect({0, 170}, {480, 100}), kit::Hex(0x555B66));
  // Drawn after the road so that this light strip, from 168 to 176, covers the edge between road
  // and houses.
  c.Fill(VectorPath::Rect({0, 168}, {480, 8}), kit::Hex(0xCFCFCF));
  for (float dash = 0; dash < 480; dash += 48) c.Fill(VectorPath::Rect({dash, 222}, {26, 4}), kit::Hex(0xF4F4F4));
  return c.ToImage();
}

// All views lay out on a page of 1920 by 1080, so the fixed offsets used below refer to that size.
Object& MakeCanvas(engine::Scene& scene, const char* name, int order) {
  Object& object = scene.CreateObject(name);
  engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
  canvas.referenceResolution = glm::vec2(1920.0f, 1080.0f);
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = order;
  object.AddComponent<engine::RectTransform>();
  return object;
}

// Each group hangs from its own corner or edge, so it keeps its distance there when the screen's
// shape changes. Offsets count right and up from the anchor: {28, -24} at the top left is 28 in
// and 24 down.
void Hud(Object& canvas) {
  Object& hud = kit::Element(canvas, "Hud", Place::Fill());
  hud.AddComponent<engine::FocusScope>().navigation = false;  // arrows steer while driving
  const glm::vec2 topLeft(0, 1), topRight(1, 1), top(0.5f, 1);
  kit::IconButton(hud, "pauseBtn", Place::Corner(topLeft, {28, -24}, glm::vec2(104)), kit::Icon::Pause,
                  kit::Tone::Secondary);
  kit::HudChip(hud, "levelNo", Place::Corner(topLeft, {150, -30}, {230, 92}), kit::Icon::Flag, "05", "LEVEL");
  // The chip before it ends at 150 + 230 = 380, so starting at 396 leaves a gap of 16.
  kit::HudChip(hud, "passengers", Place::Corner(topLeft, {396, -30}, {230, 92}), kit::Icon::Person, "1/3", "RIDES",
               kit::Tone::Secondary);
  // Timer and cash share the top centre anchor with centred pivots. The timer covers -280 to -20
  // and cash covers 5 to 295, so the wider cash chip needs the extra room on its side.
  kit::HudChip(hud, "timer", Place{top, {-150, -30}, {260, 92}, {0.5f, 1.0f}}, kit::Icon::Stopwatch, "01:45", "TIME",
               kit::Tone::Success);
  kit::HudChip(hud, "cash", Place{top, {150, -30}, {290, 92}, {0.5f, 1.0f}}, kit::Icon::Coin, "12,500");
  kit::Gauge(hud, "fuel", Place::Corner(topRight, {-28, -30}, {380, 92}), kit::Icon::Fuel, 0.34f);
  // Sits under the fuel gauge: 30 + 92 + 16 = 138 down from the top.
  kit::HudChip(hud, "speed", Place::Corner(topRight, {-28, -138}, {300, 92}), kit::Icon::Speedometer, "64 km/h", {},
               kit::Tone::Secondary);

  // Driving controls along the bottom.
  const glm::vec2 bottomLeft(0, 0), bottomRight(1, 0);
  kit::IconButton(hud, "left", Place::Corner(bottomLeft, {40, 40}, glm::vec2(170)), kit::Icon::SteerLeft,
                  kit::Tone::Secondary);
  kit::IconButton(hud, "right", Place::Corner(bottomLeft, {240, 40}, glm::vec2(170)), kit::Icon::SteerRight,
                  kit::Tone::Secondary);
  kit::IconButton(hud, "horn", Place::Corner(bottomLeft, {450, 50}, glm::vec2(110)), kit::Icon::Horn,
                  kit::Tone::Primary);
  kit::IconButton(hud, "camera", Place::Corner(bottomRight, {-420, 50}, glm::vec2(110)), kit::Icon::Camera,
                  kit::Tone::Secondary);
  kit::IconButton(hud, "startNstopBtn", Place::Corner(bottomRight, {-420, 180}, glm::vec2(110)), kit::Icon::Power,
                  kit::Tone::Success);
  // The pedals differ just in name, icon, place and size. Measured from the right edge, gas covers
  // 40 to 170 and brake 200 to 370, leaving 30 between them.
  for (auto [name, icon, x, size] : {std::tuple{"brake", kit::Icon::BrakePedal, -200.0f, glm::vec2(170, 150)},
                                     std::tuple{"gas", kit::Icon::GasPedal, -40.0f, glm::vec2(130, 230)}}) {
    Object& pedal = kit::Element(hud, name, Place::Corner(bottomRight, {x, 40}, size));
    // A pedal has no background image, so its icon has to receive the pointer for the button to be
    // pressed.
    kit::AddIcon(pedal, icon).raycastTarget = true;
    pedal.AddComponent<engine::Button>();
  }
  kit::ButtonParts phone = kit::IconButton(hud, "DailerButton", Place::Corner({0, 0.5f}, {40, 40}, glm::vec2(130)),
                                           kit::Icon::PhoneRinging, kit::Tone::Success);
  // The badge is a child of the phone button and so moves with it.
  kit::Badge(*phone.object, "calls", "1");
}

// Fills the page from top to bottom, then starts the pop-in once all the elements it animates
// exist. The world is needed for the cancel action.
void CompletePage(Object& canvas, engine::World& world) {
  kit::PageParts page = kit::Page(canvas, "CompletePage", {1000, 700}, "LEVEL COMPLETE");
  Object& content = *page.panel.content;
  // Rays and three stars above the numbers.
  Object& rays = kit::Element(content, "Rays", Place::Center({0, 170}, {560, 560}));
  // The rays are decoration and must not catch pointer input.
  kit::AddImage(rays, kit::Hex(0xFFE08A, 0.55f), 0.0f, kit::sprite::kRays).raycastTarget = false;
  const std::vector<Object*> stars = kit::StarRow(content, "Star", Place::Center({0, 175}, {470, 190}));
  Object& well = kit::Element(content, "Numbers", Place::Center({0, -22}, {720, 150}));
  kit::AddImage(well, kit::palette::kPanelInset, 26);
  // Anchors at a quarter and three quarters of the width split the well into a reward half and a
  // time half, with each caption above its value.
  kit::Label(well, "CashCaption", Place{{0.25f, 0.5f}, {0, 28}, {300, 40}}, "REWARD", kit::type::kCaption,
             kit::palette::kTextMuted, engine::TextAlign::Center, true);
  Object& cashRow = kit::Element(well, "CashRow", Place{{0.25f, 0.5f}, {0, -22}, {320, 70}});
  kit::AddIcon(kit::Element(cashRow, "Coin", Place::Corner({0, 0.5f}, {0, 0}, glm::vec2(64))), kit::Icon::Coin);
  // The label takes the right 250 of the 320 wide row, so it begins at 70, just past the 64 wide
  // coin. Left alignment keeps the number next to the coin whatever its length.
  kit::Label(cashRow, "Cash", Place::Corner({1, 0.5f}, {0, 0}, {250, 70}), "1,500", kit::type::kHeading,
             kit::palette::kGold, engine::TextAlign::Left, true);
  kit::Label(well, "TimeCaption", Place{{0.75f, 0.5f}, {0, 28}, {300, 40}}, "TIME", kit::type::kCaption,
             kit::palette::kTextMuted, engine::TextAlign::Center, true);
  kit::Label(well, "timeSpent", Place{{0.75f, 0.5f}, {0, -22}, {300, 70}}, "02:37", kit::type::kHeading,
             kit::palette::kText, engine::TextAlign::Center, true);

  const glm::vec2 bottom(0.5f, 0.0f);
  kit::ButtonParts retry =
      kit::IconButton(content, "retry", Place{bottom, {-330, 10}, glm::vec2(128), {0.5f, 0}}, kit::Icon::Retry);
  kit::ButtonParts home =
      kit::IconButton(content, "home", Place{bottom, {-170, 10}, glm::vec2(128), {0.5f, 0}}, kit::Icon::Home);
  kit::ButtonParts next = kit::TextButton(content, "next", Place{bottom, {150, 10}, {380, 128}, {0.5f, 0}}, "NEXT",
                                          kit::Tone::Success, kit::Icon::ArrowRight);
  // Focus starts on the button that moves on, so confirming at once continues instead of retrying.
  page.scope->firstSelected = next.object;
  // The handler keeps a reference to the world, which therefore has to outlive the page; its
  // address also serves as the listener's key.
  page.scope->onCancel.Add(&world, [&world] { world.Quit(); });

  // The page's pop-in: panel, buttons one by one, then the stars.
  engine::ScaleFrom(*page.panel.object, {0, 1, 0}, 0.0f, 1.5f);
  float delay = 0.25f;
  // The buttons start at 0.25, 0.5 and 0.75, in the order listed.
  for (Object* element : {retry.object, home.object, next.object}) {
    engine::ScaleFrom(*element, glm::vec3(0), delay, 1.5f);
    delay += 0.25f;
  }
  // An extra pause before the stars: the delay stands at 1.0 after the buttons, so the three stars
  // start at 1.25, 1.5 and 1.75.
  delay += 0.25f;
  for (Object* star : stars) {
    engine::ScaleFrom(*star, glm::vec3(0), delay, 2.0f);
    delay += 0.25f;
  }
}

// A board for checking the whole kit at once: the icon grid hangs from the top left, and two rows
// of widgets are anchored at the bottom left.
void KitView(Object& canvas, engine::World& world) {
  kit::PageParts page =
      kit::Page(canvas, "KitPage", {1840, 940}, "WIDGET KIT", {.backdrop = false, .panelOffset = {0, -50}});
  page.scope->onCancel.Add(&world, [&world] { world.Quit(); });
  Object& content = *page.panel.content;
  // Every icon in a grid, each on a well; glyphs in white.
  const auto icons = kit::AllIcons();
  constexpr int kColumns = 15;
  const float cell = 108.0f;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Icons fill rows of 15. Icon 17 goes to column 2 of row 1, which is 2 * 117 = 234 across and
    // 142 down.
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    Object& well = kit::Element(
        content, icons[i].name,
        Place::Corner({0, 1}, {static_cast<float>(column) * (cell + 9), -static_cast<float>(row) * (cell + 34)},
                      glm::vec2(cell)));
    kit::AddImage(well, kit::palette::kPanelInset, 20);
    kit::AddIcon(kit::Element(well, "Icon", Place::Fill(18)), icons[i].icon);
    // The caption starts 2 below its well and is 28 high, so it fits the gap of 34 before the next
    // row. It is 8 wider on each side to give long names more room.
    kit::Label(
        content, "Name",
        Place::Corner({0, 1},
                      {static_cast<float>(column) * (cell + 9) - 8, -static_cast<float>(row) * (cell + 34) - cell - 2},
                      {cell + 16, 28}),
        icons[i].name, 16.0f, kit::palette::kTextMuted);
  }
  // Widgets below the icons.
  const glm::vec2 bottomLeft(0, 0);
  float x = 0;
  // Hands out the current position and moves x past the widget plus a gap of 26, so each widget
  // must call it once with its own width. Two calls with 262 return 0 and 288.
  auto next = [&x](float width) {
    const float at = x;
    x += width + 26;
    return at;
  };
  kit::TextButton(content, "primary", Place::Corner(bottomLeft, {next(262), 150}, {262, 112}), "PLAY",
                  kit::Tone::Primary, kit::Icon::Play);
  kit::TextButton(content, "success", Place::Corner(bottomLeft, {next(262), 150}, {262, 112}), "NEXT",
                  kit::Tone::Success, kit::Icon::ArrowRight);
  kit::TextButton(content, "secondary", Place::Corner(bottomLeft, {next(262), 150}, {262, 112}), "SETTINGS",
                  kit::Tone::Secondary, kit::Icon::Settings);
  kit::TextButton(content, "danger", Place::Corner(bottomLeft, {next(262), 150}, {262, 112}), "EXIT", kit::Tone::Danger,
                  kit::Icon::Exit);
  kit::ButtonParts disabled =
      kit::TextButton(content, "disabled", Place::Corner(bottomLeft, {next(262), 150}, {262, 112}), "LOCKED",
                      kit::Tone::Primary, kit::Icon::Lock);
  disabled.button->interactable = false;
  // Last in its row, so it reads x directly without reserving space; after five buttons that is
  // 1440.
  kit::ButtonParts held =
      kit::TextButton(content, "held", Place::Corner(bottomLeft, {x, 150}, {240, 112}), "HELD", kit::Tone::Primary);
  held.button->pressCount = 1;  // shows the pressed look

  // Back to the left edge for the lower row.
  x = 0;
  kit::ToggleParts sound =
      kit::Toggle(content, "soundOn", "soundOff", Place::Corner(bottomLeft, {next(200), 10}, {200, 90}));
  kit::ToggleParts music =
      kit::Toggle(content, "musicOn", "musicOff", Place::Corner(bottomLeft, {next(200), 10}, {200, 90}));
  // Switched off so that both looks of a toggle can be compared side by side.
  music.Show(false);
  (void)sound;
  kit::DropdownField(content, "languageDropdown", Place::Corner(bottomLeft, {next(330), 15}, {330, 80}),
                     {"English", "Deutsch", "Español"});
  // Tile 1 stays plain, tile 2 shows the highlight and tile 3 the lock, one state each.
  for (int level = 1; level <= 3; ++level) {
    kit::LevelTileParts tile =
        kit::LevelTile(content, "Level" + std::to_string(level), Place::Corner(bottomLeft, {next(110), 0}, {110, 110}),
                       std::to_string(level));
    if (level == 2) tile.highlight->SetActive(true);
    if (level == 3) tile.lock->SetActive(true);
  }
  kit::StarRow(content, "RateStar", Place::Corner(bottomLeft, {next(300), 5}, {300, 100}), 5, false, true);
  // Stars are found by the prefix given to StarRow plus a number. The results are dereferenced at
  // once, so the prefix here has to match the one above.
  kit::SetStarFilled(*content.FindDescendant("RateStar1"), true);
  kit::SetStarFilled(*content.FindDescendant("RateStar2"), true);
  kit::LoadingIndicator(content, "loading", Place::Corner(bottomLeft, {x, 30}, {150, 60}));
  // Set at the end because the lookup by name needs the button to exist already.
  page.scope->firstSelected = content.FindDescendant("primary");
}

}  // namespace

// Fills the canvas with the street picture and takes no pointer input, so presses are left to the
// widgets.
void Background(engine::Object& canvas) {
  kit::AddImage(kit::Element(canvas, "Street", Place::Fill()), glm::vec4(1.0f), 0.0f, kStreetSprite).raycastTarget =
      false;
}

// The order matters: the kit and the street recipe are registered before the scene loads, because
// its widgets refer to sprites by name.
void LoadDemo(engine::World& world, View view) {
  kit::RegisterKit(world);
  engine::SpriteRecipes::Of(world).Add(kStreetSprite, StreetPicture);
  // The view is captured by value because the scene keeps this builder for whenever it is loaded,
  // which may be after LoadDemo has returned.
  world.RegisterScene("UiKitDemo", [view](engine::Scene& scene) {
    Object& eventObject = scene.CreateObject("EventSystem");
    engine::EventSystem& events = eventObject.AddComponent<engine::EventSystem>();
    kit::StyleFocus(events);
    engine::World& w = eventObject.GetWorld();
    // The focus rim and the key hints show from the start, as after a key press.
    engine::InputSystem::Of(w).Ui().Focus().NoteDevice(engine::InputDevice::Keyboard);
    Object& canvas = MakeCanvas(scene, "Canvas", 0);
    // Comes before the other content so that the picture lies behind it.
    Background(canvas);
    // The page view builds the HUD first and puts the page over it, as it would appear at the end
    // of a drive.
    if (view == View::Page || view == View::Hud) {
      Hud(canvas);
      if (view == View::Page) CompletePage(canvas, w);
    } else {
      KitView(canvas, w);
    }
  });
  world.LoadScene("UiKitDemo");
}

}  // namespace demo
