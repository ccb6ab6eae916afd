// Every screen of the game, as its scene builds it in each language, with every combination of
// the two banners shown, at four window sizes: no button, text or other drawn element may leave
// the window or overlap a shown banner, every text fits its box, and no icon covers a text;
// with a pointer and with the keys in use (key caps and key texts on the buttons).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/services/Services.h"
#include "engine/services/ads/AdViewSystem.h"
#include "engine/services/common/Content.h"
#include "engine/services/localization/Localization.h"
#include "engine/services/localization/LocalizationTable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/core/GameIdentity.h"
#include "game/core/LevelRecords.h"
#include "game/menus/Carselection.h"
#include "game/menus/MenuScenes.h"
#include "game/menus/MenuScript.h"
#include "game/menus/Settings.h"
#include "game/menus/UI.h"
#include "game/overlays/GlobalUIController.h"
#include "game/pages/RewardPage.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplaysPage.h"
#include "game/scenes/GameScenes.h"
#include "game/session/CarManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "tests/game/remote/ServicesWorld.h"

namespace {

using engine::Object;
using engine::Rect;
using Velmora::GlobalUIController;
using Velmora::Ads::BannerPlacement;

constexpr float kSlack = 1.0f;  // pixels of rounding allowed at every edge

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  const glm::vec2 low = glm::max(a.min, b.min);
  const glm::vec2 high = glm::min(a.Max(), b.Max());
  return high.x - low.x > kSlack && high.y - low.y > kSlack;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "[" << r.min.x << "," << r.min.y << " " << r.size.x << "x" << r.size.y << "]";
  return out.str();
}

// The object's path from its canvas, for messages.
std::string PathOf(const Object& object) {
  std::string path = object.name;
  for (const Object* at = object.Parent(); at != nullptr; at = at->Parent()) path = at->name + "/" + path;
  return path;
}

// The scale the painter draws the element at (its own and its ancestors' up to the canvas).
float ElementScale(const Object& element) {
  float scale = 1.0f;
  for (const Object* at = &element; at != nullptr && at->GetComponent<engine::Canvas>() == nullptr; at = at->Parent()) {
    scale *= at->transform.localScale.x;
  }
  return scale;
}

// Laid out against the whole window (a backdrop) rather than the safe area.
bool FillsScreen(const Object& element) {
  for (const Object* at = &element; at != nullptr; at = at->Parent()) {
    const auto* rect = at->GetComponent<engine::RectTransform>();
    if (rect != nullptr && rect->fillScreen) return true;
  }
  return false;
}

bool IsIcon(const engine::Image& image) { return image.sprite.rfind("icon/", 0) == 0; }

