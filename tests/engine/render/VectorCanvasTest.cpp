#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/image/CoverageMask.h"
#include "engine/render/image/VectorCanvas.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const glm::vec4 kWhite(1.0f);

float AlphaSum(const VectorCanvas& canvas) {
  double sum = 0.0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) sum += canvas.PixelAt(x, y).a;
  }
  return static_cast<float>(sum);
}

TEST(CoverageTest, RectangleEdgesCoverTheirExactShare) {
  // The rectangle spans x 10.25..20.75, y 5.5..9.0.
  VectorCanvas canvas(32, 16);
  canvas.Fill(VectorPath::Rect({10.25f, 5.5f}, {10.5f, 3.5f}), kWhite);
  struct Case {
    int x, y;
    float alpha;
  };
  const Case cases[] = {
      {15, 7, 1.0f},    // inside
      {10, 7, 0.75f},   // left edge: 0.75 of the column is inside
      {20, 7, 0.75f},   // right edge
      {15, 5, 0.5f},    // top edge: half a row
      {10, 5, 0.375f},  // corner: 0.75 x 0.5
      {15, 9, 0.0f},    // just below
      {9, 7, 0.0f},     // just left
      {21, 7, 0.0f},    // just right
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(canvas.PixelAt(c.x, c.y).a, c.alpha, 1e-4f) << "pixel " << c.x << "," << c.y;
  }
  EXPECT_NEAR(AlphaSum(canvas), 10.5f * 3.5f, 1e-3f);
}

TEST(CoverageTest, FilledShapesHaveTheirArea) {
  struct Case {
    const char* name;
    VectorPath path;
    FillRule rule;
    float area;
  };
  VectorPath ring = VectorPath::Circle({64, 64}, 50);
  ring.Append(VectorPath::Circle({64, 64}, 30));
  const Case cases[] = {
      {"circle", VectorPath::Circle({64, 64}, 40), FillRule::NonZero, kPi * 40 * 40},
      {"ellipse", VectorPath::Ellipse({64, 64}, {50, 20}), FillRule::NonZero, kPi * 50 * 20},
      {"rounded rect", VectorPath::RoundedRect({10, 20}, {100, 60}, 15), FillRule::NonZero,
       100 * 60 - (4 - kPi) * 15 * 15},
      {"triangle", VectorPath::Polygon({{10, 10}, {110, 10}, {10, 90}}), FillRule::NonZero, 100 * 80 / 2.0f},
      {"ring, even-odd", ring, FillRule::EvenOdd, kPi * (50 * 50 - 30 * 30)},
      {"ring, non-zero (same turn)", ring, FillRule::NonZero, kPi * 50 * 50},
      {"half outside the canvas", VectorPath::Rect({-50, 10}, {100, 20}), FillRule::NonZero, 50 * 20},
      {"pie quarter", VectorPath::Pie({64, 64}, 40, 0, kPi / 2), FillRule::NonZero, kPi * 40 * 40 / 4},
  };
  for (const Case& c : cases) {
    VectorCanvas canvas(128, 128);
    canvas.Fill(c.path, kWhite, c.rule);
    EXPECT_NEAR(AlphaSum(canvas), c.area, std::max(1.0f, c.area * 0.002f)) << c.name;
  }
}

TEST(CoverageTest, TransformScalesAndTurnsShapes) {
  VectorCanvas canvas(128, 128);
  canvas.Translate({64, 64});
  canvas.Rotate(kPi / 5);
  canvas.Scale({3.0f, 2.0f});
  canvas.Fill(VectorPath::Rect({-10, -10}, {20, 20}), kWhite);
  EXPECT_NEAR(AlphaSum(canvas), 20 * 20 * 6.0f, 2.0f);
  EXPECT_EQ(canvas.PixelAt(64, 64).a, 1.0f);
  EXPECT_EQ(canvas.PixelAt(2, 2).a, 0.0f);

  canvas.Save();
  canvas.SetTransform(Affine2{});
  canvas.Restore();
  EXPECT_NEAR(canvas.Transform().Apply({0, 0}).x, 64.0f, 1e-4f);
}

