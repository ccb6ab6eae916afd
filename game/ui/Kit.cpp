// Elements, panels and pages of the kit.
#include "game/ui/Kit.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ui/KitSprites.h"

namespace kit {
namespace {

// Creates the object in the parent's scene, or directly in the world when the parent has none, so
// that children belong where their parent does.
engine::Object& Child(engine::Object& parent, const std::string& name) {
  engine::Scene* scene = parent.GetScene();
  engine::Object& object = scene ? scene->CreateObject(name) : parent.GetWorld().CreateObject(name);
  object.SetParent(&parent);
  return object;
}

// Soft shadow under a rounded shape: widening translucent layers, a little lower than it.
void Shadow(engine::Object& parent, float radius, float drop) {
  // The two tables are read by the same index, so they must stay equally long. Wider layers are
  // fainter, and they overlap towards the middle, which is what makes the edge soft.
  constexpr float kSpread[] = {2.0f, 8.0f, 16.0f, 27.0f, 42.0f};
  constexpr float kAlpha[] = {0.16f, 0.10f, 0.07f, 0.045f, 0.03f};
  for (std::size_t i = 0; i < std::size(kSpread); ++i) {
    // A negative inset grows the layer beyond its parent, and the corner radius grows by the same
    // amount so that the curves stay parallel. Y points up, so the drop is negated.
    engine::Object& layer = Element(parent, "Shadow", Place::Fill(-kSpread[i]));
    layer.GetComponent<engine::RectTransform>()->anchoredPosition.y = -drop;
    glm::vec4 color = palette::kShadow;
    color.a = kAlpha[i];
    AddImage(layer, color, radius + kSpread[i]).raycastTarget = false;
  }
}

// Stretches a rect transform over its parent, inset on each side.
void SetInsets(engine::RectTransform& rect, float left, float right, float bottom, float top) {
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  rect.sizeDelta = glm::vec2(-(left + right), -(bottom + top));
  rect.anchoredPosition = glm::vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
}

}  // namespace

engine::Canvas& ScreenCanvas(engine::Object& object, int sortingOrder) {
  // Keeps a rect transform that is already there, but the canvas is added on each call, so call
  // this once per object.
  if (object.GetComponent<engine::RectTransform>() == nullptr) object.AddComponent<engine::RectTransform>();
  engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
  canvas.referenceResolution = glm::vec2(1920.0f, 1080.0f);
  canvas.screenMatch = engine::Canvas::ScreenMatch::Expand;
  canvas.followSafeArea = true;
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

engine::Object& Element(engine::Object& parent, const std::string& name, const Place& place) {
  engine::Object& object = Child(parent, name);
  engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
  // A stretched place uses only its insets; anchor, position, size and pivot are ignored.
  if (place.stretch) {
    SetInsets(rect, place.insets.x, place.insets.y, place.insets.z, place.insets.w);
  } else {
    rect.Place(place.anchor, place.position, place.size, place.pivot);
  }
  return object;
}

engine::Image& AddImage(engine::Object& object, glm::vec4 color, float cornerRadius, const std::string& sprite) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  return image;
}

engine::Image& AddIcon(engine::Object& object, Icon icon, glm::vec4 tint) {
  // Glyph icons take the tint. The others get plain white, so their own colours show and `tint`
  // has no effect.
  engine::Image& image = AddImage(object, Info(icon).glyph ? tint : glm::vec4(1.0f), 0.0f, IconSprite(icon));
  image.raycastTarget = false;
  return image;
}

engine::Text& Label(engine::Object& parent, const std::string& name, const Place& place, const Caption& caption,
                    float size, glm::vec4 color, engine::TextAlign align, bool bold) {
  engine::Object& object = Element(parent, name, place);
  engine::Text& text = object.AddComponent<engine::Text>();
  text.text = Resolve(caption);
  text.fontSize = size;
  text.color = color;
  text.alignment = align;
  text.bold = bold;
  // Only a caption with a term gets a TermText; other labels keep the text set here until someone
  // changes it.
  if (!caption.term.empty()) object.AddComponent<TermText>().term = caption.term;
  return text;
}

engine::Text& Fit(engine::Text& text) {
  engine::Object& object = text.GetObject();
  FitText* fit = object.GetComponent<FitText>();
  if (fit == nullptr) fit = &object.AddComponent<FitText>();
  // The current size becomes the limit, so set fontSize before calling this. A second call reuses
  // the component and only updates the limit.
  fit->maxSize = text.fontSize;
  return text;
}

engine::Object& ScreenBackground(engine::Object& parent, const std::string& name, glm::vec4 color,
                                 const std::string& sprite) {
  engine::Object& background = Element(parent, name, Place::Fill());
  background.GetComponent<engine::RectTransform>()->fillScreen = true;
  AddImage(background, color, 0.0f, sprite);
  // The vignette is a child of the background, so it covers the same area, and it leaves taps to
  // the picture beneath.
  AddImage(Element(background, "Vignette", Place::Fill()), glm::vec4(1.0f), 0.0f, sprite::kVignette).raycastTarget =
      false;
  return background;
}

engine::Object& Backdrop(engine::Object& parent, const std::string& name) {
  return ScreenBackground(parent, name, palette::kBackdrop);
}

PanelParts Panel(engine::Object& parent, const std::string& name, const Place& place, const Caption& title) {
  constexpr float kEdge = 4.0f;
  const float radius = metric::kPanelRadius;
  PanelParts parts;
  engine::Object& panel = Element(parent, name, place);
  parts.object = &panel;
  // The children are added from back to front: shadow, edge, body, title plate, content.
  Shadow(panel, radius, 18.0f);
  AddImage(Element(panel, "Edge", Place::Fill()), palette::kPanelEdge, radius);
  // The body is inset by kEdge and its radius reduced by as much, which keeps the light edge
  // equally wide around the corners.
  AddImage(Element(panel, "Body", Place::Fill(kEdge)), palette::kPanel, radius - kEdge, sprite::kShade);

  const bool titled = !title.Empty();
  if (titled) {
    // The title plate sits on the top edge, half above it.
    constexpr float kPlateHeight = 108.0f, kLip = 10.0f;
    // A stretched panel has no useful `size`, so its plate has a fixed width. Otherwise it takes
    // 60% of the panel: 600 for a width of 1000, but 440 for 700. std::clamp needs its lower bound
    // not to exceed the upper, so a titled panel must be at least 530 wide.
    const float plateWidth = place.stretch ? 620.0f : std::clamp(place.size.x * 0.6f, 440.0f, place.size.x - 90.0f);
    engine::Object& plate = Element(panel, "TitlePlate", Place{{0.5f, 1.0f}, {0.0f, 4.0f}, {plateWidth, kPlateHeight}});
    Shadow(plate, 32.0f, 8.0f);
    AddImage(Element(plate, "Lip", Place::Fill()), palette::kAccentDeep, 32.0f);
    engine::Object& face = Element(plate, "Face", Place::Inset(0.0f, 0.0f, kLip, 0.0f));
    AddImage(face, palette::kAccent, 32.0f, sprite::kGloss);
    parts.plate = &plate;
    parts.title = &Fit(Label(face, "Title", Place::Inset(24.0f, 24.0f, 0.0f, 0.0f), title, type::kTitle,
                             palette::kTextOnAccent, engine::TextAlign::Center, true));
  }
  // The plate, 108 high and centred 4 above the edge, reaches 50 down into the panel; the top
  // inset of 86 leaves 36 clear below it.
  engine::Object& content = Element(panel, "Content", Place::Inset(48.0f, 48.0f, 44.0f, titled ? 86.0f : 44.0f));
  parts.content = &content;
  return parts;
}

PageParts Page(engine::Object& parent, const std::string& name, glm::vec2 panelSize, const Caption& title,
               const PageOptions& options) {
  PageParts parts;
  engine::Object& root = Element(parent, name, Place::Fill());
  parts.root = &root;
  parts.scope = &root.AddComponent<engine::FocusScope>();
  // Added before the panel so that it lies behind it. Both are children of the root, so showing or
  // hiding the root covers them together.
  if (options.backdrop) parts.backdrop = &Backdrop(root);
  parts.panel = Panel(root, options.panelName, Place::Center(options.panelOffset, panelSize), title);
  return parts;
}

engine::Object& LoadingIndicator(engine::Object& parent, const std::string& name, const Place& place) {
  engine::Object& root = Element(parent, name, place);
  LoadingDots& dots = root.AddComponent<LoadingDots>();
  // Three dots with centres 1.45 sizes apart take 3.9 sizes across, hence the quarter of the
  // width. A 200 by 60 place gives dots of 50 at -72.5, 0 and 72.5, which is 195 in all. It reads
  // `place.size`, so pass a sized place, not a stretched one.
  const float size = std::min(place.size.y, place.size.x / 4.0f);
  for (int i = 0; i < 3; ++i) {
    engine::Object& dot =
        Element(root, "Dot", Place::Center({(static_cast<float>(i) - 1.0f) * size * 1.45f, 0.0f}, glm::vec2(size)));
    AddImage(dot, i == 1 ? palette::kAccent : palette::kText, size * 0.5f).raycastTarget = false;
    // LoadingDots gets the dots from left to right.
    dots.dots.push_back(&dot);
  }
  return root;
}

void StyleFocus(engine::EventSystem& events) {
  events.selectionColor = palette::kFocus;
  events.selectionWidth = metric::kFocusWidth;
}

}  // namespace kit
