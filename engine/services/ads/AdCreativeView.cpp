/*
 * Makes the widgets of a house ad once, then fills and places them for whichever creative and box
 * size it is given. The constructor creates the parts as children of the box and keeps references
 * to them. Show writes colours and texts, decides which parts are visible, and lays them out for
 * the shape that the size selects. Nothing is kept from one Show to the next except the widgets
 * themselves, so it can be called again with another creative or size.
 */
#include "engine/services/ads/AdCreativeView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

glm::vec4 CreativeColour(const std::array<float, 4>& rgba) { return {rgba[0], rgba[1], rgba[2], rgba[3]}; }

// The RectTransform is added here because RectOf dereferences it without a test; a part made
// another way must have one before it is placed.
Object& NewPart(Object& parent, const std::string& name) {
  Object& child = parent.GetWorld().CreateObject(name);
  child.SetParent(&parent);
  child.AddComponent<RectTransform>();
  return child;
}

RectTransform& RectOf(Object* object) { return *object->GetComponent<RectTransform>(); }

// Stretched between two anchor points of the box (fractions, y up), inset by `inset` units.
void Span(Object* object, glm::vec2 from, glm::vec2 to, float inset = 0.0f) {
  // The size is measured against the distance between the anchors, so an inset of 10 gives a
  // sizeDelta of -20: the part is 20 smaller than the span and, being centred, 10 in from each
  // side.
  RectTransform& rect = RectOf(object);
  rect.anchorMin = from;
  rect.anchorMax = to;
  rect.pivot = glm::vec2(0.5f);
  rect.anchoredPosition = glm::vec2(0.0f);
  rect.sizeDelta = glm::vec2(-2.0f * inset);
}

// A fixed size at an anchor point of the box, its own `pivot` there, moved by `offset`.
void At(Object* object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec2 pivot) {
  // The pivot is the point of the part that lands on the anchor. With anchor and pivot {0, 1} and
  // offset {10, -8}, the part's top left corner lies 10 right of and 8 below the box's.
  RectOf(object).Place(anchor, offset, size, pivot);
}

}  // namespace

// Height is tested first, so a low box is a strip however wide it is. 320 by 50 is a strip, 300 by
// 250 a card and 1280 by 720 a full screen.
AdCreativeView::Shape AdCreativeView::ShapeFor(glm::vec2 size) {
  if (size.y < 100.0f) return Shape::Strip;
  return size.x < 500.0f ? Shape::Card : Shape::FullScreen;
}

AdCreativeView::AdCreativeView(Object& box) : box_(&box) {
  // The box may have no Image; Show then leaves the background colour out.
  background_ = box.GetComponent<Image>();
  auto image = [&](const char* name) -> Image& {
    Image& made = NewPart(box, name).AddComponent<Image>();
    // The pictures do not catch presses, and that includes the action: it looks like a button but
    // its image takes no press of its own.
    made.raycastTarget = false;
    return made;
  };
  auto text = [&](Object& parent, const char* name, bool bold) -> Text& {
    Text& made = NewPart(parent, name).AddComponent<Text>();
    made.bold = bold;
    return made;
  };
  pattern_ = &image("Pattern");
  glow_ = &image("Glow");
  picture_ = &image("Picture");
  logo_ = &image("Logo");
  brand_ = &text(box, "Brand", true);
  headline_ = &text(box, "Headline", true);
  body_ = &text(box, "Body", false);
  action_ = &image("Action");
  // A child of the action and not of the box, so it moves with the button and is hidden with it.
  actionLabel_ = &text(action_->GetObject(), "Label", true);
  Span(&actionLabel_->GetObject(), glm::vec2(0.0f), glm::vec2(1.0f));
  mark_ = &text(box, "AdMark", true);
  // Set once here: Show changes the mark's colour and place but neither its text nor its
  // visibility, so it stays whatever the creative leaves out.
  mark_->text = "Ad";
}

// The name is one given in the constructor, such as "Headline". Null once the box is gone.
Object* AdCreativeView::Part(const std::string& name) const { return box_ ? box_->FindChild(name) : nullptr; }

