/*
 * Builds the gallery's screen: a canvas with a panel of sample widgets on the left, a minimap and
 * a status line, plus the audio sources for one-shots and music. UiBuilder makes the pieces, and
 * BuildUi places them and stores the ones that change later in the controller. A table ties the
 * action buttons to controller methods through OnTap. The dropdown is different: the controller
 * subscribes to it in Start, so its reference has to be filled in before that runs.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "tools/gallery/GalleryController.h"
#include "tools/gallery/GalleryParts.h"
#include "tools/gallery/GallerySounds.h"

namespace gallery {
namespace {

// Anchor coordinates run upwards from the bottom left, so the top left corner is (0, 1).
const glm::vec2 kTopLeft(0.0f, 1.0f);

// Holds the scene by reference because every element has to be created there before it is
// parented; it must not outlive that scene.
class UiBuilder {
 public:
  explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

  // An element placed from its parent's top left (y grows downwards, as a page is read).
  engine::Object& Element(engine::Object& parent, const char* name, glm::vec2 position, glm::vec2 size) {
    engine::Object& object = scene_.CreateObject(name);
    object.SetParent(&parent);
    // Anchor and pivot are both the top left corner, and y is negated to turn a downward distance
    // into the layout's upward axis: {36, 26} becomes (36, -26).
    object.AddComponent<engine::RectTransform>().Place(kTopLeft, glm::vec2(position.x, -position.y), size, kTopLeft);
    return object;
  }
  engine::Image& AddImage(engine::Object& object, glm::vec4 color, float radius = 0.0f, std::string sprite = {}) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.sprite = std::move(sprite);
    return image;
  }
  engine::Text& AddText(engine::Object& object, std::string text, float size, engine::TextAlign align,
                        glm::vec4 color = glm::vec4(1.0f), bool bold = false) {
    engine::Text& t = object.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    t.bold = bold;
    return t;
  }
  // A button is a rounded image with a stretched caption as its child. The fixed size of 255 by 76
  // belongs with the grid steps in BuildUi; a larger button would make neighbours touch.
  engine::Button& AddButton(engine::Object& parent, const char* name, const char* label, glm::vec2 position,
                            glm::vec4 color) {
    engine::Object& object = Element(parent, name, position, glm::vec2(255.0f, 76.0f));
    AddImage(object, color, 18.0f);
    engine::Object& caption = scene_.CreateObject("Label");
    caption.SetParent(&object);
    // Filling the whole button lets the centred text follow the button's size.
    caption.AddComponent<engine::RectTransform>().Stretch();
    AddText(caption, label, 30.0f, engine::TextAlign::Center, glm::vec4(1.0f), true);
    return object.AddComponent<engine::Button>();
  }

 private:
  engine::Scene& scene_;
};

}  // namespace

void BuildUi(engine::Scene& scene, GalleryController& controller) {
  UiBuilder ui(scene);
  scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

  engine::Object& sounds = scene.CreateObject("UiSounds");
  // This source gets no clip of its own, since the controller passes one with each PlayOneShot
  // call.
  controller.ui = &sounds.AddComponent<engine::AudioSource>();
  engine::Object& musicObject = scene.CreateObject("Music");
  engine::AudioSource& music = musicObject.AddComponent<engine::AudioSource>();
  music.clip = sounds::Music();
  music.loop = true;
  // The loop starts by itself, so the first press of the Music button normally pauses it.
  music.playOnAwake = true;
  music.SetVolume(0.45f);
  controller.music = &music;

  engine::Object& canvasObject = scene.CreateObject("Canvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
  // Positions and sizes below are measured on a page of 1920 by 1080.
  canvas.referenceResolution = glm::vec2(1920.0f, 1080.0f);
  canvas.matchWidthOrHeight = 0.5f;

  // The panel, with every kind of widget.
  engine::Object& panel = scene.CreateObject("Panel");
  panel.SetParent(&canvasObject);
  // Anchored and pivoted at the middle of the left edge: 40 in from the side and centred
  // vertically, which leaves 70 above and below on a page 1080 high.
  panel.AddComponent<engine::RectTransform>().Place(glm::vec2(0.0f, 0.5f), glm::vec2(40.0f, 0.0f),
                                                    glm::vec2(610.0f, 940.0f), glm::vec2(0.0f, 0.5f));
  ui.AddImage(panel, glm::vec4(0.09f, 0.11f, 0.15f, 0.84f), 30.0f);
  // CycleOpacity fades the whole panel through this group's alpha, so the widgets need no change
  // of their own.
  controller.panelGroup = &panel.AddComponent<engine::CanvasGroup>();
  controller.panel = &panel;

  ui.AddText(ui.Element(panel, "Title", {36, 26}, {540, 64}), "Widget gallery", 50.0f, engine::TextAlign::Left,
             glm::vec4(1.0f, 0.82f, 0.2f, 1.0f), true);
  ui.AddText(ui.Element(panel, "Greeting", {36, 92}, {540, 40}), "Grüße · Привет · Καλημέρα · €12.50 ✓", 27.0f,
             engine::TextAlign::Left, glm::vec4(0.85f, 0.88f, 0.95f, 1.0f));

  ui.AddImage(ui.Element(panel, "Solid", {36, 150}, {150, 96}), glm::vec4(0.95f, 0.55f, 0.15f, 1.0f));
  ui.AddImage(ui.Element(panel, "Rounded", {226, 150}, {150, 96}), glm::vec4(0.15f, 0.7f, 0.65f, 1.0f), 36.0f);
  // Shows the sprite that BuildStreet registers under this name. The three tiles start 190 apart
  // and end at 566, level with the wider rows below.
  ui.AddImage(ui.Element(panel, "Textured", {416, 150}, {150, 96}), glm::vec4(1.0f), 14.0f, "checker");

  engine::Object& aligned = ui.Element(panel, "Alignment", {36, 270}, {530, 110});
  ui.AddImage(aligned, glm::vec4(1.0f, 1.0f, 1.0f, 0.08f), 12.0f);
  // The three labels fill the same box and overlap; their alignment alone keeps the words apart.
  const std::pair<engine::TextAlign, const char*> samples[] = {{engine::TextAlign::TopLeft, "top left"},
                                                               {engine::TextAlign::Center, "centre"},
                                                               {engine::TextAlign::BottomRight, "bottom right"}};
  for (const auto& [align, label] : samples) {
    engine::Object& line = scene.CreateObject(label);
    line.SetParent(&aligned);
    line.AddComponent<engine::RectTransform>().Stretch(10.0f);
    ui.AddText(line, label, 26.0f, align, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
  }

  // One row per working button. The member pointer is called on the controller by the listener
  // that OnTap adds.
  struct Action {
    const char* name;
    const char* label;
    void (GalleryController::*action)();
    glm::vec4 color;
  };
  const glm::vec4 blue(0.20f, 0.42f, 0.85f, 1.0f), green(0.16f, 0.62f, 0.36f, 1.0f), amber(0.88f, 0.56f, 0.10f, 1.0f);
  const Action actions[] = {
      {"PopInButton", "Pop-in again", &GalleryController::PopIn, amber},
      {"HornButton", "Horn", &GalleryController::Horn, blue},
      {"DoorButton", "Taxi door", &GalleryController::ToggleDoor, blue},
      {"CallButton", "Call taxi", &GalleryController::ToggleCall, blue},
      {"MusicButton", "Music", &GalleryController::ToggleMusic, green},
      {"CashButton", "Cash +100", &GalleryController::AddCash, green},
      {"OpacityButton", "Opacity", &GalleryController::CycleOpacity, green},
  };
  int slot = 0;
  for (const Action& action : actions) {
    // Slots fill two columns row by row through remainder and integer division. Slot 3 is column 1
    // of row 1, at x = 36 + 275 = 311 and y = 404 + 94 = 498, leaving gaps of 20 across and 18
    // down.
    const glm::vec2 at(36.0f + static_cast<float>(slot % 2) * 275.0f, 404.0f + static_cast<float>(slot / 2) * 94.0f);
    controller.OnTap(ui.AddButton(panel, action.name, action.label, at, action.color), action.action);
    ++slot;
  }
  // Takes the eighth place, column 1 of row 3, which the seven actions leave free; an eighth
  // action would land on top of it. It skips OnTap, so it has neither click sound nor action.
  engine::Button& disabled =
      ui.AddButton(panel, "DisabledButton", "Disabled", {36.0f + 275.0f, 404.0f + 3 * 94.0f}, blue);
  disabled.interactable = false;

  engine::Object& dropdownObject = ui.Element(panel, "Language", {36, 790}, {530, 70});
  ui.AddImage(dropdownObject, glm::vec4(0.96f, 0.96f, 0.97f, 1.0f), 14.0f);
  engine::Dropdown& dropdown = dropdownObject.AddComponent<engine::Dropdown>();
  // The controller looks the chosen name up in this list by index, so the order here is the order
  // shown.
  dropdown.options = {"English", "Deutsch", "Français", "Español", "Русский"};
  controller.language = &dropdown;
  // The starting text repeats the first option because LanguageChanged writes it again only after
  // a change.
  controller.choiceText = &ui.AddText(ui.Element(panel, "Choice", {36, 872}, {300, 44}), "Chosen: English", 28.0f,
                                      engine::TextAlign::Left, glm::vec4(0.85f, 0.88f, 0.95f, 1.0f));
  // The amount has to agree with the controller's starting cash of 1200, as the text stays as
  // written until the first AddCash.
  controller.cashText = &ui.AddText(ui.Element(panel, "Cash", {330, 872}, {236, 44}), "Cash 1200", 30.0f,
                                    engine::TextAlign::Right, glm::vec4(0.5f, 0.95f, 0.5f, 1.0f), true);
  // The minimap in the top right corner shows the top-down camera's texture.
  engine::Object& map = scene.CreateObject("MinimapImage");
  map.SetParent(&canvasObject);
  // With anchor and pivot both at the top right corner, -40 on each axis moves the image inwards
  // from the two edges.
  map.AddComponent<engine::RectTransform>().Place(glm::vec2(1.0f), glm::vec2(-40.0f), glm::vec2(300.0f),
                                                  glm::vec2(1.0f));
  // The sprite name is the minimap camera's target texture from BuildStreet; a different name
  // would break the link.
  ui.AddImage(map, glm::vec4(1.0f), 26.0f, "minimap");

  engine::Object& status = scene.CreateObject("Status");
  status.SetParent(&canvasObject);
  status.AddComponent<engine::RectTransform>().Place(glm::vec2(1.0f, 0.0f), glm::vec2(-40.0f, 24.0f),
                                                     glm::vec2(1000.0f, 50.0f), glm::vec2(1.0f, 0.0f));
  // The controller's Update supplies the text every frame. Bottom right alignment keeps the line's
  // end fixed while its length changes.
  controller.statusText = &ui.AddText(status, "", 30.0f, engine::TextAlign::BottomRight, glm::vec4(1.0f), true);
}

}  // namespace gallery
