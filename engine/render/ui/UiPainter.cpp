/*
 * Draws the UI of a world into a Draw2D list. UiPainter lives across frames and caches laid-out
 * texts, while a Painter is made for one paint and carries the screen, the canvas factor and the
 * focus. Paint walks the canvases in draw order, then draws the open dropdown lists over them, and
 * finally drops the cached texts that this paint did not use. Text goes through Layout, which lays
 * it out again only when its inputs changed, and the time spent is added up by kind of work.
 */
#include "engine/render/ui/UiPainter.h"

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

std::pair<HorizontalAlign, VerticalAlign> Split(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft: return {HorizontalAlign::Left, VerticalAlign::Top};
    case TextAlign::Top: return {HorizontalAlign::Center, VerticalAlign::Top};
    case TextAlign::TopRight: return {HorizontalAlign::Right, VerticalAlign::Top};
    case TextAlign::Left: return {HorizontalAlign::Left, VerticalAlign::Middle};
    case TextAlign::Center: return {HorizontalAlign::Center, VerticalAlign::Middle};
    case TextAlign::Right: return {HorizontalAlign::Right, VerticalAlign::Middle};
    case TextAlign::BottomLeft: return {HorizontalAlign::Left, VerticalAlign::Bottom};
    case TextAlign::Bottom: return {HorizontalAlign::Center, VerticalAlign::Bottom};
    case TextAlign::BottomRight: return {HorizontalAlign::Right, VerticalAlign::Bottom};
  }
  // Reached for a value outside the enumerators, which is then centred.
  return {HorizontalAlign::Center, VerticalAlign::Middle};
}

// Adds the seconds of its scope to a sum, less what another sum grew by meanwhile (work of
// another kind done inside it).
class Spend {
 public:
  // Both sums are held by reference or pointer and must outlive the scope. The other sum's value
  // is noted now, so that only its growth is taken off at the end.
  explicit Spend(double& into, const double* besides = nullptr)
      : into_(into),
        besides_(besides),
        besidesStart_(besides ? *besides : 0.0),
        start_(std::chrono::steady_clock::now()) {}
  ~Spend() {
    into_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // A scope of 5 ms in which the other sum grew by 3 ms adds 2 ms, so the same time is not
    // counted under two kinds.
    if (besides_ != nullptr) into_ -= *besides_ - besidesStart_;
  }
  Spend(const Spend&) = delete;
  Spend& operator=(const Spend&) = delete;

 private:
  double& into_;
  const double* besides_;
  double besidesStart_;
  std::chrono::steady_clock::time_point start_;
};

// Holds the state of a single paint. The factor is set anew for each canvas and each open list, so
// the drawing methods below rely on PaintCanvas or PaintOpenList having run first.
class Painter {
 public:
  Painter(UiPainter& owner, UiPaintStats& stats, glm::vec2 screen, Draw2D& out, const SpriteLookup& sprites)
      : owner_(owner), stats_(stats), screen_(screen), out_(out), sprites_(sprites) {}

  // The keyboard focus the dispatcher shows, if any.
  void SetFocus(const EventSystem* events) {
    // Leaves the focus null when nothing is to be shown. An element's address cannot equal null,
    // so the event system is read only after a match with the focus, when it is known to be set.
    if (events == nullptr || !events->IsActiveAndEnabled() || !events->showSelected) return;
    focus_ = events->selected.Get();
    focusEvents_ = events;
  }

  void PaintCanvas(const Canvas& canvas) {
    factor_ = CanvasScale(canvas, screen_);
    const Object& root = canvas.GetObject();
    // The scale starts at 1 because the canvas's own scaling is already in the factor.
    Walk(root, PlaceCanvas(canvas, screen_), 1.0f, GroupAlpha(root));
  }

