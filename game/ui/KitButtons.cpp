// Buttons, switches, stars, badges and level tiles of the kit.
#include <algorithm>

#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace kit {
namespace {

// A locked level tile: the secondary face as the panel's inset darkens it, but opaque.
constexpr glm::vec4 kLockedFace = Hex(0x243A75);

// The lip (the button's own image), the face on it and an empty content area on the face.
ButtonParts ButtonBody(engine::Object& parent, const std::string& name, const Place& place, Tone tone, float radius) {
  // The button image sits on the root and serves as the lip, with the face as a child above it.
  // ButtonLook repaints both each LateUpdate from the colours stored in it, so a later recolouring
  // has to change the look, not the images.
  const ToneColors colors = ColorsOf(tone);
  // Low buttons get a thinner lip: 60 high gives 6, while anything from 90 up gets the full
  // kLipDepth of 9.
  const float lip = std::min(metric::kLipDepth, place.size.y * 0.1f);
  ButtonParts parts;
  engine::Object& root = Element(parent, name, place);
  AddImage(root, colors.lip, radius);
  engine::Button& button = root.AddComponent<engine::Button>();
  // The look draws the states; the tints stay neutral.
  button.normalTint = button.pressedTint = button.disabledTint = glm::vec4(1.0f);
  // The face leaves the lip's depth free at the bottom. ButtonLook relies on this inset when it
  // moves the face, so both must use the same depth.
  engine::Object& face = Element(root, "Face", Place::Inset(0.0f, 0.0f, lip, 0.0f));
  AddImage(face, colors.face, radius, sprite::kGloss);
  engine::Object& content = Element(face, "Content", Place::Fill());
  ButtonLook& look = root.AddComponent<ButtonLook>();
  look.faceColor = colors.face;
  look.lipColor = colors.lip;
  look.lipDepth = lip;
  look.face = &face;
  look.content = &content.AddComponent<engine::CanvasGroup>();
  parts.object = &root;
  parts.button = &button;
  parts.face = &face;
  parts.look = &look;
  return parts;
}

// Finds the content area as the last child of the face. This holds right after ButtonBody;
// anything added to the face later would be returned instead.
engine::Object& Content(const ButtonParts& parts) { return parts.face->Child(parts.face->ChildCount() - 1); }

}  // namespace

// Sizes corners, text and icon from one height, so a button keeps its proportions. At 112 high
// with an icon, the text is 42 (0.4 of the height would be 44.8), the icon 56 and the padding
// about 29. Without an icon, parts.icon is not set here.
ButtonParts TextButton(engine::Object& parent, const std::string& name, const Place& place, const Caption& label,
                       Tone tone, std::optional<Icon> icon) {
  // A stretched place follows its parent, so its size gives no height to work from and the
  // standard one is used.
  const float height = place.stretch ? metric::kButtonHeight : place.size.y;
  ButtonParts parts = ButtonBody(parent, name, place, tone, std::min(height * 0.3f, 34.0f));
  engine::Object& content = Content(parts);
  const glm::vec4 ink = ColorsOf(tone).label;
  const float textSize = std::min(type::kButton, height * 0.4f);
  if (icon) {
    const float iconSize = height * 0.5f, pad = height * 0.26f;
    engine::Object& iconObject =
        Element(content, "Icon", Place::Corner({0.0f, 0.5f}, {pad, 0.0f}, glm::vec2(iconSize)));
    parts.icon = &AddIcon(iconObject, *icon, ink);
    // The label starts right of the icon: at 112 high that is 56 for the icon plus 1.3 paddings,
    // about 94 from the left.
    parts.label = &Fit(Label(content, "Label", Place::Inset(pad * 1.3f + iconSize, pad * 0.6f, 0, 0), label, textSize,
                             ink, engine::TextAlign::Center, true));
  } else {
    parts.label = &Fit(Label(content, "Label", Place::Inset(height * 0.2f, height * 0.2f, 0.0f, 0.0f), label, textSize,
                             ink, engine::TextAlign::Center, true));
  }
  return parts;
}

