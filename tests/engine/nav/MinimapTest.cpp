#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/nav/MinimapView.h"
#include "engine/render/scene/SpriteLibrary.h"

namespace engine {
namespace {

// An L of roads: (0,0) -> (200,0) -> (200,200).
std::shared_ptr<WaypointGraph> LRoads() {
  auto graph = std::make_shared<WaypointGraph>();
  const int a = graph->AddNode({0, 0, 0});
  const int b = graph->AddNode({200, 0, 0});
  const int c = graph->AddNode({200, 0, 200});
  EXPECT_TRUE(graph->AddEdge(a, b));
  EXPECT_TRUE(graph->AddEdge(b, c));
  return graph;
}

class MinimapTest : public ::testing::Test {
 protected:
  MinimapTest() {
    world.RegisterScene("S", [this](Scene& scene) {
      car = &scene.CreateObject("Taxi");
      car->transform.localPosition = {20.0f, 0.0f, 0.0f};
      car->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // east
      goal = &scene.CreateObject("Goal");
      goal->transform.localPosition = {200.0f, 0.0f, 300.0f};  // beyond the road's end
      Object& map = scene.CreateObject("Minimap");
      display = &map.AddComponent<MinimapRoute>();
      display->graph = LRoads();
      display->startPoint = car;
      display->destinationPoint = goal;
      view = &map.AddComponent<MinimapView>();
      view->route = display;
      view->viewMeters = 480.0f;
    });
    world.LoadScene("S");
  }
  World world;
  Object* car = nullptr;
  Object* goal = nullptr;
  MinimapRoute* display = nullptr;
  MinimapView* view = nullptr;
};

TEST_F(MinimapTest, RecalculatesTwiceASecondFollowingTheCar) {
  world.RunFor(0.05);
  ASSERT_TRUE(display->CurrentRoute().found);
  EXPECT_NEAR(display->CurrentRoute().length, 180.0f + 200.0f + 100.0f, 0.01f);
  const int before = display->Recalculations();
  car->transform.localPosition.x = 100.0f;
  world.RunFor(3.0);
  EXPECT_NEAR(display->Recalculations() - before, 6, 1);
  EXPECT_NEAR(display->CurrentRoute().length, 100.0f + 200.0f + 100.0f, 0.01f);
}

TEST_F(MinimapTest, EndPointsCanChangeAtAnyTimeAndHidingStopsTheWork) {
  world.RunFor(0.05);
  Object& other = world.CreateObject("Other");
  other.transform.localPosition = {150.0f, 0.0f, 0.0f};
  display->SetDestinationPoint(&other);
  EXPECT_NEAR(display->CurrentRoute().length, 130.0f, 0.01f);  // at once, not at the next tick

  display->ShowRoutes(false);
  const int count = display->Recalculations();
  world.RunFor(2.0);
  EXPECT_EQ(display->Recalculations(), count);
  EXPECT_FALSE(display->CurrentRoute().found);
}

TEST_F(MinimapTest, PictureShowsArrowRouteAndDestination) {
  world.RunFor(0.1);
  const ImageRgba& picture = view->Picture();
  ASSERT_EQ(picture.width, view->pixels);
  const SpriteLibrary::Entry* entry = world.GetSystem<SpriteLibrary>().Find(MinimapView::kDefaultSprite);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->image->width, view->pixels);

