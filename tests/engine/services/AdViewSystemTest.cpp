/*
 * Runs the ad view in a small world against a house ad network and checks the widgets it draws,
 * the screen space they take and the closing of a full screen ad. An ad is created on the network,
 * loaded and shown; the load's answer waits in a queue that the world drains as frames run, and
 * the view follows. A test therefore runs frames between a change to an ad and the check of its
 * widget.
 */
#include "engine/services/ads/AdViewSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/common/MainThreadQueueSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

class AdViewSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddSystem(std::make_unique<MainThreadQueueSystem>(queue));
    view = &world.AddSystem(std::make_unique<AdViewSystem>(network));
    world.RunFrames(1);
  }
  static AdRequest Request() { return AdRequest::Builder().Build(); }

  // The network and the world's queue system share this queue; it is declared first so that it
  // outlives both.
  MainThreadQueue queue;
  // Loads answer after 0.1 seconds and an interstitial can be closed after 1; the waits in the
  // tests are chosen around these numbers.
  HouseAdNetwork network{AdNetworkBehaviour{.latencySeconds = 0.1, .interstitialCloseDelay = 1.0}, 3,
                         AdCreatives::Fallback(), queue};
  World world;
  AdViewSystem* view = nullptr;
  const glm::vec2 screen{1920.0f, 1080.0f};
};