// Makes a round button from the width alone: the height in the place is ignored, and a radius of
// half the width turns the square into a disc.
ButtonParts IconButton(engine::Object& parent, const std::string& name, const Place& place, Icon icon, Tone tone) {
  Place round = place;
  round.size = glm::vec2(place.size.x);
  ButtonParts parts = ButtonBody(parent, name, round, tone, round.size.x * 0.5f);
  engine::Object& glyph = Element(Content(parts), "Icon", Place::Center({0.0f, 0.0f}, round.size * 0.54f));
  parts.icon = &AddIcon(glyph, icon, ColorsOf(tone).label);
  return parts;
}

// The state is held only by which of the two objects is active. Each half is checked on its own,
// so a toggle with just one of them still works.
void ToggleParts::Show(bool isOn) const {
  if (on.object) on.object->SetActive(isOn);
  if (off.object) off.object->SetActive(!isOn);
}

// Builds two complete buttons in the same place, one per state, and shows one at a time. No click
// handler is attached here; the caller connects the buttons and calls Show.
ToggleParts Toggle(engine::Object& parent, const std::string& onName, const std::string& offName, const Place& place,
                   const Caption& onText, const Caption& offText) {
  ToggleParts parts;
  // At 100 high the knob is 62 and the pad 17.1, slightly less than the 19 left above and below
  // the knob.
  const float height = place.size.y, knob = height * 0.62f, pad = (height - knob) * 0.45f;
  auto make = [&](const std::string& name, Tone tone, const Caption& text, bool knobRight) {
    ButtonParts button = ButtonBody(parent, name, place, tone, height * 0.5f);
    engine::Object& content = Content(button);
    engine::Object& dot =
        Element(content, "Knob",
                Place::Corner({knobRight ? 1.0f : 0.0f, 0.5f}, {knobRight ? -pad : pad, 0.0f}, glm::vec2(knob)));
    AddImage(dot, palette::kText, knob * 0.5f, sprite::kGloss).raycastTarget = false;
    // The label keeps clear of the knob on its side: 62 + 2 * 17.1 = 96.2 at 100 high, and only
    // the pad on the other side.
    const float side = knob + pad * 2.0f;
    button.label =
        &Fit(Label(content, "Label", Place::Inset(knobRight ? pad : side, knobRight ? side : pad, 0.0f, 0.0f), text,
                   std::min(type::kCaption, height * 0.4f), palette::kText, engine::TextAlign::Center, true));
    return button;
  };
  parts.on = make(onName, Tone::Success, onText, true);
  parts.off = make(offName, Tone::Muted, offText, false);
  parts.Show(true);
  return parts;
}

// Returns the stars from left to right, named prefix1, prefix2 and so on under a row named with
// the prefix and an "s". Exactly three stars form a podium with a larger, raised middle one.
std::vector<engine::Object*> StarRow(engine::Object& parent, const std::string& prefix, const Place& place, int count,
                                     bool filled, bool buttons) {
  std::vector<engine::Object*> stars;
  // Zero or a negative count still gives one star, which also keeps the division below valid.
  count = std::max(count, 1);
  engine::Object& row = Element(parent, prefix + "s", place);
  const bool podium = count == 3;
  // The smaller of the height and width limits wins: three stars in 340 by 120 get min(93.6, 100)
  // = 93.6. The 0.78 leaves room for the middle star, since 0.78 * 1.28 is just under the full
  // height.
  const float size =
      std::min(place.size.y * (podium ? 0.78f : 1.0f), place.size.x / (static_cast<float>(count) + 0.4f));
  for (int i = 0; i < count; ++i) {
    // Centres the row on zero: three stars get -1, 0 and 1, four get -1.5 to 1.5.
    const float offset = static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f;
    const bool middle = podium && i == 1;
    const float s = middle ? size * 1.28f : size;
    const glm::vec2 at(offset * size * 1.12f, podium ? (middle ? size * 0.16f : -size * 0.06f) : 0.0f);
    engine::Object& star = Element(row, prefix + std::to_string(i + 1), Place::Center(at, glm::vec2(s)));
    // Stars that are only shown do not catch taps meant for what lies behind them.
    AddImage(star, glm::vec4(1.0f), 0.0f, IconSprite(filled ? Icon::Star : Icon::StarEmpty)).raycastTarget = buttons;
    if (buttons) star.AddComponent<engine::Button>().pressedTint = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    stars.push_back(&star);
  }
  return stars;
}

