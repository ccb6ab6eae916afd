#include "engine/services/ads/AdViewSystem.h"

#include <gtest/gtest.h>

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

  MainThreadQueue queue;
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
  world.RunFrames(1);
  EXPECT_FALSE(view->BannerAt(AdPosition::Top)->ActiveSelf());  // not filled yet
  world.RunFor(0.2);

  Object& topWidget = *view->BannerAt(AdPosition::Top);
  Object& rectWidget = *view->BannerAt(AdPosition::BottomLeft);
  ASSERT_TRUE(topWidget.ActiveInHierarchy());
  ASSERT_TRUE(rectWidget.ActiveInHierarchy());
  const Rect canvas = CanvasRect(*view->Root(), screen);
  const Rect topRect = CanvasRect(topWidget, screen);
  EXPECT_FLOAT_EQ(topRect.size.x, 320.0f);
  EXPECT_FLOAT_EQ(topRect.size.y, 50.0f);
  EXPECT_FLOAT_EQ(topRect.Max().y, canvas.Max().y);            // at the top
  EXPECT_FLOAT_EQ(topRect.Center().x, canvas.Center().x);      // centred
  const Rect rectRect = CanvasRect(rectWidget, screen);
  EXPECT_FLOAT_EQ(rectRect.size.x, 300.0f);
  EXPECT_FLOAT_EQ(rectRect.size.y, 250.0f);
  EXPECT_FLOAT_EQ(rectRect.min.x, canvas.min.x);               // bottom-left corner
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
  const Rect topRect = ScreenRect(*view->BannerAt(AdPosition::Top), screen);
  const Rect cornerRect = ScreenRect(*view->BannerAt(AdPosition::BottomLeft), screen);
  ASSERT_EQ(safeArea.CoverRects(screen).size(), 2u);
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
  const Rect closeRect = ScreenRect(*view->CloseButton(), screen);
  const glm::vec2 tapAt{closeRect.Center().x, screen.y - closeRect.Center().y};  // input is y-down
  EXPECT_EQ(input.ButtonAt(tapAt), nullptr);  // hidden: no tap reaches it

  world.RunFor(1.1);
  ASSERT_TRUE(view->CloseButton()->ActiveInHierarchy());
  EXPECT_TRUE(input.Tap(tapAt));
  world.RunFrames(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(view->FullScreen()->ActiveSelf());
}

}  // namespace
}  // namespace engine
