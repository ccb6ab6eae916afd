/*
 * Builds the playback controls in the window's world and keeps them in step with a ReplayViewer.
 * Buttons and keys lead to the same handlers, which pass each request on to the viewer; the bar
 * holds no playback state of its own. On each update it handles the keys first, then rereads the
 * viewer to refresh the icon, texts and progress line. BuildPlaybackBar creates the widgets and
 * stores the references that Update writes through. The bar keeps a plain pointer to the viewer,
 * so the viewer must outlive it.
 */
#include "game/replay/PlaybackBar.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/core/LevelRecords.h"
#include "game/replay/ReplayViewer.h"
#include "game/ui/KitSprites.h"

namespace game {
namespace {

using kit::Place;

// The bar's keys, as inputs of the window's world.
struct Key {
  const char* input;
  const char* control;
};
// Several controls may share one input name, as the main and keypad plus keys do. Update asks by
// name, so a new name here also needs a line there, and the "Keys" hint in BuildPlaybackBar is a
// separate text to keep in step.
constexpr Key kKeys[] = {
    {"ReplayPause", "Key:Space"},     {"ReplayStep", "Key:Right"},      {"ReplayBack", "Key:Left"},
    {"ReplayFaster", "Key:="},        {"ReplayFaster", "Key:Keypad +"}, {"ReplaySlower", "Key:-"},
    {"ReplaySlower", "Key:Keypad -"}, {"ReplayView", "Key:C"},          {"ReplayClose", "Key:Escape"},
};

// Below 1 the speed keeps up to two significant digits, from 1 up it is rounded to a whole number:
// 0.25 gives "x0.25", 4 gives "x4".
std::string SpeedText(double speed) {
  char text[16];
  std::snprintf(text, sizeof(text), speed < 1.0 ? "x%.2g" : "x%.0f", speed);
  return text;
}

}  // namespace

void PlaybackBar::OnPause() { viewer_->TogglePause(); }
void PlaybackBar::OnStep() { viewer_->StepFrame(); }
void PlaybackBar::OnBack() { viewer_->JumpBack(); }
void PlaybackBar::OnSlower() { viewer_->Slower(); }
void PlaybackBar::OnFaster() { viewer_->Faster(); }
void PlaybackBar::OnView() { viewer_->NextView(); }

// Keys come before the widgets, so the texts and icon are read from the viewer after this frame's
// presses have been passed on.
void PlaybackBar::Update() {
  const engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  if (input.Pressed("ReplayPause")) OnPause();
  if (input.Pressed("ReplayStep")) OnStep();
  if (input.Pressed("ReplayBack")) OnBack();
  if (input.Pressed("ReplayFaster")) OnFaster();
  if (input.Pressed("ReplaySlower")) OnSlower();
  if (input.Pressed("ReplayView")) OnView();
  // Closing has no button handler: it quits the world the bar lives in, which is the window's and
  // not the replayed one.
  if (input.Pressed("ReplayClose")) GetWorld().Quit();

  // A finished replay shows the play icon too, even if it was never paused.
  const bool stopped = viewer_->Paused() || viewer_->Finished();
  if (engine::Image* icon = pauseIcon.Get())
    icon->sprite = kit::IconSprite(stopped ? kit::Icon::Play : kit::Icon::Pause);
  if (engine::Text* text = time.Get()) {
    text->text =
        LevelRecords::FormatTime(viewer_->Seconds()) + " / " + LevelRecords::FormatTime(viewer_->TotalSeconds());
  }
  if (engine::Text* text = speed.Get()) text->text = SpeedText(viewer_->Speed());
  if (engine::Text* text = view.Get()) text->text = ReplayViewer::ViewName(viewer_->CurrentView());
  if (engine::Object* fill = progress.Get()) {
    const double total = viewer_->TotalSeconds();
    // A recording of no length gives 0 instead of a division by zero, and the clamp keeps the line
    // inside its track. At 30 s of 120 s the share is 0.25.
    const float share = total > 0.0 ? static_cast<float>(std::clamp(viewer_->Seconds() / total, 0.0, 1.0)) : 0.0f;
    // The fill is a child of the track, so moving its right anchor sets its length as a share of
    // the track's width, whatever that width is.
    if (auto* rect = fill->GetComponent<engine::RectTransform>()) rect->anchorMax.x = share;
  }
}

// The bar is a component on the canvas object, so the returned reference is good only while that
// object lives in the host world.
PlaybackBar& BuildPlaybackBar(engine::World& host, ReplayViewer& viewer) {
  kit::RegisterKit(host);
  engine::InputSystem& input = engine::InputSystem::Of(host);
  // The bar's keys only: no focus to move or submit (Space would press the focused button too).
  for (const char* navigation : {"UiUp", "UiDown", "UiLeft", "UiRight", "UiSubmit", "UiCancel"})
    input.Unbind(navigation);
  for (const Key& key : kKeys) input.Bind(key.input, key.control);
  engine::Object& events = host.CreateObject("EventSystem");
  kit::StyleFocus(events.AddComponent<engine::EventSystem>());

  engine::Object& canvasObject = host.CreateObject("PlaybackCanvas");
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::RectTransform>();
  PlaybackBar& bar = canvasObject.AddComponent<PlaybackBar>(viewer);

  // A glass strip at the bottom, between the on-screen controls' corners.
  engine::Object& panel =
      kit::Element(canvasObject, "PlaybackBar", Place::Corner({0.5f, 0.0f}, {0.0f, 18.0f}, {1060.0f, 210.0f}));
  kit::AddImage(panel, kit::palette::kGlass, 30.0f);
  // Level and car are stored 0-based and shown from 1: level 0 reads "level 1". The title is set
  // once, as the recording does not change during playback.
  const LevelRecording& recording = viewer.Recording();
  kit::Label(panel, "Title", Place::Corner({0.0f, 1.0f}, {30.0f, -14.0f}, {640.0f, 40.0f}),
             "Replay: level " + std::to_string(recording.level + 1) + ", taxi " + std::to_string(recording.car + 1) +
                 ", " + ToString(recording.end.outcome),
             kit::type::kCaption, kit::palette::kText, engine::TextAlign::Left, true);
  // Left empty here; Update writes the played and total time.
  bar.time = &kit::Label(panel, "Time", Place::Corner({1.0f, 1.0f}, {-30.0f, -14.0f}, {360.0f, 40.0f}), "",
                         kit::type::kCaption, kit::palette::kText, engine::TextAlign::Right, true);

  engine::Object& track = kit::Element(panel, "Track", Place::Corner({0.5f, 1.0f}, {0.0f, -66.0f}, {1000.0f, 10.0f}));
  kit::AddImage(track, kit::palette::kPanelInset, 5.0f);
  engine::Object& fill = kit::Element(track, "Played", Place::Fill());
  kit::AddImage(fill, kit::palette::kAccent, 5.0f);
  // Update finds the played part through this reference and stretches it.
  bar.progress = &fill;

  // The buttons share this height, and their x counts from the panel's left edge. The 84-wide icon
  // buttons at 30, 130 and 230 leave gaps of 16; the camera button at 700 is 330 wide and ends at
  // 1030, 30 short of the panel's 1060.
  const float row = 46.0f;
  // Returns the parts so that a caller can keep a label or icon that changes later; most calls
  // ignore them.
  auto iconButton = [&](const char* name, float x, kit::Icon icon, void (PlaybackBar::*handler)()) {
    kit::ButtonParts parts = kit::IconButton(panel, name, Place::Corner({0.0f, 0.0f}, {x, row}, {84.0f, 84.0f}), icon);
    kit::OnClick(parts, &bar, handler);
    return parts;
  };
  auto textButton = [&](const char* name, float x, float width, const kit::Caption& label,
                        void (PlaybackBar::*handler)(), std::optional<kit::Icon> icon = std::nullopt) {
    kit::ButtonParts parts = kit::TextButton(panel, name, Place::Corner({0.0f, 0.0f}, {x, row}, {width, 84.0f}), label,
                                             kit::Tone::Secondary, icon);
    kit::OnClick(parts, &bar, handler);
    return parts;
  };
  iconButton("Back", 30.0f, kit::Icon::Retry, &PlaybackBar::OnBack);
  // Made without the helper because it takes the primary tone, and its parts are kept so Update
  // can swap the icon.
  bar.pause = kit::IconButton(panel, "Pause", Place::Corner({0.0f, 0.0f}, {130.0f, row}, {84.0f, 84.0f}),
                              kit::Icon::Pause, kit::Tone::Primary);
  kit::OnClick(bar.pause, &bar, &PlaybackBar::OnPause);
  bar.pauseIcon = bar.pause.icon;
  iconButton("Step", 230.0f, kit::Icon::ArrowRight, &PlaybackBar::OnStep);
  textButton("Slower", 360.0f, 84.0f, "-", &PlaybackBar::OnSlower);
  bar.speed = &kit::Label(panel, "Speed", Place::Corner({0.0f, 0.0f}, {450.0f, row}, {110.0f, 84.0f}), "x1",
                          kit::type::kHeading, kit::palette::kText, engine::TextAlign::Center, true);
  textButton("Faster", 566.0f, 84.0f, "+", &PlaybackBar::OnFaster);
  // "Chase" is only the first text: Update replaces it with the name of the viewer's current view,
  // as it replaces "x1" with the current speed.
  kit::ButtonParts camera = textButton("View", 700.0f, 330.0f, "Chase", &PlaybackBar::OnView, kit::Icon::Camera);
  bar.view = camera.label;
  kit::Label(panel, "Keys", Place::Corner({0.5f, 0.0f}, {0.0f, 8.0f}, {1000.0f, 32.0f}),
             "Left 10 s back   Space pause   Right a frame   - + speed   C camera   Esc close", kit::type::kSmall,
             kit::palette::kTextMuted);
  return bar;
}

}  // namespace game
