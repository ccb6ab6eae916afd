/*
 * Checks how a world's canvases become quads: scaling and anchoring, visibility, tints, paint
 * order, text, dropdowns and the focus rim. The fixture owns a world with one canvas and one
 * EventSystem, Element adds a placed child, and Paint runs PaintUi and turns the batches back into
 * plain quads to compare. Rectangles are in screen pixels with y growing upward. Two tests go
 * further: one keeps a UiPainter over many frames to count its layout work, the other sends taps
 * through UiInput to the places where buttons were painted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// One painted quad as read back from the batches; the colour is that of its first corner.
struct Quad {
  Rect rect;
  glm::vec4 color;
  int mode;  // Draw2D::Mode
  TextureId texture;
};

class UiPainterTest : public ::testing::Test {
 protected:
  UiPainterTest() {
    canvasObject.AddComponent<Canvas>();
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  // Anchor and pivot are fractions, while position and size are in the canvas's reference units
  // and reach the screen multiplied by its scale factor. The parent is set before Place, and the
  // returned reference belongs to the world.
  Object& Element(Object& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  glm::vec2 pivot = glm::vec2(0.5f)) {
    Object& object = world.CreateObject(name);
    object.SetParent(&parent);
    object.AddComponent<RectTransform>().Place(anchor, position, size, pivot);
    return object;
  }
  std::vector<Quad> Paint(glm::vec2 screen) {
    Draw2D out;
    // Only "checker" resolves to a texture, number 42; any other name gets a default
    // SpriteTexture, which the painter has to treat as no picture.
    PaintUi(world, screen, out, atlas, [](std::string_view name) {
      return name == "checker" ? SpriteTexture{42, {0, 0, 1, 1}} : SpriteTexture{};
    });
    std::vector<Quad> quads;
    for (const Batch2D& batch : out.Batches()) {
      // Each quad takes six indices, and the first and third name opposite corners, so their
      // difference is the quad's size. The mode travels in the w component of the vertex's shape.
      // Batches are read in order, which keeps the quads in paint order.
      for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
        const Vertex2D& a = out.Vertices()[out.Indices()[i]];
        const Vertex2D& c = out.Vertices()[out.Indices()[i + 2]];
        quads.push_back(
            Quad{Rect{a.position, c.position - a.position}, a.color, static_cast<int>(a.shape.w), batch.texture});
      }
    }
    return quads;
  }
  // Leaves out glyph quads, so that counts and positions do not depend on the font.
  std::vector<Quad> Shapes(glm::vec2 screen) {
    std::vector<Quad> quads = Paint(screen);
    std::erase_if(quads, [](const Quad& q) { return q.mode == Draw2D::kGlyph; });
    return quads;
  }
  static void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, min.y, 0.01f);
    EXPECT_NEAR(actual.size.x, size.x, 0.01f);
    EXPECT_NEAR(actual.size.y, size.y, 0.01f);
  }

  World world;
  GlyphAtlas atlas;
  // Has to stay below world: members are initialised in the order they are declared, and this
  // reference comes from a call on world.
  Object& canvasObject = world.CreateObject("Canvas");
};

TEST_F(UiPainterTest, CanvasScalesFromTheReferenceResolution) {
  Object& box = Element(canvasObject, "Box", {0, 0}, {100, 100}, {200, 100}, {0, 0});
  box.AddComponent<Image>();
  struct Case {
    glm::vec2 screen;
    float match;
    float factor;
  };
  // The reference is 1920x1080. In the first three rows width and height scale alike, so the match
  // value makes no difference: 1280 / 1920 = 720 / 1080 = 2/3 puts the box at 66.7 with a size of
  // 133.3 x 66.7. The last two rows have a different shape, so there match 0 and 1 give 0.667 and
  // 0.948.
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.0f},
      {{3840, 2160}, 0.5f, 2.0f},
      {{1280, 720}, 0.5f, 2.0f / 3.0f},
      {{1280, 1024}, 0.0f, 1280.0f / 1920.0f},  // follows the width
      {{1280, 1024}, 1.0f, 1024.0f / 1080.0f},  // follows the height
  };
  for (const Case& c : cases) {
    canvasObject.GetComponent<Canvas>()->matchWidthOrHeight = c.match;
    const std::vector<Quad> quads = Shapes(c.screen);
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].rect, glm::vec2(100) * c.factor, glm::vec2(200, 100) * c.factor);
  }
}

TEST_F(UiPainterTest, AnchorsStretchWithTheScreen) {
  Object& bar = Element(canvasObject, "Bar", {0, 1}, {0, 0}, {0, 60}, {0.5f, 1.0f});
  // The anchors now span the full width, so the size's x of 0 means no difference from the
  // parent's width, while y is still a plain height of 60.
  bar.GetComponent<RectTransform>()->anchorMax = glm::vec2(1, 1);
  bar.AddComponent<Image>();
  const std::vector<Quad> quads = Shapes({2560, 1080});  // wider than the reference
  ASSERT_EQ(quads.size(), 1u);
  // The two ratios are blended by their logarithms. The width ratio is 4/3 and the height ratio is
  // 1, whose logarithm is 0, so the factor is the square root of 4/3, about 1.155. The bar is then
  // about 69.3 px high.
  const float factor = std::exp2(0.5f * std::log2(2560.0f / 1920.0f));
  ExpectRect(quads[0].rect, {0, 1080 - 60 * factor}, {2560, 60 * factor});
}

TEST_F(UiPainterTest, HiddenDisabledAndZeroScaleElementsAreNotPainted) {
  Object& a = Element(canvasObject, "A", {0.5f, 0.5f}, {0, 0}, {100, 100});
  Image& image = a.AddComponent<Image>();
  Object& child = Element(a, "Child", {0.5f, 0.5f}, {0, 0}, {50, 50});
  child.AddComponent<Image>();
  ASSERT_EQ(Shapes({1920, 1080}).size(), 2u);
  // Disabling the component hides just its own picture, whereas the zero scale, the inactive
  // object and the disabled canvas below take the child away too. Each state is undone before the
  // next, so every count has one cause.
  image.SetEnabled(false);
  EXPECT_EQ(Shapes({1920, 1080}).size(), 1u);  // the child still shows
  image.SetEnabled(true);
  a.transform.localScale = glm::vec3(0.0f);
  EXPECT_EQ(Shapes({1920, 1080}).size(), 0u);
  a.transform.localScale = glm::vec3(1.0f);
  a.SetActive(false);
  EXPECT_EQ(Shapes({1920, 1080}).size(), 0u);
  a.SetActive(true);
  canvasObject.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Shapes({1920, 1080}).size(), 0u);
}

TEST_F(UiPainterTest, ButtonTintsAndGroupAlpha) {
  Object& panel = Element(canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 600});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Object& object = Element(panel, "Button", {0.5f, 0.5f}, {0, 0}, {200, 80});
  object.AddComponent<Image>().color = glm::vec4(0.5f, 1.0f, 1.0f, 1.0f);
  Button& button = object.AddComponent<Button>();
  // Paints afresh on every call. The panel has no Image, so the first quad is the button's.
  auto color = [&] { return Shapes({1920, 1080}).at(0).color; };
  EXPECT_EQ(color(), glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
  // Sets the pressed state directly, without sending any input.
  button.pressCount = 1;
  EXPECT_EQ(color(), glm::vec4(0.5f, 1.0f, 1.0f, 1.0f) * button.pressedTint);
  button.pressCount = 0;
  button.interactable = false;
  EXPECT_EQ(color(), glm::vec4(0.5f, 1.0f, 1.0f, 1.0f) * button.disabledTint);
  button.interactable = true;
  // The group sits on the parent, so its alpha has to reach the button: 1.0 * 0.25 = 0.25.
  group.alpha = 0.25f;
  EXPECT_FLOAT_EQ(color().a, 0.25f);
}

TEST_F(UiPainterTest, CanvasesPaintInSortingOrderAndSpritesUseTheirTexture) {
  Object& top = world.CreateObject("Overlay");
  top.AddComponent<Canvas>().sortingOrder = 10;
  Element(top, "OverlayImage", {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<Image>().sprite = "checker";
  Element(canvasObject, "Below", {0.5f, 0.5f}, {0, 0}, {20, 20}).AddComponent<Image>().sprite = "unknown";
  const std::vector<Quad> quads = Shapes({1920, 1080});
  ASSERT_EQ(quads.size(), 2u);
  // The images differ in size, 20 against 10, so the width tells which one was painted first.
  EXPECT_FLOAT_EQ(quads[0].rect.size.x, 20.0f);  // the lower canvas first
  EXPECT_EQ(quads[0].mode, Draw2D::kShape);      // unknown sprite: plain colour
  EXPECT_EQ(quads[1].texture, 42u);
  EXPECT_EQ(quads[1].mode, Draw2D::kTexture);
}

TEST_F(UiPainterTest, PopInScaleShrinksRectsAndTextAroundThePivot) {
  Object& panel = Element(canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.AddComponent<Image>();
  Object& label = Element(panel, "Label", {0.5f, 0.5f}, {0, 0}, {400, 200});
  Text& text = label.AddComponent<Text>();
  text.text = "Level 1";
  text.fontSize = 60.0f;
  // Measures from the leftmost to the rightmost glyph quad, so it covers the whole string.
  auto glyphWidth = [&] {
    float lo = 1e9f, hi = -1e9f;
    for (const Quad& q : Paint({1920, 1080})) {
      if (q.mode != Draw2D::kGlyph) continue;
      lo = std::min(lo, q.rect.min.x);
      hi = std::max(hi, q.rect.Max().x);
    }
    return hi - lo;
  };
  const float full = glyphWidth();
  ASSERT_GT(full, 100.0f);
  panel.transform.localScale = glm::vec3(0.5f);
  const std::vector<Quad> shapes = Shapes({1920, 1080});
  ASSERT_EQ(shapes.size(), 1u);
  // The panel is centred at (960, 540). Half of 400x200 is 200x100, so its lower left corner moves
  // to (860, 490).
  ExpectRect(shapes[0].rect, {960 - 100, 540 - 50}, {200, 100});
  // The label's own scale is untouched; it shrinks because its parent does.
  EXPECT_NEAR(glyphWidth(), full * 0.5f, 1.0f);
}

TEST_F(UiPainterTest, DropdownShowsItsChoiceAndItsOpenListBelow) {
  Object& object = Element(canvasObject, "Language", {0.5f, 0.5f}, {0, 0}, {300, 60});
  object.AddComponent<Image>();
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  dropdown.options = {"English", "Deutsch", "Español"};
  const std::size_t closed = Paint({1920, 1080}).size();
  dropdown.expanded = true;
  const std::vector<Quad> open = Paint({1920, 1080});
  EXPECT_GT(open.size(), closed + 3);
  // Everything the list adds lies below the dropdown, to three entries' depth.
  const float bottom = 540.0f - 30.0f;
  // The list is painted after everything the closed dropdown shows, so its quads start at index
  // closed. The dropdown's lower edge is 540 - 30 = 510, and three entries of 60 reach down to
  // 330.
  for (std::size_t i = closed; i < open.size(); ++i) {
    if (open[i].mode == Draw2D::kGlyph) continue;
    EXPECT_LE(open[i].rect.Max().y, bottom + 0.01f);
    EXPECT_GE(open[i].rect.min.y, bottom - 3 * 60.0f - 4.01f);  // the shadow may reach 4 px further
  }
}

// A painter kept from frame to frame lays a text out again only when something it depends on
// changed, and rasterises only glyphs it has not met before.
TEST_F(UiPainterTest, ATextIsLaidOutOncePerChangeAndDrawnTheFrameItChanges) {
  Object& label = Element(canvasObject, "Label", {0.5f, 0.5f}, {0, 0}, {400, 100});
  Text& text = label.AddComponent<Text>();
  text.text = "0:59";
  Element(canvasObject, "Other", {0, 0}, {100, 100}, {300, 80}, {0, 0}).AddComponent<Text>().text = "Level 15";
  UiPainter painter;
  Draw2D out;
  // Reuses painter, atlas and out from call to call. The painter has to empty out itself, or the
  // glyphs of earlier frames would be counted again.
  auto paint = [&] {
    painter.Paint(world, {1920, 1080}, out, atlas, {});
    std::size_t glyphs = 0;
    for (const Draw2D::Quad& q : out.Quads()) glyphs += q.mode == Draw2D::kGlyph ? 1 : 0;
    return glyphs;
  };
  EXPECT_EQ(paint(), 11u);  // "Level 15" draws no space
  EXPECT_EQ(painter.Stats().textLayouts, 2);
  EXPECT_GT(painter.Stats().glyphsRasterized, 0u);
  struct Case {
    const char* what;
    std::function<void()> change;
    // The counts are for one Paint call, not a running total, which is why an unchanged frame
    // expects 0.
    int layouts;
    std::uint64_t rasterized;
    std::size_t glyphs;  // drawn this very frame
  };
  // The cases build on one another, so their order matters. "0:58" needs a new 8, but the 1 in
  // "10:58" is already known from "Level 15". That string has five glyphs, which with the other
  // label's seven makes 12, and hiding the label leaves 7. A new size rasterises nothing, because
  // a stored glyph is scaled when drawn.
  const Case cases[] = {
      {"nothing", [] {}, 0, 0, 11},
      {"the string, to glyphs met before", [&] { text.text = "0:55"; }, 1, 0, 11},
      {"the string, to a new glyph", [&] { text.text = "0:58"; }, 1, 1, 11},
      {"a longer string", [&] { text.text = "10:58"; }, 1, 0, 12},
      {"the size", [&] { text.fontSize = 48.0f; }, 1, 0, 12},
      {"the alignment", [&] { text.alignment = TextAlign::Left; }, 1, 0, 12},
      {"the box", [&] { label.GetComponent<RectTransform>()->sizeDelta.x = 500.0f; }, 1, 0, 12},
      {"the colour (laid out as it was)", [&] { text.color = glm::vec4(1, 0, 0, 1); }, 0, 0, 12},
      {"hidden", [&] { label.SetActive(false); }, 0, 0, 7},
      {"shown again (forgotten while hidden)", [&] { label.SetActive(true); }, 1, 0, 12},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(paint(), c.glyphs) << c.what;
    EXPECT_EQ(painter.Stats().textLayouts, c.layouts) << c.what;
    EXPECT_EQ(painter.Stats().glyphsRasterized, c.rasterized) << c.what;
  }
  // The painted colour is this frame's.
  int labelGlyphs = 0;
  // The other label's box spans x from 100 to 400, while this one, 500 wide and centred at 960,
  // starts at 710, so 500 separates them. Quads have four vertices each in the same order, so quad
  // i begins at vertex 4 * i.
  for (std::size_t i = 0; i < out.Quads().size(); ++i) {
    if (out.Quads()[i].rect.min.x < 500.0f) continue;
    EXPECT_EQ(out.Vertices()[4 * i].color, text.color);
    ++labelGlyphs;
  }
  EXPECT_EQ(labelGlyphs, 5);
}

// What is painted is what can be tapped: at a screen size other than the reference, the centre
// of each painted button reaches that button through the dispatcher.
TEST_F(UiPainterTest, TheShownFocusGetsARimUnderItsElement) {
  Object& button = Element(canvasObject, "Button", {0, 0}, {100, 100}, {200, 80}, {0, 0});
  button.AddComponent<Image>().cornerRadius = 10.0f;
  button.AddComponent<Button>();
  EventSystem& events = *world.FindObjectOfType<EventSystem>();
  events.selected = &button;
  events.selectionColor = glm::vec4(1, 0.8f, 0, 1);
  events.selectionWidth = 6.0f;
  EXPECT_EQ(Shapes({1920, 1080}).size(), 1u);  // selected but not shown: no rim

  events.showSelected = true;
  // The rim reaches 6 px out on every side: the corner moves from 100 to 94, and the size grows by
  // 12 to 212 x 92.
  std::vector<Quad> quads = Shapes({1920, 1080});
  ASSERT_EQ(quads.size(), 2u);
  ExpectRect(quads[0].rect, {94, 94}, {212, 92});  // first, so the element covers its middle
  EXPECT_EQ(quads[0].color, events.selectionColor);
  ExpectRect(quads[1].rect, {100, 100}, {200, 80});

  events.SetEnabled(false);  // no input, no focus to show
  EXPECT_EQ(Shapes({1920, 1080}).size(), 1u);
}

TEST_F(UiPainterTest, PaintedButtonsAreWhereTapsFindThem) {
  int clicks[3] = {};
  const glm::vec2 anchors[3] = {{0, 0}, {0.5f, 0.5f}, {1, 1}};
  // Using the anchor as the pivot too keeps each button on screen, in the lower left corner, the
  // centre and the upper right corner.
  for (int i = 0; i < 3; ++i) {
    Object& object = Element(canvasObject, "B", anchors[i], {0, 0}, {160, 90}, anchors[i]);
    object.AddComponent<Image>();
    object.AddComponent<Button>().onClick.Add(&clicks[i], [&clicks, i] { ++clicks[i]; });
  }
  const glm::vec2 screen(1366, 768);
  UiInput input(world);
  // The dispatcher must be given the size that is painted with, since the button positions depend
  // on it.
  input.SetScreenSize(screen);
  const std::vector<Quad> quads = Shapes(screen);
  ASSERT_EQ(quads.size(), 3u);
  for (const Quad& q : quads) {
    const glm::vec2 centre = q.rect.Center();
    // The scale here is about 0.711, so the first button is about 114 x 64 px and its centre lies
    // 32 px above the bottom; the tap goes to y = 768 - 32 = 736.
    input.Tap(glm::vec2(centre.x, screen.y - centre.y));  // the dispatcher's origin is top left
  }
  // Exactly one click each also shows that no tap reached a second button.
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[2], 1);
}

}  // namespace
}  // namespace engine
