/*
 * Builds the title art as one element tree: a glow, the taxi icon and a two-layer plate carrying
 * the name. The images have raycastTarget off, so they do not catch taps meant for the screen.
 */
#include "game/overlays/TitleArt.h"

#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace Velmora {

engine::Object& TitleArt(engine::Object& parent, glm::vec2 offset, float scale) {
  using kit::Place;
  engine::Object& title = kit::Element(parent, "TitleArt", Place::Center(offset, {900.0f, 560.0f}));
  // The parts below are laid out at full size and the scale sits on the root, so 0.5 gives about
  // 450 x 280 with the proportions kept.
  title.transform.localScale = glm::vec3(scale, scale, 1.0f);
  kit::AddImage(kit::Element(title, "Glow", Place::Center({0.0f, 120.0f}, {760.0f, 520.0f})), kit::palette::kAccent,
                0.0f, kit::sprite::kGlow)
      .raycastTarget = false;
  kit::AddIcon(kit::Element(title, "Taxi", Place::Center({0.0f, 140.0f}, {360.0f, 360.0f})), kit::Icon::Taxi);
  // The name on a plate with a darker lip, like the kit's title plates.
  engine::Object& plate = kit::Element(title, "Plate", Place::Center({0.0f, -150.0f}, {820.0f, 190.0f}));
  kit::AddImage(kit::Element(plate, "Lip", Place::Fill()), kit::palette::kAccentDeep, 48.0f).raycastTarget = false;
  // The face stops 14 short of the plate's bottom edge, which leaves a strip of the lip showing.
  engine::Object& face = kit::Element(plate, "Face", kit::Place::Inset(0.0f, 0.0f, 14.0f, 0.0f));
  kit::AddImage(face, kit::palette::kAccent, 48.0f, kit::sprite::kGloss).raycastTarget = false;
  kit::Label(face, "Name", Place::Fill(), "TAXI SHIFT", 128.0f, kit::palette::kTextOnAccent, engine::TextAlign::Center,
             true);
  return title;
}

}  // namespace Velmora