TEST_F(AdViewSystemTest, BannersAreDrawnWhereTheyBelongOnlyWhileShownAndFilled) {
  auto top = network.CreateBannerView("t", AdSize::Banner(), AdPosition::Top);
  auto rect = network.CreateBannerView("r", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  top->LoadAd(Request());
  rect->LoadAd(Request());
  top->Show();
  rect->Show();
  // One frame is shorter than the latency: the widget can be looked up but is still inactive.
  world.RunFrames(1);
  EXPECT_FALSE(view->BannerAt(AdPosition::Top)->ActiveSelf());  // not filled yet
  world.RunFor(0.2);

  Object& topWidget = *view->BannerAt(AdPosition::Top);
  Object& rectWidget = *view->BannerAt(AdPosition::BottomLeft);
  ASSERT_TRUE(topWidget.ActiveInHierarchy());
  ASSERT_TRUE(rectWidget.ActiveInHierarchy());
  // In canvas units a banner keeps its nominal 320 by 50 whatever the scale, and y points up, so
  // Max().y is the top edge.
  const Rect canvas = CanvasRect(*view->Root(), screen);
  const Rect topRect = CanvasRect(topWidget, screen);
  EXPECT_FLOAT_EQ(topRect.size.x, 320.0f);
  EXPECT_FLOAT_EQ(topRect.size.y, 50.0f);
  EXPECT_FLOAT_EQ(topRect.Max().y, canvas.Max().y);        // at the top
  EXPECT_FLOAT_EQ(topRect.Center().x, canvas.Center().x);  // centred
  const Rect rectRect = CanvasRect(rectWidget, screen);
  EXPECT_FLOAT_EQ(rectRect.size.x, 300.0f);
  EXPECT_FLOAT_EQ(rectRect.size.y, 250.0f);
  EXPECT_FLOAT_EQ(rectRect.min.x, canvas.min.x);  // bottom-left corner
  EXPECT_FLOAT_EQ(rectRect.min.y, canvas.min.y);
  EXPECT_EQ(topWidget.FindChild("Headline")->GetComponent<Text>()->text, top->Creative()->headline);

  rect->Hide();
  world.RunFrames(1);
  EXPECT_FALSE(rectWidget.ActiveSelf());
}

TEST_F(AdViewSystemTest, TheShownBannersAreWhatTheSafeAreaLeavesOut) {
  auto top = network.CreateBannerView("t", AdSize::Banner(), AdPosition::Top);
  auto rect = network.CreateBannerView("r", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  top->LoadAd(Request());
  rect->LoadAd(Request());
  world.RunFor(0.2);
  const SafeArea& safeArea = world.GetSystem<SafeArea>();
  EXPECT_TRUE(safeArea.CoverRects(screen).empty());
  top->Show();
  rect->Show();
  world.RunFrames(1);
  // Screen pixels here, not canvas units, because the safe area is measured in them.
  const Rect topRect = ScreenRect(*view->BannerAt(AdPosition::Top), screen);
  const Rect cornerRect = ScreenRect(*view->BannerAt(AdPosition::BottomLeft), screen);
  ASSERT_EQ(safeArea.CoverRects(screen).size(), 2u);
  // The corner rectangle moves the left edge in and the top banner moves the upper edge down: at a
  // canvas scale of 1 the area would start at x 300 and end at y 1030.
  const Rect area = safeArea.Area(screen);
  EXPECT_FLOAT_EQ(area.min.x, cornerRect.Max().x);  // right of the rectangle
  EXPECT_FLOAT_EQ(area.Max().y, topRect.min.y);     // below the top banner
  EXPECT_FLOAT_EQ(area.Max().x, screen.x);
  top->Hide();
  rect->Hide();
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(safeArea.Area(screen).size.x * safeArea.Area(screen).size.y, screen.x * screen.y);
}

TEST_F(AdViewSystemTest, TheCloseButtonAppearsAfterTheWaitAndATapClosesTheAd) {
  auto ad = network.CreateInterstitialAd("i");
  bool closed = false;
  ad->OnAdClosed = [&] { closed = true; };
  ad->LoadAd(Request());
  world.RunFor(0.2);
  ad->Show();
  world.RunFrames(1);
  ASSERT_TRUE(view->FullScreen()->ActiveInHierarchy());
  EXPECT_FALSE(view->CloseButton()->ActiveSelf());

  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  UiInput input(world);
  input.SetScreenSize(screen);
  // The place is read while the button is hidden and tapped again once it appears. Layout counts y
  // from the bottom and input from the top, so a centre at y 1000 is tapped at y 80.
  const Rect closeRect = ScreenRect(*view->CloseButton(), screen);
  const glm::vec2 tapAt{closeRect.Center().x, screen.y - closeRect.Center().y};  // input is y-down
  EXPECT_EQ(input.ButtonAt(tapAt), nullptr);                                     // hidden: no tap reaches it

  world.RunFor(1.1);
  ASSERT_TRUE(view->CloseButton()->ActiveInHierarchy());
  EXPECT_TRUE(input.Tap(tapAt));
  world.RunFrames(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(view->FullScreen()->ActiveSelf());
}

// A creative with every part of the design, in each format.
AdCreatives DesignedCreatives() {
  // Parse refuses a list that lacks one of the formats, so all four get an entry; the comma goes
  // before each but the first.
  std::string list;
  for (const char* format : {"banner", "rectangle", "interstitial", "rewarded"}) {
    list += std::string(list.empty() ? "" : ",") + R"({"id": ")" + format + R"(", "format": ")" + format +
            R"(", "brand": "Corner Coffee", "headline": "Open all night", "body": "Half price after ten.",
               "callToAction": "Find us", "picture": "pic", "logo": "logo", "pattern": "rays", "patternColor": "#6B4A35",
               "background": "#3B2A20", "foreground": "#F5E6D3", "accent": "#E8913A"})";
  }
  Result<AdCreatives> parsed = AdCreatives::Parse(R"({"creatives": [)" + list + "]}", "designed.json");
  // A fatal gtest assertion cannot be used in a function that returns a value, so a parse error is
  // thrown.
  if (!parsed) throw std::runtime_error(parsed.Error());
  return std::move(*parsed);
}

// Allows half a unit of slack on each side for rounding: in a box that ends at x 320 a part may
// end at 320.5 but not at 320.6.
bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
}

