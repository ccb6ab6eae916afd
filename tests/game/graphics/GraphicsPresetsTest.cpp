// The graphics presets: each draws differently and each smooths edges; the setting is read from
// and kept in the store, and reaches the renderer's quality steps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/scene/RenderSystem.h"
#include "game/graphics/GraphicsPresets.h"

namespace game {
namespace {

TEST(GraphicsPresetsTest, EachPresetSmoothsEdgesAndTheyDrawMoreFromLowToHigh) {
  const std::vector<engine::RenderQuality> qualities = PresetQualities();
  // Stops the test here on a wrong count, because the lines below index the list from 0 to 2.
  ASSERT_EQ(qualities.size(), 3u);
  for (const engine::RenderQuality& q : qualities) {
    EXPECT_TRUE(q.edgeFilter || q.multisamples > 1) << "anti-aliasing at every preset";
  }
  // The list runs from low to high, and these references stay valid because `qualities` lives to
  // the end of the test.
  const engine::RenderQuality &low = qualities[0], &medium = qualities[1], &high = qualities[2];
  EXPECT_EQ(low.shadowMapSize, 0) << "low: no shadow map";
  EXPECT_TRUE(low.blobShadows) << "but blobs under cars and people";
  EXPECT_GT(medium.shadowMapSize, 0);
  EXPECT_GT(high.shadowMapSize, medium.shadowMapSize);
  EXPECT_GT(high.shadowDistance, medium.shadowDistance);
  EXPECT_GT(high.multisamples, 1);
  EXPECT_LT(low.groundLightDistance, high.groundLightDistance);
}

TEST(GraphicsPresetsTest, NamesParseBackAndAnUnknownOneIsNamedInTheFailure) {
  for (const GraphicsPreset preset :
       {GraphicsPreset::Low, GraphicsPreset::Medium, GraphicsPreset::High, GraphicsPreset::Auto}) {
    const engine::Result<GraphicsPreset> parsed = ParsePreset(PresetName(preset));
    // A fatal check, because the next line dereferences the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, preset);
  }
  const engine::Result<GraphicsPreset> bad = ParsePreset("ultra");
  ASSERT_FALSE(bad);
  // The quotes are part of the text searched for, so the message has to quote the rejected name.
  EXPECT_NE(bad.Error().find("\"ultra\""), std::string::npos) << bad.Error();
}

TEST(GraphicsPresetsTest, TheStoredPresetReachesTheRendererAndAChoiceIsKept) {
  engine::World world;
  EXPECT_EQ(StoredPreset(world), GraphicsPreset::Auto) << "nothing stored";
  world.Store().SetString(kGraphicsKey, "shiny");
  EXPECT_EQ(StoredPreset(world), GraphicsPreset::Auto) << "an unknown stored text";

  world.Store().SetString(kGraphicsKey, "high");
  UseStoredPreset(world);
  // Fetched once and used to the end: the later UsePreset calls have to change this same system.
  engine::RenderSystem* render = world.FindSystem<engine::RenderSystem>();
  ASSERT_NE(render, nullptr) << "added for the window to come";
  EXPECT_FALSE(render->quality.Automatic());
  // The shadow map size identifies the step, as it differs between the three presets: none at low,
  // and larger at high than at medium.
  EXPECT_EQ(render->quality.Current().shadowMapSize, PresetQualities()[2].shadowMapSize);

  UsePreset(world, GraphicsPreset::Low);
  EXPECT_EQ(world.Store().GetString(kGraphicsKey), "low");
  EXPECT_EQ(render->quality.Index(), 0u);
  UsePreset(world, GraphicsPreset::Auto);
  EXPECT_EQ(world.Store().GetString(kGraphicsKey), "auto");
  EXPECT_TRUE(render->quality.Automatic());
  EXPECT_EQ(render->quality.Size(), 3u);
  // The step was 0 after the choice of low, so an index of 1 shows that switching to auto moves it
  // to medium and does not just keep the last one.
  EXPECT_EQ(render->quality.Index(), 1u) << "auto starts at medium";
}

}  // namespace
}  // namespace game
