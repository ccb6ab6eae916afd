#pragma once
// The game's widget kit: builders that make styled UI objects in a scene out of the engine's
// widget model (rect transforms, images, texts, buttons, dropdowns), in the game's palette and
// type scale. Each builder names the object it makes as told, so pages can name them as their
// fields (`BG`, `retry`, `Star1`...), and returns the parts a page wires up or updates. Every
// element has its own scale 1, so the pop-in animation can grow it from nothing.
//
// Positions and sizes are reference pixels of the 1920x1080 canvas. Call RegisterKit
// (KitSprites.h) once for the world so the kit's pictures are known.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Caption.h"
#include "game/ui/Icons.h"
#include "game/ui/KitComponents.h"
#include "game/ui/Style.h"

namespace kit {

// Where an element sits in its parent: a point of the parent (anchor, 0..1 with y up), an
// offset from it, a size, and the element's own point placed there (pivot). Or stretched over
// the parent, inset on each side.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
  bool stretch = false;
  glm::vec4 insets{0.0f};  // stretched: left, right, bottom, top

  // Centred on a point `offset` from the parent's middle.
  static Place Center(glm::vec2 offset, glm::vec2 size) { return Place{{0.5f, 0.5f}, offset, size, {0.5f, 0.5f}}; }
  // Its `corner` (0..1) placed `offset` from the same corner of the parent.
  static Place Corner(glm::vec2 corner, glm::vec2 offset, glm::vec2 size) {
    return Place{corner, offset, size, corner};
  }
  static Place Fill(float inset = 0.0f) { return Inset(inset, inset, inset, inset); }
  static Place Inset(float left, float right, float bottom, float top) {
    Place place;
    place.stretch = true;
    place.insets = glm::vec4(left, right, bottom, top);
    return place;
  }
};

// Makes `object` a canvas of the game's screens: the 1920x1080 reference fits whole in the
// part of the window that banners leave free (the safe area), and the canvas grows on the
// longer side, so anchored elements keep to the edges of that part.
engine::Canvas& ScreenCanvas(engine::Object& object, int sortingOrder = 0);

// A plain element: a rect transform in its parent, nothing drawn.
engine::Object& Element(engine::Object& parent, const std::string& name, const Place& place);
engine::Image& AddImage(engine::Object& object, glm::vec4 color, float cornerRadius = 0.0f,
                        const std::string& sprite = {});
engine::Image& AddIcon(engine::Object& object, Icon icon, glm::vec4 tint = palette::kText);
engine::Text& Label(engine::Object& parent, const std::string& name, const Place& place, const Caption& caption,
                    float size = type::kBody, glm::vec4 color = palette::kText,
                    engine::TextAlign align = engine::TextAlign::Center, bool bold = false);

// Keeps a one-line text within its box: its size now becomes the largest, and it shrinks for
// longer texts (FitText).
engine::Text& Fit(engine::Text& text);

// A picture over the whole window, banners' places included, behind a screen's content, with
// a vignette over it. It takes taps, so what is under it cannot be reached.
engine::Object& ScreenBackground(engine::Object& parent, const std::string& name, glm::vec4 color,
                                 const std::string& sprite = {});
// The screen dimmed under a dialog (a screen background).
engine::Object& Backdrop(engine::Object& parent, const std::string& name = "Backdrop");

// A navy panel with a soft shadow and a light edge; with a title, a yellow title plate sits on
// its top edge. `content` is the inner area below the title for the page's elements.
struct PanelParts {
  engine::Object* object = nullptr;  // the panel itself (a page's `BG`)
  engine::Object* plate = nullptr;   // the title plate, when there is a title
  engine::Text* title = nullptr;
  engine::Object* content = nullptr;
};
PanelParts Panel(engine::Object& parent, const std::string& name, const Place& place, const Caption& title = {});

// A whole page or dialog: a full-screen object (show and hide this one) with a focus scope,
// an optional backdrop and a centred panel.
struct PageOptions {
  bool backdrop = true;
  std::string panelName = "BG";
  glm::vec2 panelOffset{0.0f};
};
struct PageParts {
  engine::Object* root = nullptr;
  engine::FocusScope* scope = nullptr;
  engine::Object* backdrop = nullptr;
  PanelParts panel;
};
PageParts Page(engine::Object& parent, const std::string& name, glm::vec2 panelSize, const Caption& title,
               const PageOptions& options = {});