// Swaps only the sprite, so size, tint and any button on the star stay as they were. An object
// without an image is left alone.
void SetStarFilled(engine::Object& star, bool filled) {
  if (engine::Image* image = star.GetComponent<engine::Image>())
    image->sprite = IconSprite(filled ? Icon::Star : Icon::StarEmpty);
}

BadgeParts Badge(engine::Object& parent, const std::string& name, const std::string& value, Tone tone) {
  constexpr float kSize = 50.0f, kRim = 4.0f;
  // Grows with the length of the value: one character keeps the 50 wide circle, two give 68 and
  // three 90. The length is in bytes and is read only here, so a text set later has to fit the
  // same width.
  const float width = std::max(kSize, 24.0f + 22.0f * static_cast<float>(value.size()));
  BadgeParts parts;
  engine::Object& badge = Element(parent, name, Place{{1.0f, 1.0f}, {-kSize * 0.2f, -kSize * 0.2f}, {width, kSize}});
  AddImage(badge, palette::kText, kSize * 0.5f).raycastTarget = false;
  // The light badge shows as a rim of 4 around the fill, whose radius is smaller by the same 4 to
  // keep the curves parallel.
  engine::Object& fill = Element(badge, "Fill", Place::Fill(kRim));
  AddImage(fill, ColorsOf(tone).face, kSize * 0.5f - kRim, sprite::kGloss).raycastTarget = false;
  parts.object = &badge;
  parts.text = &Fit(
      Label(fill, "Value", Place::Fill(), value, kSize * 0.56f, ColorsOf(tone).label, engine::TextAlign::Center, true));
  return parts;
}

// Stacks the glow, the button and the lock cover in that order, so the cover lies over the number.
// The glow and the lock start hidden; the caller switches them through the returned parts.
LevelTileParts LevelTile(engine::Object& parent, const std::string& name, const Place& place,
                         const std::string& number) {
  LevelTileParts parts;
  engine::Object& tile = Element(parent, name, place);
  parts.object = &tile;
  engine::Object& glow = Element(tile, "Highlight", Place::Center({0.0f, 0.0f}, place.size * 1.55f));
  AddImage(glow, palette::kAccent, 0.0f, sprite::kGlow).raycastTarget = false;
  glow.SetActive(false);
  parts.highlight = &glow;
  parts.button = TextButton(tile, "Button", Place::Fill(), number, Tone::Secondary);
  parts.number = parts.button.label;
  // TextButton sized the label for a standard button, so the size is set again from the tile: 120
  // high gives 60, and the cap is 72.8. FitText works from its own maxSize, which is why Fit is
  // called again after the change.
  parts.number->fontSize = std::min(type::kDisplay * 0.7f, place.size.y * 0.5f);
  Fit(*parts.number);
  // The lock hides the number under a dark face and shows a padlock; taps still reach the button.
  engine::Object& lock = Element(tile, "Lock", Place::Fill());
  engine::Image& shade = AddImage(lock, kLockedFace, std::min(place.size.y * 0.3f, 34.0f));
  shade.raycastTarget = false;
  AddIcon(Element(lock, "Padlock", Place::Center({0.0f, place.size.y * 0.05f}, place.size * 0.5f)), Icon::Lock,
          palette::kGold);
  lock.SetActive(false);
  parts.lock = &lock;
  return parts;
}

}  // namespace kit