// Each size composes the creative its own way, every shown part inside the ad and none over
// another's words; the picture, the brand and the action show what the creative says.
TEST(AdCreativeViewTest, EveryPartOfADesignedCreativeFitsItsBannerOrScreen) {
  // The fixture is tied to the fallback creatives, so this test builds its own network, again with
  // the queue declared first.
  MainThreadQueue queue;
  HouseAdNetwork network{AdNetworkBehaviour{.latencySeconds = 0.1, .interstitialCloseDelay = 1.0}, 3,
                         DesignedCreatives(), queue};
  World world;
  world.AddSystem(std::make_unique<MainThreadQueueSystem>(queue));
  AdViewSystem& view = world.AddSystem(std::make_unique<AdViewSystem>(network));
  auto strip = network.CreateBannerView("t", AdSize::Banner(), AdPosition::Top);
  auto card = network.CreateBannerView("r", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  auto full = network.CreateInterstitialAd("i");
  // Banners may be shown before their load answers; an interstitial must be loaded before Show has
  // an effect, so full is shown after the wait.
  for (BannerView* banner : {strip.get(), card.get()}) {
    banner->LoadAd(AdRequest::Builder().Build());
    banner->Show();
  }
  full->LoadAd(AdRequest::Builder().Build());
  world.RunFor(0.3);
  full->Show();
  world.RunFrames(1);

  const glm::vec2 screen(1920.0f, 1080.0f);
  for (Object* ad : {view.BannerAt(AdPosition::Top), view.BannerAt(AdPosition::BottomLeft), view.FullScreen()}) {
    ASSERT_TRUE(ad->ActiveInHierarchy());
    const Rect box = CanvasRect(*ad, screen);
    SCOPED_TRACE(box.size.x);
    std::vector<std::pair<std::string, Rect>> words;
    for (const char* name : {"Picture", "Headline", "Body", "Action", "AdMark", "Brand", "Logo"}) {
      const Object* part = ad->FindChild(name);
      ASSERT_NE(part, nullptr) << name;
      // A hidden part takes no place, so it is neither measured nor kept for the overlap check.
      if (!part->ActiveSelf()) continue;
      const Rect rect = CanvasRect(*part, screen);
      EXPECT_TRUE(Inside(rect, box)) << name << " leaves the ad";
      // Each part is checked against those before it, so a pair is compared once. Touching edges
      // count as apart, as with 0 to 100 and 100 to 200.
      for (const auto& [other, otherRect] : words) {
        const bool apart = rect.min.x >= otherRect.Max().x || otherRect.min.x >= rect.Max().x ||
                           rect.min.y >= otherRect.Max().y || otherRect.min.y >= rect.Max().y;
        EXPECT_TRUE(apart) << name << " over " << other;
      }
      words.emplace_back(name, rect);
    }
    EXPECT_TRUE(ad->FindChild("Picture")->ActiveSelf());
    EXPECT_EQ(ad->FindChild("Picture")->GetComponent<Image>()->sprite, "pic");
    EXPECT_EQ(ad->FindChild("Action")->FindChild("Label")->GetComponent<Text>()->text, "Find us");
    EXPECT_EQ(ad->FindChild("Pattern")->GetComponent<Image>()->sprite, "rays");
    // Without this, an ad that hid most of the seven parts would pass the checks above.
    EXPECT_GE(words.size(), 5u);
  }
  // The strip has no room for the logo; the card and the screen show it beside the brand.
  EXPECT_FALSE(view.BannerAt(AdPosition::Top)->FindChild("Logo")->ActiveSelf());
  EXPECT_TRUE(view.BannerAt(AdPosition::BottomLeft)->FindChild("Logo")->ActiveSelf());
  EXPECT_EQ(view.FullScreen()->FindChild("Brand")->GetComponent<Text>()->text, "Corner Coffee");
  // Shown ads are laid out again every frame and change nothing in the scene by it.
  const std::uint64_t version = world.StructureVersion();
  world.RunFrames(3);
  EXPECT_EQ(world.StructureVersion(), version);
}

// A creative of words alone shows no empty picture, logo, pattern or button.
TEST_F(AdViewSystemTest, APlainCreativeHidesTheDesignItLeavesOut) {
  auto top = network.CreateBannerView("t", AdSize::Banner(), AdPosition::Top);
  // The fallback creative has no design parts, yet the widget keeps a child for each one, so they
  // are inactive rather than missing.
  top->LoadAd(Request());
  top->Show();
  world.RunFor(0.2);
  Object& widget = *view->BannerAt(AdPosition::Top);
  for (const char* name : {"Picture", "Logo", "Pattern", "Action", "Brand"}) {
    EXPECT_FALSE(widget.FindChild(name)->ActiveSelf()) << name;
  }
  EXPECT_TRUE(widget.FindChild("Headline")->ActiveSelf());
  EXPECT_TRUE(widget.FindChild("AdMark")->ActiveSelf());
}

}  // namespace
}  // namespace engine