  const auto near = [](glm::u8vec4 pixel, glm::vec4 color) {
    return glm::distance(glm::vec3(pixel) / 255.0f, glm::vec3(color)) < 0.1f;
  };
  // The arrow at the centre points east: just ahead of it is arrow, just behind is not.
  const glm::vec2 c(view->pixels * 0.5f);
  EXPECT_TRUE(near(picture.At(static_cast<int>(c.x + 7), static_cast<int>(c.y)), view->arrowColor));
  // The route runs along the road east of the car and then north.
  const glm::vec2 east = view->ToPixel({120.0f, 0.0f, 0.0f});
  EXPECT_TRUE(near(picture.At(static_cast<int>(east.x), static_cast<int>(east.y)), view->routeColor));
  const glm::vec2 north = view->ToPixel({200.0f, 0.0f, 80.0f});
  EXPECT_TRUE(near(picture.At(static_cast<int>(north.x), static_cast<int>(north.y)), view->routeColor));
  // The destination lies out of view to the north-east: its marker waits at the edge.
  ASSERT_LT(view->ToPixel(goal->transform.Position()).y, 0.0f);
  const glm::vec2 marker = glm::clamp(view->ToPixel(goal->transform.Position()), glm::vec2(10.0f),
                                      glm::vec2(static_cast<float>(view->pixels) - 10.0f));
  EXPECT_TRUE(near(picture.At(static_cast<int>(marker.x), static_cast<int>(marker.y)), view->markerColor));
}

TEST_F(MinimapTest, ALeadPutsTheCarBehindTheCentreSoTheTurnAheadShows) {
  // 300 m across with the car in the middle: the turn 180 m ahead is off the picture's edge.
  view->viewMeters = 300.0f;
  world.RunFor(0.1);
  const glm::vec2 corner = view->ToPixel({200.0f, 0.0f, 0.0f});
  EXPECT_GT(corner.x, static_cast<float>(view->pixels));

  view->leadShare = 0.5f;
  const ImageRgba& picture = view->Picture();
  const auto near = [](glm::u8vec4 pixel, glm::vec4 color) {
    return glm::distance(glm::vec3(pixel) / 255.0f, glm::vec3(color)) < 0.1f;
  };
  // Heading east, the car sits a quarter of the picture left of the centre ...
  const glm::vec2 at = view->ToPixel(car->transform.Position());
  EXPECT_NEAR(at.x, view->pixels * 0.25f, 1.0f);
  EXPECT_NEAR(at.y, view->pixels * 0.5f, 1.0f);
  EXPECT_TRUE(near(picture.At(static_cast<int>(at.x + 7), static_cast<int>(at.y)), view->arrowColor));
  // ... and the route turning north at the corner is in the picture.
  const glm::vec2 north = view->ToPixel({200.0f, 0.0f, 20.0f});
  ASSERT_LT(north.x, static_cast<float>(view->pixels));
  EXPECT_TRUE(near(picture.At(static_cast<int>(north.x), static_cast<int>(north.y)), view->routeColor));
}

TEST_F(MinimapTest, PictureIsRedrawnOnlyWhenWhatItShowsChanges) {
  // Headless (no render system) the picture is drawn when asked for, not every frame.
  world.RunFor(0.1);
  EXPECT_EQ(view->Redraws(), 0);
  const ImageRgba first = view->Picture();
  EXPECT_EQ(view->Redraws(), 1);
  world.RunFor(0.1);
  EXPECT_EQ(view->Picture().pixels, first.pixels);
  EXPECT_EQ(view->Redraws(), 1) << "nothing moved";
  car->transform.localPosition.x += 0.01f;  // far below a pixel (1.9 m here)
  car->transform.localRotation = car->transform.localRotation * glm::angleAxis(glm::radians(0.1f), glm::vec3(0, 1, 0));
  EXPECT_EQ(view->Picture().pixels, first.pixels);
  EXPECT_EQ(view->Redraws(), 1) << "a change no pixel shows";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"car moved", [&] { car->transform.localPosition.x += 3.0f; }},
      {"car turned", [&] { car->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)); }},
      {"destination moved", [&] { goal->transform.localPosition.z -= 200.0f; }},
      {"zoomed", [&] { view->viewMeters = 300.0f; }},
      {"led", [&] { view->leadShare = 0.3f; }},
      {"route widened", [&] { view->routeWidth = 7.0f; }},
      {"arrow grown", [&] { view->arrowScale = 1.5f; }},
  };
  for (const Change& change : changes) {
    const ImageRgba before = view->Picture();
    const int redraws = view->Redraws();
    change.apply();
    EXPECT_NE(view->Picture().pixels, before.pixels) << change.what;
    EXPECT_EQ(view->Redraws(), redraws + 1) << change.what;
  }
  // A map made on demand is made once, for the first picture that needs it.
  int made = 0;
  view->makeMap = [&made] {
    ++made;
    auto image = std::make_shared<ImageRgba>(8, 8, glm::u8vec4(10, 200, 10, 255));
    return MapPicture{image, glm::vec2(-1000.0f, 1000.0f), 250.0f};
  };
  EXPECT_EQ(made, 0);
  car->transform.localPosition.x += 5.0f;
  const glm::u8vec4 corner = view->Picture().At(1, 1);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(corner, glm::u8vec4(10, 200, 10, 255)) << "the made map lies under the picture";
  car->transform.localPosition.x += 5.0f;
  view->Picture();
  EXPECT_EQ(made, 1);

  // The library's entry is the very picture, so a renderer sees each redraw.
  const SpriteLibrary::Entry* entry = world.GetSystem<SpriteLibrary>().Find(MinimapView::kDefaultSprite);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->live);
  EXPECT_EQ(entry->image.get(), &view->Picture());
}

}  // namespace
}  // namespace engine
