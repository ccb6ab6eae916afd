/*
 * Checks that sprite recipes run on demand: a recipe is painted when the world has a RenderSystem
 * and a visible Image names it, and then not again until the recipe is replaced. The fixture
 * registers three recipes that count their runs, for a visible Image, for a hidden object and for
 * no Image at all. The tests run frames or call Prepare, then compare those counts with what the
 * SpriteLibrary holds.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/image/SpriteRecipes.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/render/scene/SpriteLibrary.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

class SpriteRecipesTest : public ::testing::Test {
 protected:
  SpriteRecipesTest() {
    SpriteRecipes& recipes = SpriteRecipes::Of(world);
    for (const char* name : {"shown", "hidden", "unused"}) {
      // Copying the pointer is enough, since it refers to a string literal that outlives the loop
      // and the recipes.
      recipes.Add(name, [this, name] {
        ++painted[name];
        return ImageRgba(4, 4, glm::u8vec4(255));
      });
    }
    Image& image = world.CreateObject("Shown").AddComponent<Image>();
    image.sprite = "shown";
    Object& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Image>().sprite = "hidden";
    hidden.SetActive(false);
  }
  const SpriteLibrary::Entry* Picture(const char* name) { return world.GetSystem<SpriteLibrary>().Find(name); }

  World world;
  std::map<std::string, int> painted;
};

TEST_F(SpriteRecipesTest, HeadlessRunsPaintNothing) {
  world.RunFrames(3);
  EXPECT_TRUE(painted.empty());
  EXPECT_EQ(Picture("shown"), nullptr);
}

TEST_F(SpriteRecipesTest, WithARendererOnlyWhatIsShownIsPaintedOnce) {
  world.AddSystem(std::make_unique<RenderSystem>());  // not started: it draws nothing, but it is there
  world.RunFrames(3);
  EXPECT_EQ(painted["shown"], 1);
  // count leaves the map as it is, where operator[] would insert a zero entry.
  EXPECT_EQ(painted.count("hidden"), 0u);
  EXPECT_EQ(painted.count("unused"), 0u);
  ASSERT_NE(Picture("shown"), nullptr);
  EXPECT_EQ(Picture("shown")->image->width, 4);

  world.Find("Shown")->SetActive(false);
  Object* hidden = nullptr;
  world.ForEachObject([&](Object& object) {
    if (object.name == "Hidden") hidden = &object;
  });
  hidden->SetActive(true);
  world.RunFrames(1);
  EXPECT_EQ(painted["hidden"], 1);
  EXPECT_EQ(painted["shown"], 1);
}

TEST_F(SpriteRecipesTest, ReplacedRecipesRepaintButOthersPicturesStay) {
  // The recipe would paint 4x4, so a width of 8 afterwards proves that this picture survived.
  world.GetSystem<SpriteLibrary>().Set("unused", ImageRgba(8, 8));
  SpriteRecipes& recipes = SpriteRecipes::Of(world);
  EXPECT_TRUE(recipes.Prepare(world, "unused"));
  EXPECT_EQ(painted.count("unused"), 0u);  // someone else's picture is kept
  EXPECT_EQ(Picture("unused")->image->width, 8);

  EXPECT_TRUE(recipes.Prepare(world, "shown"));
  recipes.Add("shown", [] { return ImageRgba(2, 2); });
  EXPECT_FALSE(recipes.Painted("shown"));
  recipes.Prepare(world, "shown");
  EXPECT_EQ(Picture("shown")->image->width, 2);
  EXPECT_FALSE(recipes.Prepare(world, "nothing"));
}

}  // namespace
}  // namespace engine
