/*
 * Checks the icon set from its names down to its pixels. The first test ties each icon to one name
 * and one sprite key, and the second paints every icon and measures coverage, margins and colour.
 * The last one runs a world to show that registering the kit stores only recipes, and that a
 * picture is painted once a render system draws it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.h"
#include "engine/render/image/SpriteRecipes.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/render/scene/SpriteLibrary.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Icons.h"
#include "game/ui/KitSprites.h"

namespace kit {
namespace {

TEST(IconsTest, EveryIconHasOneNameAndSprite) {
  std::set<std::string> names;
  for (const IconInfo& info : AllIcons()) {
    // insert reports false in `second` for a name already in the set, so a duplicate fails here.
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_EQ(IconSprite(info.icon), std::string("icon/") + info.name);
    EXPECT_EQ(IconNamed(info.name), info.icon);
  }
  EXPECT_FALSE(IconNamed("no-such-icon").has_value());
}

// Each picture has a body, stays inside its square, and glyphs are white (so tints work).
TEST(IconsTest, EveryIconIsDrawnInsideItsSquare) {
  // The small size shows whether thin shapes survive, the other is the size the library really
  // paints.
  for (int pixels : {48, kIconPixels}) {
    for (const IconInfo& info : AllIcons()) {
      const engine::ImageRgba image = PaintIcon(info.icon, pixels);
      ASSERT_EQ(image.width, pixels);
      double covered = 0.0;
      int edge = 0, colored = 0;
      for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
          const glm::u8vec4 p = image.At(x, y);
          covered += p.a / 255.0;
          const bool border = x == 0 || y == 0 || x == pixels - 1 || y == pixels - 1;
          if (border) edge = std::max(edge, static_cast<int>(p.a));
          // Only pixels more than half opaque count, so faint edge pixels cannot make a glyph look
          // coloured. Channels down to 235 still pass as white.
          if (p.a > 128 && (p.r < 235 || p.g < 235 || p.b < 235)) ++colored;
        }
      }
      // Coverage is weighted by alpha: at 48 pixels the square holds 2304, so an icon needs the
      // equivalent of more than 276 opaque ones.
      const double share = covered / (pixels * pixels);
      EXPECT_GT(share, 0.12) << info.name << " at " << pixels;
      EXPECT_LT(share, 0.8) << info.name << " at " << pixels;
      EXPECT_LT(edge, 128) << info.name << " is cut at the edge at " << pixels;
      if (info.glyph) {
        EXPECT_EQ(colored, 0) << info.name << " is a glyph and should be white";
      } else {
        EXPECT_GT(colored, 0) << info.name << " should carry colours";
      }
    }
  }
}

TEST(IconsTest, PicturesArePaintedOnlyWhenAWindowDrawsThem) {
  engine::World world;
  RegisterKit(world);
  engine::Image& image = world.CreateObject("PauseIcon").AddComponent<engine::Image>();
  image.sprite = IconSprite(Icon::Pause);
  world.RunFrames(2);
  const engine::SpriteLibrary& library = world.GetSystem<engine::SpriteLibrary>();
  EXPECT_EQ(library.Find(IconSprite(Icon::Pause)), nullptr);  // headless: nothing painted
  EXPECT_TRUE(engine::SpriteRecipes::Of(world).Has(IconSprite(Icon::Taxi)));

  // Adding the render system to the same world makes drawing the only difference between the two
  // halves of the test.
  world.AddSystem(std::make_unique<engine::RenderSystem>());
  world.RunFrames(1);
  ASSERT_NE(library.Find(IconSprite(Icon::Pause)), nullptr);
  EXPECT_EQ(library.Find(IconSprite(Icon::Pause))->image->width, kIconPixels);
  EXPECT_EQ(library.Find(IconSprite(Icon::Taxi)), nullptr);  // not on screen
}

}  // namespace
}  // namespace kit