TEST(CoverageTest, StrokesCoverTheirWidthAndCaps) {
  // A horizontal line along y = 20 from x 20 to 60, 3 wide: rows 18.5..21.5.
  const VectorPath line = VectorPath::Polygon({{20, 20}, {60, 20}}, false);
  VectorCanvas round(80, 40), butt(80, 40);
  round.Stroke(line, kWhite, {3.0f, LineCap::Round});
  butt.Stroke(line, kWhite, {3.0f, LineCap::Butt});
  EXPECT_EQ(butt.PixelAt(40, 19).a, 1.0f);
  EXPECT_EQ(butt.PixelAt(40, 20).a, 1.0f);
  EXPECT_NEAR(butt.PixelAt(40, 18).a, 0.5f, 1e-4f);
  EXPECT_NEAR(butt.PixelAt(40, 21).a, 0.5f, 1e-4f);
  EXPECT_EQ(butt.PixelAt(40, 22).a, 0.0f);
  // Past the end only the round cap covers.
  EXPECT_EQ(butt.PixelAt(60, 20).a, 0.0f);
  EXPECT_GT(round.PixelAt(60, 20).a, 0.9f);
  EXPECT_NEAR(AlphaSum(butt), 40 * 3.0f, 1.0f);
  EXPECT_NEAR(AlphaSum(round), 40 * 3.0f + kPi * 1.5f * 1.5f, 1.0f);
}

TEST(CoverageTest, StrokeJoinsAreRoundAndCoverOnce) {
  // An L: two legs 4 wide meeting at (40, 40).
  VectorCanvas canvas(80, 80);
  canvas.Stroke(VectorPath::Polygon({{10, 40}, {40, 40}, {40, 10}}, false), kWhite, {4.0f, LineCap::Butt});
  // The outer corner is a quarter circle of radius 2 around the joint, not a square.
  EXPECT_EQ(canvas.PixelAt(40, 40).a, 1.0f);
  EXPECT_NEAR(canvas.PixelAt(41, 41).a, 2.5f - std::sqrt(2.0f) * 1.5f, 0.01f);
  EXPECT_EQ(canvas.PixelAt(41, 38).a, 1.0f);
  // Two 30 x 4 legs overlapping in a 2 x 2 square, and the quarter circle: the overlap counts once.
  EXPECT_NEAR(AlphaSum(canvas), 2 * 30 * 4.0f - 4.0f + kPi, 0.5f);
}

TEST(CoverageTest, ArcStrokeFollowsTheCircle) {
  VectorCanvas canvas(100, 100);
  canvas.Stroke(VectorPath::Arc({50, 50}, 30, 0, kPi), kWhite, {2.0f, LineCap::Butt});
  EXPECT_EQ(canvas.PixelAt(49, 79).a, 1.0f);  // bottom of the circle (angles turn towards +y)
  EXPECT_EQ(canvas.PixelAt(50, 20).a, 0.0f);  // the top half is not drawn
  EXPECT_NEAR(AlphaSum(canvas), kPi * 30 * 2.0f, 1.5f);
}

TEST(GradientTest, EndsTakeTheStopColoursAndContinueBeyond) {
  const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
  VectorCanvas canvas(100, 10);
  canvas.Fill(VectorPath::Rect({0, 0}, {100, 10}), VectorPaint::Linear({10, 0}, {90, 0}, red, blue));
  struct Case {
    int x;
    glm::vec4 color;
  };
  const Case cases[] = {
      {0, red}, {9, red}, {49, glm::mix(red, blue, 0.4938f)}, {90, blue}, {99, blue},
  };
  for (const Case& c : cases) {
    const glm::vec4 got = canvas.PixelAt(c.x, 5);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.color[k], 0.01f) << "x " << c.x << " channel " << k;
  }
}

TEST(GradientTest, RadialGradientRunsFromTheCentreOutwards) {
  VectorCanvas canvas(64, 64);
  canvas.Fill(VectorPath::Rect({0, 0}, {64, 64}),
              VectorPaint::Radial({32, 32}, 20, {{0.0f, glm::vec4(1, 1, 0, 1)}, {1.0f, glm::vec4(0, 0, 0, 0)}}));
  const glm::vec4 centre = canvas.PixelAt(32, 32);
  EXPECT_NEAR(centre.r, 1.0f, 0.01f);
  EXPECT_NEAR(centre.a, 0.96f, 0.05f);
  EXPECT_EQ(canvas.PixelAt(0, 0).a, 0.0f);             // past the radius
  EXPECT_NEAR(canvas.PixelAt(42, 32).a, 0.5f, 0.05f);  // half way
  EXPECT_NEAR(canvas.PixelAt(42, 32).r, 1.0f, 0.01f);  // a fade keeps its hue
}

TEST(BlendTest, EraseCutsAndBehindFillsOnlyWhatIsClear) {
  VectorCanvas canvas(40, 40);
  canvas.Fill(VectorPath::Rect({0, 0}, {40, 40}), glm::vec4(1, 0, 0, 1));
  canvas.SetBlend(BlendMode::Erase);
  canvas.Fill(VectorPath::Circle({20, 20}, 10), kWhite);
  EXPECT_EQ(canvas.PixelAt(20, 20).a, 0.0f);
  EXPECT_EQ(canvas.PixelAt(2, 2).a, 1.0f);
  canvas.SetBlend(BlendMode::Behind);
  canvas.Fill(VectorPath::Rect({0, 0}, {40, 40}), glm::vec4(0, 1, 0, 1));
  EXPECT_NEAR(canvas.PixelAt(20, 20).g, 1.0f, 1e-4f);  // green shows through the hole
  EXPECT_NEAR(canvas.PixelAt(2, 2).r, 1.0f, 1e-4f);    // red stays on top elsewhere
  canvas.SetBlend(BlendMode::Over);
  canvas.SetOpacity(0.5f);
  canvas.Fill(VectorPath::Rect({0, 0}, {40, 40}), glm::vec4(0, 0, 1, 1));
  EXPECT_NEAR(canvas.PixelAt(2, 2).b, 0.5f, 1e-4f);
}

