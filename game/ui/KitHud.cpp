// HUD chips, gauges and fields of the kit.
#include <algorithm>

#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace kit {
namespace {

// A glass pill with a coloured round icon at its left end.
engine::Object& Pill(engine::Object& parent, const std::string& name, const Place& place, std::optional<Icon> icon,
                     Tone tone, engine::Image** iconImage) {
  // The corner radius and the icon disc both follow the height, so a pill keeps round ends at any
  // size.
  const float height = place.size.y;
  engine::Object& pill = Element(parent, name, place);
  AddImage(pill, palette::kGlassEdge, height * 0.5f);
  // The glass is inset by 2 and its radius is smaller by 2, which leaves an even rim of the edge
  // colour.
  AddImage(Element(pill, "Glass", Place::Fill(2.0f)), palette::kGlass, height * 0.5f - 2.0f);
  if (icon) {
    // Leaves 7 free on each side of the disc: a pill 80 high gets a disc of 66.
    const float disc = height - 14.0f;
    engine::Object& holder = Element(pill, "Icon", Place::Corner({0.0f, 0.5f}, {7.0f, 0.0f}, glm::vec2(disc)));
    // Glyph icons are tinted and sit on a toned disc with a margin of a fifth. Other icons fill
    // the whole holder, whose own image is then transparent.
    const bool glyph = Info(*icon).glyph;
    AddImage(holder, glyph ? ColorsOf(tone).face : glm::vec4(0.0f), disc * 0.5f, glyph ? sprite::kGloss : "");
    engine::Image& image =
        AddIcon(Element(holder, "Glyph", Place::Fill(glyph ? disc * 0.2f : 0.0f)), *icon, ColorsOf(tone).label);
    // Written only when there is an icon; otherwise the caller's pointer keeps its earlier value.
    if (iconImage) *iconImage = &image;
  }
  return pill;
}

}  // namespace

// An empty caption gives one line centred in the chip, and parts.caption is not set. Otherwise the
// caption goes above the value.
ChipParts HudChip(engine::Object& parent, const std::string& name, const Place& place, Icon icon,
                  const std::string& value, const Caption& caption, Tone iconTone) {
  ChipParts parts;
  const float height = place.size.y;
  engine::Object& chip = Pill(parent, name, place, icon, iconTone, &parts.icon);
  parts.object = &chip;
  // Text starts past the square that holds the icon: 84 from the left in a chip 80 high.
  const float left = height + 4.0f, right = height * 0.28f;
  if (caption.Empty()) {
    parts.value = &Fit(Label(chip, "Value", Place::Inset(left, right, 0.0f, 0.0f), value, height * 0.42f,
                             palette::kText, engine::TextAlign::Left, true));
  } else {
    // The caption takes the band from 56 to 90 percent of the height and the value the one from 6
    // to 56. Aligned to the bottom and the top, they meet at the shared line.
    parts.caption = &Label(chip, "Caption", Place::Inset(left, right, height * 0.56f, height * 0.1f), caption,
                           height * 0.26f, palette::kTextMuted, engine::TextAlign::BottomLeft, true);
    parts.value = &Fit(Label(chip, "Value", Place::Inset(left, right, height * 0.06f, height * 0.44f), value,
                             height * 0.38f, palette::kText, engine::TextAlign::TopLeft, true));
  }
  return parts;
}

GaugeParts Gauge(engine::Object& parent, const std::string& name, const Place& place, std::optional<Icon> icon,
                 float value) {
  GaugeParts parts;
  const float height = place.size.y;
  engine::Object& gauge = Pill(parent, name, place, icon, Tone::Danger, &parts.icon);
  parts.object = &gauge;
  // At 50 high the inset is 16, so the track is 18 high with a radius of 9, and the fill inside it
  // has a radius of 6.
  const float inset = height * 0.32f;
  engine::Object& track = Element(gauge, "Track", Place::Inset(icon ? height + 4.0f : inset, inset, inset, inset));
  const float trackHeight = height - 2.0f * inset;
  AddImage(track, palette::kPanelInset, trackHeight * 0.5f).raycastTarget = false;
  // Inset only top and bottom: the fill's width is then the value's share of the track.
  engine::Object& fill = Element(track, "Fill", Place::Inset(0.0f, 0.0f, 3.0f, 3.0f));
  AddImage(fill, palette::kSuccess, trackHeight * 0.5f - 3.0f, sprite::kGloss).raycastTarget = false;
  // The bar sits on the gauge and not on the fill, because it deactivates the fill at zero and has
  // to bring it back later.
  ProgressBar& bar = gauge.AddComponent<ProgressBar>();
  bar.fill = &fill;
  bar.colorByValue = true;
  bar.fullColor = palette::kSuccess;
  bar.halfColor = palette::kAccent;
  bar.lowColor = palette::kDanger;
  // Comes last: SetValue applies at once and needs the fill and the colours in place.
  bar.SetValue(value);
  parts.bar = &bar;
  return parts;
}

engine::Dropdown& DropdownField(engine::Object& parent, const std::string& name, const Place& place,
                                std::vector<std::string> options, int value) {
  engine::Object& field = Element(parent, name, place);
  AddImage(field, palette::kField, std::min(place.size.y * 0.3f, 22.0f));
  engine::Dropdown& dropdown = field.AddComponent<engine::Dropdown>();
  dropdown.options = std::move(options);
  // The index refers to the options, so they are stored first.
  dropdown.SetValueWithoutNotify(value);
  return dropdown;
}

}  // namespace kit