  // Runs outside Walk, so it works out the factor, scale and group alpha from the dropdown's own
  // ancestors. That lets the list be drawn after the canvases and lie on top of them.
  void PaintOpenList(const Dropdown& dropdown) {
    const Spend spend(stats_.listSeconds, &stats_.textSeconds);
    const Object& object = dropdown.GetObject();
    const Canvas* canvas = OwningCanvas(object);
    factor_ = canvas ? CanvasScale(*canvas, screen_) : 1.0f;
    const float scale = ElementScale(object);
    if (scale <= 0.0f) return;
    const float alpha = GroupAlpha(object);
    const Rect own = ScreenRect(object, screen_);
    const std::vector<Rect> entries = dropdown.EntryRects(own);
    if (entries.empty()) return;
    // A shadowed panel behind the entries, then each entry with the chosen one marked.
    Rect panel{entries.back().min, glm::vec2(own.size.x, own.size.y * static_cast<float>(entries.size()))};
    // Screen y grows upwards here, so the negative offset drops the shadow down and to the right.
    out_.FillRect(Rect{panel.min + glm::vec2(4.0f, -4.0f) * factor_, panel.size}, glm::vec4(0, 0, 0, 0.25f * alpha),
                  8.0f * factor_);
    out_.FillRect(panel, glm::vec4(0.98f, 0.98f, 0.98f, alpha), 8.0f * factor_);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const bool chosen = static_cast<int>(i) == dropdown.value;
      if (chosen) {
        out_.FillRect(Rect{entries[i].min + glm::vec2(4.0f), entries[i].size - glm::vec2(8.0f)},
                      glm::vec4(0.85f, 0.9f, 1.0f, alpha), 6.0f * factor_);
      }
      // Laid over the fill of the chosen entry and under the caption, so an entry that is both
      // chosen and focused shows both colours and its text stays on top.
      if (&object == focus_ && static_cast<int>(i) == focusEvents_->selectedEntry) {
        glm::vec4 ring = focusEvents_->selectionColor;
        ring.a *= 0.45f * alpha;
        out_.FillRect(Rect{entries[i].min + glm::vec2(4.0f), entries[i].size - glm::vec2(8.0f)}, ring, 6.0f * factor_);
      }
      // Slot 0 belongs to the closed dropdown's caption, so the entries count from 1. Entry i
      // takes the text of option i, so there must be at least as many options as rectangles.
      Caption(dropdown, static_cast<int>(i) + 1, dropdown.options[i], entries[i], scale,
              glm::vec4(0.1f, 0.1f, 0.12f, alpha), false);
    }
  }

 private:
  // The scales of the element and its ancestors up to (not including) the canvas.
  static float ElementScale(const Object& element) {
    float scale = 1.0f;
    // Stops before the canvas, as Walk does by starting at 1: an element scaled 1.5 inside a
    // parent scaled 2 gives 3. The x scale stands for both axes.
    for (const Object* at = &element; at != nullptr && at->GetComponent<Canvas>() == nullptr; at = at->Parent()) {
      scale *= at->transform.localScale.x;
    }
    return scale;
  }

  // Paints an element, then its children, from the top down: each one's placement, scale (its
  // own and its ancestors' below the canvas) and group alpha follow from its parent's.
  void Walk(const Object& object, const Placement& placement, float scale, float alpha) {
    // At zero scale nothing is drawn, which also keeps the text code from dividing by it. The
    // children are still visited with their own product of scales.
    if (scale > 0.0f) {
      const Rect rect = ToScreen(placement);
      if (&object == focus_) PaintFocusRing(object, rect, scale, alpha);
      // Components paint in the order they sit on the object, so a later one covers an earlier
      // one. The focus ring comes before them all.
      for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        if (component.IsDestroyed() || !component.Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&component)) {
          PaintImage(*image, rect, scale, alpha);
        } else if (const auto* text = dynamic_cast<const Text*>(&component)) {
          PaintText(*text, rect, scale, alpha);
        } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(&component)) {
          PaintDropdown(*dropdown, rect, scale, alpha);
        }
      }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const Object& child = object.Child(i);
      if (!child.ActiveInHierarchy() || child.GetComponent<Canvas>() != nullptr)
        continue;  // a canvas paints in its own turn
      float childAlpha = alpha;
      // Group alphas multiply down the tree: a group of 0.5 inside another of 0.5 leaves 0.25. A
      // disabled group changes nothing.
      if (const CanvasGroup* group = child.GetComponent<CanvasGroup>(); group && group->Enabled())
        childAlpha *= group->alpha;
      Walk(child, PlaceIn(placement, child), scale * child.transform.localScale.x, childAlpha);
    }
  }

  Rect ToScreen(const Placement& placement) const {
    const Rect r = placement.InCanvas();
    return Rect{r.min * factor_, r.size * factor_};
  }

  // A rim in the selection colour just outside the element, drawn under it (so it shows
  // around an opaque element).
  void PaintFocusRing(const Object& object, const Rect& rect, float scale, float alpha) {
    const Spend spend(stats_.imageSeconds);
    const Image* image = object.GetComponent<Image>();
    const float width = focusEvents_->selectionWidth * factor_ * scale;
    // The rim's width is added to the corner radius so that its curve follows the element's. With
    // a selection width of 4, a factor of 2 and a scale of 1, the rim is 8 pixels wide, and a
    // corner of 20 pixels becomes 28.
    const float radius = (image ? image->cornerRadius * factor_ * scale : 0.0f) + width;
    glm::vec4 color = focusEvents_->selectionColor;
    color.a *= alpha;
    out_.FillRect(Rect{rect.min - glm::vec2(width), rect.size + glm::vec2(2.0f * width)}, color, radius);
  }

  void PaintImage(const Image& image, const Rect& rect, float scale, float alpha) {
    const Object& object = image.GetObject();
    glm::vec4 color = image.color;
    if (const Button* button = object.GetComponent<Button>(); button && button->Enabled()) {
      color *= button->CurrentTint();
    }
    color.a *= alpha;
    const float radius = image.cornerRadius * factor_ * scale;
    // An empty name or a missing lookup gives a default SpriteTexture. The lookup runs before the
    // timer starts, so its cost is not counted as image time.
    const SpriteTexture sprite = !image.sprite.empty() && sprites_ ? sprites_(image.sprite) : SpriteTexture{};
    const Spend spend(stats_.imageSeconds);
    // Texture 0 means there is no picture, and the rectangle is filled with the plain colour
    // instead.
    if (sprite.texture != 0) {
      out_.TexturedRect(rect, sprite.texture, color, radius, sprite.uv, sprite.opaque);
    } else {
      out_.FillRect(rect, color, radius);
    }
  }

  void PaintText(const Text& text, const Rect& rect, float scale, float alpha) {
    if (text.text.empty()) return;
    const Font* font = DefaultFont(text.bold);
    if (font == nullptr) return;
    glm::vec4 color = text.color;
    color.a *= alpha;
    TextStyle style;
    // The font size takes the canvas factor but not the element's scale, which DrawGlyphs applies
    // later. At scale 1.5 a rectangle 150 wide is laid out as 100 and drawn back at 150.
    style.size = text.fontSize * factor_;
    std::tie(style.horizontal, style.vertical) = Split(text.alignment);
    // Laid out unscaled, drawn scaled: a growing element's text grows with it, without re-wrapping.
    const UiPainter::Laid& laid = Layout(&text, 0, *font, text.text, style, rect.size / scale);
    // Started after Layout has returned, so layout time is left to the text sum and needs no
    // subtraction.
    const Spend spend(stats_.labelSeconds);
    // The layout has its origin at the top left with y down, so it hangs from the rectangle's
    // upper edge, which is its largest y.
    out_.DrawGlyphs(laid.glyphs, laid.fontSize, glm::vec2(rect.min.x, rect.Max().y), color, scale);
  }

  const UiPainter::Laid& Layout(const void* owner, int slot, const Font& font, const std::string& text,
                                const TextStyle& style, glm::vec2 box) {
    const Spend spend(stats_.textSeconds);
    return owner_.Layout(owner, slot, font, text, style, box);
  }

  void PaintDropdown(const Dropdown& dropdown, const Rect& rect, float scale, float alpha) {
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (dropdown.options.empty()) return;
    const Spend spend(stats_.listSeconds, &stats_.textSeconds);
    const float dim = dropdown.interactable ? 1.0f : 0.5f;
    // A value outside the options shows the nearest one: with three options, 5 shows the third and
    // -1 the first.
    const int value = std::clamp(dropdown.value, 0, static_cast<int>(dropdown.options.size()) - 1);
    Caption(dropdown, 0, dropdown.options[static_cast<std::size_t>(value)], rect, scale,
            glm::vec4(0.1f, 0.1f, 0.12f, alpha * dim), true);
  }

  // An option's text in a dropdown-like box, left aligned with a margin, with an optional arrow.
  // `slot` tells the dropdown's captions apart: 0 its choice, 1 on its open list's entries.
  void Caption(const Dropdown& owner, int slot, const std::string& label, const Rect& rect, float scale,
               glm::vec4 color, bool arrow) {
    const Font* font = DefaultFont();
    if (font == nullptr) return;
    // Margin, font size and arrow space all follow from the height. A box 200 by 60 at scale 1 has
    // a margin of 18, a font size of 27 and 30 kept for the arrow, which leaves the label a box
    // 134 wide.
    const float margin = rect.size.y * 0.3f;
    TextStyle style;
    style.size = rect.size.y / scale * 0.45f;
    style.vertical = VerticalAlign::Middle;
    // Keeps the label on one line even when it is wider than its box.
    style.wrap = false;
    const glm::vec2 box =
        glm::vec2(rect.size.x - 2.0f * margin - (arrow ? rect.size.y * 0.5f : 0.0f), rect.size.y) / scale;
    // A caption takes two cache slots, the even one for its label and the odd one for its arrow,
    // so neither overwrites the other. The label is drawn before the arrow is laid out, so its
    // reference is not used after the cache may have grown.
    const UiPainter::Laid& caption = Layout(&owner, 2 * slot, *font, label, style, box);
    out_.DrawGlyphs(caption.glyphs, caption.fontSize, glm::vec2(rect.min.x + margin, rect.Max().y), color, scale);
    if (arrow) {
      style.horizontal = HorizontalAlign::Right;
      // Narrower by one margin, so the right-aligned arrow ends that far from the right edge.
      const glm::vec2 arrowBox = glm::vec2(rect.size.x - margin, rect.size.y) / scale;
      const UiPainter::Laid& mark = Layout(&owner, 2 * slot + 1, *font, kArrow, style, arrowBox);
      out_.DrawGlyphs(mark.glyphs, mark.fontSize, glm::vec2(rect.min.x, rect.Max().y), color, scale);
    }
  }

  inline static const std::string kArrow = "\u25BC";
  UiPainter& owner_;
  UiPaintStats& stats_;
  glm::vec2 screen_;
  Draw2D& out_;
  const SpriteLookup& sprites_;
  // Pixels per canvas unit for the canvas being painted.
  float factor_ = 1.0f;
  const Object* focus_ = nullptr;
  const EventSystem* focusEvents_ = nullptr;
};

}  // namespace