void AdCreativeView::Show(const AdCreative& creative, glm::vec2 size) {
  // The parts were made together under the box, so the headline stands for all of them: when it is
  // gone, there is nothing to fill.
  if (!box_ || !headline_) return;
  const glm::vec4 ink = CreativeColour(creative.foreground);
  const glm::vec4 accent = CreativeColour(creative.accent);
  const glm::vec4 ground = CreativeColour(creative.background);
  if (Image* background = background_.Get()) background->color = ground;
  pattern_->sprite = creative.pattern;
  pattern_->color = CreativeColour(creative.patternColor);
  picture_->sprite = creative.picture;
  logo_->sprite = creative.logo;
  glow_->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.12f);
  headline_->text = creative.headline;
  body_->text = creative.body;
  brand_->text = creative.brand;
  actionLabel_->text = creative.callToAction;
  action_->color = accent;
  // The action's words in the background colour, or in the ink where that is too close to the
  // button's colour to read.
  const float contrast = glm::length(glm::vec3(accent) - glm::vec3(ground));
  // The contrast is the distance between the two colours in RGB, from 0 to about 1.73, with alpha
  // ignored. A white button on black gives 1.73 and takes the background colour; white on a grey
  // of 0.8 gives about 0.35, under the limit, and takes the ink.
  actionLabel_->color = contrast > 0.45f ? ground : ink;
  headline_->color = body_->color = brand_->color = ink;
  mark_->color = glm::vec4(glm::vec3(ink), 0.7f);

  const Shape shape = ShapeFor(size);
  const bool strip = shape == Shape::Strip;
  const bool picture = !creative.picture.empty();
  // Strips have no room for a logo, so it is hidden there even when the creative has one.
  const bool logo = !creative.logo.empty() && !strip;
  const bool brand = !creative.brand.empty();
  const bool action = !creative.callToAction.empty();
  // One short line under a strip's headline: the brand, or the body where there is no brand.
  if (strip && brand) body_->text = creative.brand;
  // Shown or hidden once each (this runs every frame: a part switched back and forth would
  // change the scene every frame).
  pattern_->GetObject().SetActive(!creative.pattern.empty());
  picture_->GetObject().SetActive(picture);
  glow_->GetObject().SetActive(picture && !strip);
  logo_->GetObject().SetActive(logo);
  brand_->GetObject().SetActive(brand && !strip);
  // Tests the widget's text and not creative.body, because a strip may have put the brand there: a
  // strip with a brand but no body still shows its second line.
  body_->GetObject().SetActive(!body_->text.empty());
  action_->GetObject().SetActive(action);
  Span(&pattern_->GetObject(), glm::vec2(0.0f), glm::vec2(1.0f));

  // Each case sets places, font sizes and alignments afresh, since the box may have had another
  // shape before. A part that a case does not place is one hidden above for that shape; showing it
  // there means placing it too.
  switch (shape) {
    case Shape::Strip: {
      // [picture] headline over brand and body [action], in a 320 by 50 strip.
      const float h = size.y;
      const float left = picture ? h : 8.0f;
      const float right = action ? 96.0f : 8.0f;
      At(&picture_->GetObject(), {0.0f, 0.5f}, {4.0f, 0.0f}, glm::vec2(h - 8.0f), {0.0f, 0.5f});
      At(&headline_->GetObject(), {0.0f, 1.0f}, {left, -2.0f}, {size.x - left - right, h * 0.48f}, {0.0f, 1.0f});
      headline_->fontSize = 15.0f;
      headline_->alignment = TextAlign::Left;
      At(&body_->GetObject(), {0.0f, 0.0f}, {left, 4.0f}, {size.x - left - right, h * 0.38f}, {0.0f, 0.0f});
      body_->fontSize = 10.0f;
      body_->alignment = TextAlign::Left;
      At(&action_->GetObject(), {1.0f, 0.5f}, {-6.0f, 0.0f}, {86.0f, 28.0f}, {1.0f, 0.5f});
      action_->cornerRadius = 14.0f;
      actionLabel_->fontSize = 11.0f;
      At(&mark_->GetObject(), {1.0f, 1.0f}, {-2.0f, -1.0f}, {16.0f, 9.0f}, {1.0f, 1.0f});
      mark_->fontSize = 7.0f;
      break;
    }
    case Shape::Card: {
      // The logo and brand at the top, the picture on its glow, the words, the button.
      At(&logo_->GetObject(), {0.0f, 1.0f}, {10.0f, -8.0f}, {26.0f, 26.0f}, {0.0f, 1.0f});
      // Beside a logo, which ends at 10 + 26 = 36, the brand starts at 42; without one it moves to
      // the left margin. Its width stops short of the mark in the corner.
      At(&brand_->GetObject(), {0.0f, 1.0f}, {logo ? 42.0f : 12.0f, -8.0f}, {size.x - 90.0f, 26.0f}, {0.0f, 1.0f});
      brand_->fontSize = 13.0f;
      brand_->alignment = TextAlign::Left;
      // A radius of half the side makes the glow a circle. The picture is 16 smaller and starts 8
      // lower, so both are centred 86 below the top; move or resize them together.
      At(&glow_->GetObject(), {0.5f, 1.0f}, {0.0f, -30.0f}, {112.0f, 112.0f}, {0.5f, 1.0f});
      glow_->cornerRadius = 56.0f;
      At(&picture_->GetObject(), {0.5f, 1.0f}, {0.0f, -38.0f}, {96.0f, 96.0f}, {0.5f, 1.0f});
      At(&headline_->GetObject(), {0.5f, 1.0f}, {0.0f, -144.0f}, {size.x - 24.0f, 26.0f}, {0.5f, 1.0f});
      headline_->fontSize = 19.0f;
      headline_->alignment = TextAlign::Center;
      At(&body_->GetObject(), {0.5f, 1.0f}, {0.0f, -170.0f}, {size.x - 30.0f, 28.0f}, {0.5f, 1.0f});
      body_->fontSize = 11.0f;
      body_->alignment = TextAlign::Center;
      // The button is placed from the bottom and everything above it from the top. The body ends
      // 198 down and the button's top is 46 up, so a card needs a height of at least 244 for them
      // not to overlap; at 250 there are 6 between them.
      At(&action_->GetObject(), {0.5f, 0.0f}, {0.0f, 12.0f}, {170.0f, 34.0f}, {0.5f, 0.0f});
      action_->cornerRadius = 17.0f;
      actionLabel_->fontSize = 14.0f;
      At(&mark_->GetObject(), {1.0f, 1.0f}, {-8.0f, -8.0f}, {22.0f, 12.0f}, {1.0f, 1.0f});
      mark_->fontSize = 9.0f;
      break;
    }
    case Shape::FullScreen: {
      // The picture on a glow on the left; logo, brand, headline, body and button on the right.
      const float side = std::min(size.y * 0.52f, size.x * 0.3f);
      // The side follows the tighter direction: 1280 by 720 gives min(374.4, 384) = 374.4. At its
      // widest the glow reaches 0.27 + 0.3 * 1.3 / 2 = 0.465 of the width, so it stays clear of
      // the words that start at 0.52.
      At(&glow_->GetObject(), {0.27f, 0.55f}, {0.0f, 0.0f}, glm::vec2(side * 1.3f), {0.5f, 0.5f});
      glow_->cornerRadius = side * 0.65f;
      At(&picture_->GetObject(), {0.27f, 0.55f}, {0.0f, 0.0f}, glm::vec2(side), {0.5f, 0.5f});
      At(&logo_->GetObject(), {0.52f, 0.8f}, {0.0f, 0.0f}, {34.0f, 34.0f}, {0.0f, 0.5f});
      // Past a logo of 34 this leaves a gap of 10.
      At(&brand_->GetObject(), {0.52f, 0.8f}, {logo ? 44.0f : 0.0f, 0.0f}, {size.x * 0.4f, 30.0f}, {0.0f, 0.5f});
      brand_->fontSize = 18.0f;
      brand_->alignment = TextAlign::Left;
      // Headline and body span fractions of the box, so their areas grow with it while the font
      // sizes stay fixed. At 1280 by 720 the headline has about 550 by 115.
      Span(&headline_->GetObject(), {0.52f, 0.56f}, {0.95f, 0.72f});
      headline_->fontSize = 32.0f;
      headline_->alignment = TextAlign::Left;
      Span(&body_->GetObject(), {0.52f, 0.38f}, {0.95f, 0.52f});
      body_->fontSize = 17.0f;
      body_->alignment = TextAlign::Left;
      At(&action_->GetObject(), {0.52f, 0.27f}, {0.0f, 0.0f}, {200.0f, 44.0f}, {0.0f, 0.5f});
      action_->cornerRadius = 22.0f;
      actionLabel_->fontSize = 19.0f;
      // In this shape the mark is in the top left corner, not the top right as in the other two.
      At(&mark_->GetObject(), {0.0f, 1.0f}, {10.0f, -8.0f}, {26.0f, 14.0f}, {0.0f, 1.0f});
      mark_->fontSize = 11.0f;
      break;
    }
  }
}

}  // namespace engine