// Buttons: a coloured face on a darker lip, the label (and icon) on the face. Pressed, the
// face sinks; not interactable, it turns grey. The object carries the Button.
struct ButtonParts {
  engine::Object* object = nullptr;
  engine::Button* button = nullptr;
  engine::Object* face = nullptr;
  engine::Text* label = nullptr;  // nullptr on icon buttons
  engine::Image* icon = nullptr;
  ButtonLook* look = nullptr;
};
// A click on the button calls `handler` on `target` (not after `target` is gone).
template <class T>
void OnClick(const ButtonParts& parts, T* target, void (T::*handler)()) {
  parts.button->onClick.Add(target, handler);
}
ButtonParts TextButton(engine::Object& parent, const std::string& name, const Place& place, const Caption& label,
                       Tone tone = Tone::Primary, std::optional<Icon> icon = std::nullopt);
// A round button with an icon; `place.size.x` is its diameter.
ButtonParts IconButton(engine::Object& parent, const std::string& name, const Place& place, Icon icon,
                       Tone tone = Tone::Secondary);

// An on/off switch as the pair of buttons the settings use: the "on" one shows while the
// switch is on, the "off" one while it is off; both sit at `place`.
struct ToggleParts {
  ButtonParts on;
  ButtonParts off;
  void Show(bool isOn) const;
};
ToggleParts Toggle(engine::Object& parent, const std::string& onName, const std::string& offName, const Place& place,
                   const Caption& onText = "ON", const Caption& offText = "OFF");

// A row of stars named `prefix`1, `prefix`2, ... across `place`; with three, the middle one is
// larger and raised. With `buttons`, each star is a button (the rate-us stars).
std::vector<engine::Object*> StarRow(engine::Object& parent, const std::string& prefix, const Place& place,
                                     int count = 3, bool filled = true, bool buttons = false);
void SetStarFilled(engine::Object& star, bool filled);

// A small round count pinned to the top right corner of `parent`.
struct BadgeParts {
  engine::Object* object = nullptr;
  engine::Text* text = nullptr;
};
BadgeParts Badge(engine::Object& parent, const std::string& name, const std::string& value, Tone tone = Tone::Danger);

// A HUD pill over the 3D view: a coloured round icon, then a value (and a small caption above
// it when given).
struct ChipParts {
  engine::Object* object = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* value = nullptr;
  engine::Text* caption = nullptr;
};
ChipParts HudChip(engine::Object& parent, const std::string& name, const Place& place, Icon icon,
                  const std::string& value, const Caption& caption = {}, Tone iconTone = Tone::Primary);

// A gauge: a HUD pill with an icon and a bar (the fuel gauge). The bar turns yellow at half
// and red at a quarter.
struct GaugeParts {
  engine::Object* object = nullptr;
  ProgressBar* bar = nullptr;
  engine::Image* icon = nullptr;
};
GaugeParts Gauge(engine::Object& parent, const std::string& name, const Place& place, std::optional<Icon> icon,
                 float value = 1.0f);

// A light field with the choice and an arrow; the open list drops below it.
engine::Dropdown& DropdownField(engine::Object& parent, const std::string& name, const Place& place,
                                std::vector<std::string> options, int value = 0);

// A level button: the number on a square button, a lock over it while locked, and a glow
// behind it for the level to play next (hidden until shown).
struct LevelTileParts {
  engine::Object* object = nullptr;  // holds the three
  ButtonParts button;
  engine::Text* number = nullptr;
  engine::Object* lock = nullptr;
  engine::Object* highlight = nullptr;
};
LevelTileParts LevelTile(engine::Object& parent, const std::string& name, const Place& place,
                         const std::string& number);

// Three dots that swell in turn.
engine::Object& LoadingIndicator(engine::Object& parent, const std::string& name, const Place& place);

// Gives a world's dispatcher the kit's focus rim.
void StyleFocus(engine::EventSystem& events);

}  // namespace kit