// Returns the cached layout for this owner and slot, or makes it again when the font, text, style
// or box differs. The owner's address is only a key; comparing the content keeps a new component
// at an old address from getting another's text. The reference points into the cache, so use it
// before the entry is dropped.
const UiPainter::Laid& UiPainter::Layout(const void* owner, int slot, const Font& font, const std::string& text,
                                         const TextStyle& style, glm::vec2 box) {
  Cached& cached = texts_[{owner, slot}];
  // Stamped on a hit as well as on a miss, since Paint removes entries that lack the current
  // number.
  cached.usedIn = paints_;
  if (cached.font == &font && cached.text == text && cached.style == style && cached.box == box) {
    return cached.laid;
  }
  cached.font = &font;
  cached.text = text;
  cached.style = style;
  cached.box = box;
  const TextLayoutResult layout = LayoutText(font, text, style, box);
  cached.laid.fontSize = layout.fontSize;
  // Holds pointers to glyphs inside the atlas, so the result is good only while that atlas lives.
  cached.laid.glyphs = atlas_->Place(font, layout);
  ++stats_.textLayouts;
  return cached.laid;
}

void UiPainter::Paint(const World& world, glm::vec2 screen, Draw2D& out, GlyphAtlas& atlas,
                      const SpriteLookup& sprites) {
  // Raised before anything is laid out, so that this paint's stamps differ from the last one's.
  ++paints_;
  stats_ = UiPaintStats{};
  // Glyph places belong to one atlas.
  if (atlas.Serial() != atlasSerial_) texts_.clear();
  atlas_ = &atlas;
  atlasSerial_ = atlas.Serial();
  // The atlas counts since it was made, so the difference at the end gives this paint's share,
  // whoever else uses the atlas between paints.
  const std::uint64_t rasterizedBefore = atlas.Rasterized();
  out.Clear();
  out.SetScreen(screen);
  Painter painter(*this, stats_, screen, out, sprites);
  painter.SetFocus(world.FindObjectOfType<EventSystem>());
  for (const Canvas* canvas : CanvasesInDrawOrder(world)) painter.PaintCanvas(*canvas);
  // A second pass after all canvases, so an open list also covers canvases drawn later than its
  // own.
  for (const Dropdown* dropdown : world.FindObjectsOfType<Dropdown>()) {
    if (dropdown->expanded) painter.PaintOpenList(*dropdown);
  }
  // Texts no longer shown are forgotten.
  std::erase_if(texts_, [&](const auto& entry) { return entry.second.usedIn != paints_; });
  stats_.glyphsRasterized = atlas.Rasterized() - rasterizedBefore;
}

// Uses a painter that lives for this one call, so its texts are all laid out afresh and its
// statistics are dropped. Glyphs already in the atlas are still reused. Keep a UiPainter for
// repeated frames to benefit from the text cache.
void PaintUi(const World& world, glm::vec2 screen, Draw2D& out, GlyphAtlas& atlas, const SpriteLookup& sprites) {
  UiPainter().Paint(world, screen, out, atlas, sprites);
}

}  // namespace engine
