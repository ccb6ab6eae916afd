/*
 * Checks how the screen area left free by registered covers is found and how canvases that follow
 * it are laid out. LargestClearRect is tested alone on plain rectangles first. The fixture then
 * registers a banner on one canvas as a cover and measures a second, following canvas through
 * ScreenRect. Both canvases share one world, whose SafeArea system holds the covers, and the
 * rectangles are asked for again after each change without running a frame.
 */
#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << what;
  EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3) << what;
  EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3) << what;
}

TEST(LargestClearRectTest, KeepsTheBiggestPartNoCoverTouches) {
  const Rect screen{{0, 0}, {1280, 720}};
  const Rect top{{360, 632}, {560, 88}};  // a banner at the top, centred
  const Rect corner{{0, 0}, {525, 438}};  // a rectangle at the bottom left
  struct Case {
    const char* what;
    std::vector<Rect> covers;
    Rect expected;
  };
  // The expected part is the free rectangle with the largest area. For the corner cover, the part
  // beside it has 755 x 720 = 543600 pixels and the part above it 1280 x 282 = 360960. With both
  // covers, 755 x 632 = 477160 beats the full-width band between them, 1280 x 194 = 248320.
  const Case cases[] = {
      {"no cover", {}, screen},
      {"a top banner leaves the full width below it", {top}, Rect{{0, 0}, {1280, 632}}},
      {"a corner rectangle leaves the full height beside it", {corner}, Rect{{525, 0}, {755, 720}}},
      {"both: beside the rectangle and below the banner", {top, corner}, Rect{{525, 0}, {755, 632}}},
      {"a cover off the screen changes nothing", {Rect{{1300, 0}, {100, 100}}}, screen},
      {"a cover partly off the screen counts with its part on it",
       {Rect{{-100, -100}, {300, 920}}},
       Rect{{200, 0}, {1080, 720}}},
      {"nothing left: the whole screen", {screen}, screen},
      {"strips at the top and the bottom leave the band between",
       {Rect{{0, 0}, {1280, 100}}, Rect{{0, 620}, {1280, 100}}},
       Rect{{0, 100}, {1280, 520}}},
  };
  for (const Case& c : cases) ExpectRect(SafeArea::LargestClearRect(screen, c.covers), c.expected, c.what);
}

class SafeAreaLayoutTest : public ::testing::Test {
 protected:
  static Object& Element(Object& parent, glm::vec2 anchor, glm::vec2 size) {
    Object& object = parent.GetWorld().CreateObject("e");
    object.SetParent(&parent);
    // The anchor doubles as the pivot and the offset is zero, so the element sits flush with the
    // edge or corner its anchor names.
    object.AddComponent<RectTransform>().Place(anchor, glm::vec2(0.0f), size, anchor);
    return object;
  }
  static Object& CanvasObject(World& world, glm::vec2 reference, bool follow) {
    Object& object = world.CreateObject("canvas");
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = reference;
    // Expand takes the smaller of the two ratios, so the whole reference always fits into the area
    // given to the canvas.
    canvas.screenMatch = Canvas::ScreenMatch::Expand;
    canvas.followSafeArea = follow;
    return object;
  }

  World world;
  const glm::vec2 screen{1280, 720};
  // Covers on a canvas of screen pixels: a banner 560x88 at the top centre.
  Object& covers = CanvasObject(world, screen, false);
  // Lies at x 360 to 920 and y 632 to 720, the same rectangle as the top banner in the cases
  // above.
  Object& banner = Element(covers, {0.5f, 1.0f}, {560, 88});
  // The UI: 1920x1080 reference pixels, following the safe area.
  Object& ui = CanvasObject(world, {1920, 1080}, true);
  Object& centred = Element(ui, {0.5f, 0.5f}, {400, 200});
  Object& corner = Element(ui, {0.0f, 1.0f}, {100, 100});
  void SetUp() override { world.GetSystem<SafeArea>().AddCover(banner); }
};

TEST_F(SafeAreaLayoutTest, AFollowingCanvasLaysOutInWhatTheCoversLeaveAndFollowsThem) {
  // Below the banner: 1280x632 pixels, the reference fits by its height (632 / 1080).
  const float factor = 632.0f / 1080.0f;
  // The width ratio would be 1280 / 1920 = 0.667; the height ratio of about 0.585 is smaller and
  // wins.
  EXPECT_NEAR(CanvasScale(*ui.GetComponent<Canvas>(), screen), factor, 1e-5);
  ExpectRect(ScreenRect(ui, screen), Rect{{0, 0}, {1280, 632}}, "the canvas");
  ExpectRect(ScreenRect(centred, screen),
             Rect{glm::vec2(640, 316) - glm::vec2(200, 100) * factor, glm::vec2(400, 200) * factor},
             "centred in the safe area");
  ExpectRect(ScreenRect(corner, screen), Rect{{0, 632 - 100 * factor}, glm::vec2(100 * factor)},
             "its corner under the banner");

  banner.SetActive(false);
  ExpectRect(ScreenRect(ui, screen), Rect{{0, 0}, {1280, 720}}, "a hidden cover leaves the whole screen");
  ExpectRect(ScreenRect(corner, screen), Rect{{0, 720 - 100 * 720.0f / 1080.0f}, glm::vec2(100 * 720.0f / 1080.0f)},
             "the corner back at the top");
}

TEST_F(SafeAreaLayoutTest, AScreenFillingElementSpansTheWindowAndOtherCanvasesTheScreen) {
  Object& backdrop = world.CreateObject("backdrop");
  backdrop.SetParent(&centred);
  RectTransform& rect = backdrop.AddComponent<RectTransform>();
  rect.Stretch();
  // Stretch alone would fill the 400x200 parent. This flag makes the element ignore both its
  // parent and the safe area.
  rect.fillScreen = true;
  ExpectRect(ScreenRect(backdrop, screen), Rect{{0, 0}, {1280, 720}}, "a backdrop under the banner too");

  Object& other = CanvasObject(world, {1920, 1080}, false);
  ExpectRect(ScreenRect(other, screen), Rect{{0, 0}, {1280, 720}}, "a canvas that does not follow");
  // A cover on a following canvas would move with what it covers: it is left out.
  Object& follower = Element(ui, {0.0f, 0.0f}, {300, 300});
  world.GetSystem<SafeArea>().AddCover(follower);
  // Only the banner counts, although the follower was added as well. Removing the banner then
  // leaves an empty list, which shows that the one entry was not the follower.
  EXPECT_EQ(world.GetSystem<SafeArea>().CoverRects(screen).size(), 1u);
  world.GetSystem<SafeArea>().RemoveCover(banner);
  EXPECT_TRUE(world.GetSystem<SafeArea>().CoverRects(screen).empty());
}

}  // namespace
}  // namespace engine