TEST(ShadowTest, BlurKeepsTheAmountAndShadowsLieUnderneath) {
  CoverageMask mask = CoverageMask::Fill(VectorPath::Rect({20, 20}, {20, 20}).Flatten({}), 64, 64, FillRule::NonZero);
  const float before = mask.Sum();
  mask.Blur(3.0f);
  EXPECT_NEAR(mask.Sum(), before, before * 1e-3f);
  EXPECT_GT(mask.At(18, 30), 0.05f);  // spread past the edge
  EXPECT_LT(mask.At(21, 30), 0.9f);   // and taken from just inside it
  EXPECT_EQ(mask.At(30, 30), 1.0f);   // the middle is too far from any edge to change

  VectorCanvas canvas(64, 64);
  canvas.Fill(VectorPath::Circle({24, 24}, 10), kWhite);
  canvas.DropShadow({8, 8}, 2.0f, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(canvas.PixelAt(24, 24), kWhite);           // the shape stays on top
  EXPECT_NEAR(canvas.PixelAt(32, 32).r, 0.0f, 1e-4f);  // its shadow is down and right
  EXPECT_GT(canvas.PixelAt(36, 36).a, 0.5f);
  EXPECT_EQ(canvas.PixelAt(10, 50).a, 0.0f);

  // Offsets and blur are in drawing units, like everything else drawn.
  VectorCanvas scaled(64, 64);
  scaled.Scale(2.0f);
  scaled.Fill(VectorPath::Circle({12, 12}, 5), kWhite);
  scaled.DropShadow({4, 4}, 1.0f, glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(scaled.PixelAt(32, 32).r, 0.0f, 1e-4f);
  EXPECT_GT(scaled.PixelAt(32, 32).a, 0.9f);  // the shadow's middle, 8 pixels down and right

  VectorCanvas shadowed(64, 64);
  shadowed.FillShadow(VectorPath::Circle({24, 24}, 10), {8, 8}, 2.0f, glm::vec4(0, 0, 0, 0.5f));
  EXPECT_NEAR(AlphaSum(shadowed), kPi * 100 * 0.5f, 2.0f);
  EXPECT_NEAR(shadowed.PixelAt(32, 32).a, 0.5f, 0.01f);
}

TEST(ImageOutTest, TransparentPixelsCarryTheNearbyColour) {
  VectorCanvas canvas(32, 32);
  canvas.Fill(VectorPath::Circle({16, 16}, 6), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
  const ImageRgba image = canvas.ToImage();
  EXPECT_EQ(image.At(16, 16), glm::u8vec4(255, 128, 0, 255));
  const glm::u8vec4 edge = image.At(16, 24);  // clear, two pixels off the edge
  EXPECT_EQ(edge.a, 0);
  EXPECT_EQ(edge, glm::u8vec4(255, 128, 0, 0));
  EXPECT_EQ(image.At(0, 0), glm::u8vec4(255, 128, 0, 0));  // far away: the mean colour
}

TEST(PathTest, CurvesAreFlattenedWithinTolerance) {
  const std::vector<Polyline> contours = VectorPath::Circle({0, 0}, 100).Flatten(Affine2::Scale(2.0f), 0.1f);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(contours[0].closed);
  for (std::size_t i = 0; i + 1 < contours[0].points.size(); ++i) {
    const glm::vec2 a = contours[0].points[i], b = contours[0].points[i + 1];
    EXPECT_NEAR(glm::length(a), 200.0f, 0.15f);
    EXPECT_NEAR(glm::length((a + b) * 0.5f), 200.0f, 0.15f);  // chords stay close to the curve
  }
  // Rounded polygons keep their corners inside the original outline.
  const std::vector<Polyline> rounded = VectorPath::RoundedPolygon({{0, 0}, {100, 0}, {0, 100}}, 10).Flatten({});
  for (glm::vec2 p : rounded[0].points) {
    EXPECT_GE(p.x, -1e-3f);
    EXPECT_GE(p.y, -1e-3f);
    EXPECT_LE(p.x + p.y, 100.0f + 1e-3f);
  }
}

}  // namespace
}  // namespace engine