bool IsAncestor(const Object& ancestor, const Object& of) {
  for (const Object* at = of.Parent(); at != nullptr; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// What a text draws, laid out as the painter lays it out: the box of its lines on screen, and
// whether it fits its rect (every line, and every word on one line).
struct DrawnText {
  Rect extent;
  bool fits = true;
};
DrawnText LayOut(const engine::Text& text, const Rect& rect, float factor, float scale) {
  const engine::Font* font = engine::DefaultFont(text.bold);
  engine::TextStyle style;
  style.size = text.fontSize * factor;
  using H = engine::HorizontalAlign;
  using V = engine::VerticalAlign;
  const int align = static_cast<int>(text.alignment);
  style.horizontal = align % 3 == 0 ? H::Left : (align % 3 == 1 ? H::Center : H::Right);
  style.vertical = align / 3 == 0 ? V::Top : (align / 3 == 1 ? V::Middle : V::Bottom);
  // Laid out in the unscaled box, drawn scaled from the box's top left.
  const glm::vec2 box = rect.size / scale;
  const engine::TextLayoutResult layout = engine::LayoutText(*font, text.text, style, box);
  float left = box.x;
  float right = 0.0f;
  for (const engine::TextLine& line : layout.lines) {
    if (line.width <= 0.0f) continue;
    left = std::min(left, line.left);
    right = std::max(right, line.left + line.width);
  }
  float top = 0.0f;
  if (style.vertical == V::Middle) top = (box.y - layout.size.y) * 0.5f;
  if (style.vertical == V::Bottom) top = box.y - layout.size.y;
  DrawnText drawn;
  drawn.extent = Rect{{rect.min.x + left * scale, rect.Max().y - (top + layout.size.y) * scale},
                      glm::vec2(std::max(right - left, 0.0f), layout.size.y) * scale};
  drawn.fits = layout.size.x <= box.x + kSlack && layout.size.y <= box.y + kSlack;
  // A word wider than the box would be broken between its letters.
  engine::TextStyle oneLine = style;
  oneLine.wrap = false;
  std::istringstream words(text.text);
  for (std::string word; words >> word;) {
    if (engine::LayoutText(*font, word, oneLine, box).size.x > box.x + kSlack) drawn.fits = false;
  }
  return drawn;
}

// Every fault of the screen's layout on a window of that size, one line each.
std::vector<std::string> LayoutFaults(engine::World& world, glm::vec2 window) {
  const Rect screen{glm::vec2(0.0f), window};
  const std::vector<Rect> banners = world.GetSystem<engine::SafeArea>().CoverRects(window);
  const Object* ads = world.FindSystem<engine::AdViewSystem>()->Root();
  std::vector<std::string> faults;
  // What is drawn, in drawing order: icons, texts, and backdrops, which hide what came before.
  struct Drawn {
    const Object* object;
    Rect rect;
    enum { Icon, Text, Backdrop, Opaque } kind;
    DrawnText text;
  };
  std::vector<Drawn> drawnInOrder;
  for (const engine::Canvas* canvas : engine::CanvasesInDrawOrder(world)) {
    if (&canvas->GetObject() == ads) continue;
    const float factor = engine::CanvasScale(*canvas, window);
    std::function<void(const Object&)> visit = [&](const Object& object) {
      if (!object.ActiveInHierarchy()) return;
      if (&object != &canvas->GetObject() && object.GetComponent<engine::Canvas>() != nullptr) return;  // its own turn
      const float scale = ElementScale(object);
      const Rect rect = engine::ScreenRect(object, window);
      auto place = [&](const char* kind) {
        const std::string what = std::string(kind) + " " + PathOf(object) + " " + Describe(rect);
        if (!Inside(rect, screen)) faults.push_back(what + " leaves the window");
        for (const Rect& banner : banners) {
          if (Overlap(rect, banner)) faults.push_back(what + " is under a banner " + Describe(banner));
        }
      };
      if (scale > 0.0f && engine::GroupAlpha(object) > 0.0f) {
        const auto* button = object.GetComponent<engine::Button>();
        const auto* image = object.GetComponent<engine::Image>();
        const auto* text = object.GetComponent<engine::Text>();
        const bool painted = image != nullptr && image->Enabled() && image->color.a > 0.0f;
        if (button != nullptr && button->Enabled()) {
          place("button");
        } else if (painted && !FillsScreen(object)) {
          place("element");
        }
        if (painted && IsIcon(*image)) {
          drawnInOrder.push_back({&object, rect, Drawn::Icon, {}});
        } else if (painted && image->color.a * engine::GroupAlpha(object) >= 0.99f) {
          drawnInOrder.push_back({&object, rect, Drawn::Opaque, {}});
        }
        if (painted && object.GetComponent<engine::RectTransform>()->fillScreen) {
          drawnInOrder.push_back({&object, rect, Drawn::Backdrop, {}});
        }
        if (text != nullptr && text->Enabled() && !text->text.empty() && text->color.a > 0.0f) {
          place("text");
          const DrawnText laidOut = LayOut(*text, rect, factor, scale);
          if (!laidOut.fits) {
            faults.push_back("text " + PathOf(object) + " \"" + text->text + "\" does not fit " + Describe(rect));
          }
          drawnInOrder.push_back({&object, rect, Drawn::Text, laidOut});
        }
      }
      for (std::size_t i = 0; i < object.ChildCount(); ++i) visit(object.Child(i));
    };
    visit(canvas->GetObject());
  }
  // A text and an icon in the same layer (no backdrop drawn between them) must not meet, unless
  // something opaque drawn later hides the text altogether (a padlock over a locked number).
  auto hidden = [&](std::size_t at) {
    const Rect& extent = drawnInOrder[at].text.extent;
    for (std::size_t k = at + 1; k < drawnInOrder.size(); ++k) {
      if (drawnInOrder[k].kind == Drawn::Opaque && Inside(extent, drawnInOrder[k].rect)) return true;
    }
    return false;
  };
  // A text on a plate of its own drawn over the icon (a key cap on a button's corner) is read
  // against the plate, not the icon.
  auto onOwnPlate = [&](std::size_t icon, std::size_t at) {
    for (std::size_t k = icon + 1; k < at; ++k) {
      if (drawnInOrder[k].kind == Drawn::Opaque && Inside(drawnInOrder[at].text.extent, drawnInOrder[k].rect))
        return true;
    }
    return false;
  };
  std::size_t layer = 0;
  for (std::size_t i = 0; i < drawnInOrder.size(); ++i) {
    if (drawnInOrder[i].kind == Drawn::Backdrop) layer = i;
    if (drawnInOrder[i].kind != Drawn::Text || hidden(i)) continue;
    const Drawn& text = drawnInOrder[i];
    for (std::size_t j = layer; j < drawnInOrder.size(); ++j) {
      if (j > i && drawnInOrder[j].kind == Drawn::Backdrop) break;
      const Drawn& icon = drawnInOrder[j];
      if (icon.kind != Drawn::Icon || IsAncestor(*icon.object, *text.object)) continue;
      if (j < i && onOwnPlate(j, i)) continue;
      if (Overlap(text.text.extent, icon.rect)) {
        faults.push_back("icon " + PathOf(*icon.object) + " meets \"" +
                         text.object->GetComponent<engine::Text>()->text + "\" of " + PathOf(*text.object));
      }
    }
  }
  return faults;
}

class ScreenLayout;

// A screen: the scene it is in (with the level for the game scene) and how to bring it up.
struct ScreenCase {
  const char* name;
  const char* scene;
  int level;
  std::function<void(ScreenLayout&)> show;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// The languages of the game's terms table.
std::vector<std::string> Languages() {
  const auto table = engine::LocalizationTable::Load(engine::ContentPath(engine::Localization::kDefaultTableFile));
  return table ? table->Languages() : std::vector<std::string>{};
}

class ScreenLayout : public testing_support::ServicesWorld,
                     public ::testing::WithParamInterface<std::tuple<ScreenCase, std::string>> {
 public:
  GlobalUIController& Overlays() { return *GlobalUIController::Instance(); }
  GameUI& Hud() { return *GameUI::instance.Get(); }
  void Show(const engine::Ref<Object>& object, bool shown = true) { engine::SetShown(object, shown); }
  engine::World& World() { return *world; }
  const std::filesystem::path& DataDir() const { return dataDir; }

 protected:
  void SetUp() override {
    ServicesWorld::SetUp();
    engine::ServicesOptions options;
    options.ads = {.fill = 1.0, .latencySeconds = 0.05};
    options.seed = 3;
    Start(options);
    // Interstitials would cover the screen under test; the banners are what matters here.
    SetRemote({{Velmora::Constants::SHOW_INTERSTITIAL, "false"}});
    ASSERT_TRUE(engine::Localization::Main()
                    .Configure({engine::ContentPath(engine::Localization::kDefaultTableFile), {}, std::string("en")})
                    .Ok());
    ASSERT_TRUE(engine::Localization::Main().SetCurrentLanguage(std::get<1>(GetParam())));
    world->AddSystem(std::make_unique<engine::AdViewSystem>(engine::Services::Ads()));
    // The game's menu has the replays button and page, as the game installs them.
    game::InstallReplaysPage(dataDir / "replays", [](const std::filesystem::path&) { return true; });
    game::RegisterGameScenes(*world);
    world->LoadScene(game::kStartupScene);
    world->RunFor(2.5);  // the banners are made and filled 2.1 s after the ad facade starts
  }
  void TearDown() override {
    game::SetReplaysPageBuilder({});
    Velmora::Ads::AdManager::OnInterstitialClosedEvent.Clear();
    engine::Localization::Main().Clear();
    ServicesWorld::TearDown();
  }

  void ShowBanners(bool top, bool rectangle) {
    auto* adapter =
        Velmora::Ads::AdManager::Instance()->GetObject().GetComponent<Velmora::Ads::GoogleMobileAdsManager>();
    for (const auto& [placement, shown] :
         {std::pair{BannerPlacement::TOP, top}, std::pair{BannerPlacement::RECTANGLE, rectangle}}) {
      const auto& view = adapter->bannerViews[static_cast<std::size_t>(placement)];
      ASSERT_TRUE(view && view->IsLoaded());
      if (shown) {
        view->Show();
      } else {
        view->Hide();
      }
    }
    world->Tick();
  }
};

TEST_P(ScreenLayout, ClearOfTheBannersInsideTheWindowAndEveryTextFits) {
  const ScreenCase& screen = std::get<0>(GetParam());
  if (std::string(screen.scene) != game::kStartupScene) {
    Velmora::StaticDataHandler::Instance()->SelectedLevel = screen.level;
    Velmora::StaticDataHandler::Instance()->SelectedCar = 0;
    world->LoadScene(screen.scene);
    world->RunFor(0.5);
  }
  screen.show(*this);
  world->RunFor(2.0);  // pop-ins and delayed buttons
  const glm::vec2 windows[] = {{1280, 720}, {1920, 1080}, {1280, 1024}, {2560, 1080}};
  engine::UiFocus& focus = engine::InputSystem::Of(*world).Ui().Focus();
  // With a mouse or a finger, and with the keys (which put key caps on the buttons and key
  // texts such as "Press Q to answer" in place of the tap texts).
  for (const engine::InputDevice device : {engine::InputDevice::Pointer, engine::InputDevice::Keyboard}) {
    focus.NoteDevice(device);
    world->Tick();
    const char* using_ = device == engine::InputDevice::Pointer ? "pointer" : "keys";
    for (const bool top : {false, true}) {
      for (const bool rectangle : {false, true}) {
        ShowBanners(top, rectangle);
        for (const glm::vec2 window : windows) {
          for (const std::string& fault : LayoutFaults(*world, window)) {
            ADD_FAILURE() << window.x << "x" << window.y << " " << using_ << (top ? " top" : "")
                          << (rectangle ? " rectangle" : "") << ": " << fault;
          }
        }
      }
    }
  }
}

using Layout = ScreenLayout;
constexpr const char* kStartup = game::kStartupScene;
constexpr const char* kMenu = Velmora::Constants::HOME;
constexpr const char* kGarage = Velmora::Constants::CAR_SELECTION;
constexpr const char* kLevel = Velmora::Constants::GAME_SCENE;

void ShowMenuPage(engine::Ref<Object> UI::*page) {
  UI& ui = *UI::Instance();
  engine::SetShown(ui.Menu, false);
  engine::SetShown(ui.*page, true);
}
void ShowNamed(Layout& t, const char* name) {
  Object* page = nullptr;
  t.World().ForEachObject([&](Object& object) {
    if (page == nullptr && object.name == name) page = &object;
  });
  ASSERT_NE(page, nullptr) << name;
  page->SetActive(true);
}

// The replays page over a folder of rides: one of each result, the longest names a taxi has.
void ShowReplays(Layout& t, bool withRides) {
  game::ReplaysPage& page =
      *UI::Instance()->Menu->GetComponent<MenuScript>()->replaysPage->GetComponent<game::ReplaysPage>();
  page.folder = t.DataDir() / "replays-shown";
  std::filesystem::create_directories(page.folder);
  if (withRides) {
    const game::RideOutcome outcomes[] = {game::RideOutcome::Completed, game::RideOutcome::Failed,
                                          game::RideOutcome::Left};
    for (int i = 0; i < 6; ++i) {
      game::LevelRecording ride;
      ride.gameVersion = i == 5 ? "0.0.1" : game::GameVersion();  // the last is unplayable
      ride.contentHash = game::ContentHash();
      ride.level = 14 - i;
      ride.car = i % 4;
      ride.recordedAt = 1767225600 + 3600 * i;
      ride.end.outcome = outcomes[i % 3];
      ride.end.timeSpent = 1099.99;
      ASSERT_TRUE(game::SaveRecording(game::NewRecordingPath(page.folder, ride.recordedAt, ride.level), ride));
    }
  }
  engine::SetShown(UI::Instance()->Menu->GetComponent<MenuScript>()->replaysPage, true);
  engine::SetShown(UI::Instance()->Menu, false);  // the page takes the menu's place
}

// Each screen, in the scene that shows it.
std::vector<ScreenCase> Screens() {
  return {ScreenCase{"logo", kStartup, 0, [](Layout&) {}},
          ScreenCase{"loading", kStartup, 0, [](Layout& s) { s.Show(s.Overlays().loadingScreen); }},
          ScreenCase{"start", kStartup, 0,
                     [](Layout& s) {
                       s.Show(s.Overlays().loadingScreen);
                       s.Show(s.Overlays().startScreen);
                     }},
          ScreenCase{"no_internet", kStartup, 0, [](Layout& s) { s.Show(s.Overlays().internetCheckScreen); }},
          ScreenCase{"menu", kMenu, 0, [](Layout&) {}},
          ScreenCase{"levels", kMenu, 0, [](Layout&) { ShowMenuPage(&UI::LevelSelection); }},
          ScreenCase{"levels_with_records", kMenu, 0,
                     [](Layout& s) {
                       s.World().Store().SetInt(Velmora::Constants::LEVELS_UNLOCKED, 16);
                       game::LevelRecords records(s.World().Store());
                       for (int level = 0; level < 15; ++level) records.Submit(level, 1099.99 - level, 99.9);
                       ShowMenuPage(&UI::LevelSelection);
                     }},
          ScreenCase{"replays_empty", kMenu, 0, [](Layout& s) { ShowReplays(s, false); }},
          ScreenCase{"replays", kMenu, 0, [](Layout& s) { ShowReplays(s, true); }},
          ScreenCase{"settings", kMenu, 0, [](Layout&) { ShowMenuPage(&UI::Settings); }},
          ScreenCase{"controls", kMenu, 0,
                     [](Layout&) {
                       ShowMenuPage(&UI::Settings);
                       UI::Instance()->Settings->GetComponent<Settings>()->OnClickControls();
                     }},
          ScreenCase{"simple_settings", kMenu, 0, [](Layout& s) { ShowNamed(s, "SimpleSettings"); }},
          ScreenCase{"modes", kMenu, 0, [](Layout& s) { ShowNamed(s, "ThemeSelection"); }},
          ScreenCase{"exit", kMenu, 0, [](Layout& s) { s.Show(s.Overlays().exitScreen); }},
          ScreenCase{"rate_us", kMenu, 0, [](Layout& s) { s.Overlays().ShowRate(true); }},
          ScreenCase{"ad_loading", kMenu, 0, [](Layout& s) { s.Show(s.Overlays().AdLoadingScreen); }},
          ScreenCase{"garage", kGarage, 0, [](Layout&) {}},
          ScreenCase{"buy", kGarage, 0, [](Layout&) { Carselection::Instance()->rightButton(); }},
          ScreenCase{"not_enough_cash", kGarage, 0,
                     [](Layout&) { engine::SetShown(Carselection::Instance()->notEnough, true); }},
          ScreenCase{"objective", kGarage, 0,
                     [](Layout&) { engine::SetShown(Carselection::Instance()->ObjectivePage, true); }},
          ScreenCase{"car_loading", kGarage, 0,
                     [](Layout&) { engine::SetShown(Carselection::Instance()->loadingPage, true); }},
          ScreenCase{"phone", kLevel, 2, [](Layout& s) { s.Show(s.Hud().DailerButton); }},
          ScreenCase{"dialer", kLevel, 2, [](Layout& s) { s.Show(s.Hud().DailerPanel); }},
          ScreenCase{"driving", kLevel, 2, [](Layout&) { GameManager::_instance->ShowDrivingHud(); }},
          ScreenCase{"first_level_hints", kLevel, 0,
                     [](Layout& s) {
                       GameManager::_instance->ShowDrivingHud();
                       s.Show(s.Hud().PointingHand);
                       s.Show(s.Hud().MapPointingHand);
                     }},
          ScreenCase{"info_pick_up", kLevel, 2, [](Layout& s) { s.Show(s.Hud().PassengerInfoPage); }},
          ScreenCase{"info_drop", kLevel, 2,
                     [](Layout& s) {
                       CarManager::instance->Dropcomplete = true;
                       s.Show(s.Hud().PassengerInfoPage);
                     }},
          ScreenCase{"reward", kLevel, 2, [](Layout& s) { s.Show(s.Hud().RewardPage); }},
          ScreenCase{"reward_doubled", kLevel, 2,
                     [](Layout& s) {
                       s.Show(s.Hud().RewardPage);
                       engine::SetShown(s.Hud().RewardPage->GetComponent<RewardPage>()->doubleCashObj, true);
                     }},
          ScreenCase{"complete", kLevel, 2,
                     [](Layout& s) {
                       Velmora::StaticDataHandler::Instance()->cashCollected = 12500;
                       s.World().Store().SetInt(Velmora::Constants::RATED, 1);
                       s.Show(s.Hud().CompletePage);
                     }},
          ScreenCase{"complete_rate_us", kLevel, 2,
                     [](Layout& s) {
                       s.Show(s.Hud().CompletePage);
                       s.Overlays().ShowRate(false);
                     }},
          ScreenCase{"failed", kLevel, 2,
                     [](Layout&) { GameManager::_instance->Setstatus(GameManager::GameStatus::FAILED); }},
          ScreenCase{"pause", kLevel, 2, [](Layout& s) { s.Show(s.Hud().PausePage); }},
          ScreenCase{"out_of_fuel", kLevel, 2, [](Layout& s) { s.Show(s.Hud().OutOfFuel); }},
          ScreenCase{"out_of_time", kLevel, 2, [](Layout& s) { s.Show(s.Hud().OutOfTime); }}};
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(Screens()), ::testing::ValuesIn(Languages())),
                         [](const ::testing::TestParamInfo<ScreenLayout::ParamType>& param) {
                           return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param);
                         });

}  // namespace
