#pragma once
// The playback window's bar, in the window's own world: the level and its result, the time
// played and the recording's length over a progress line, and buttons (with their keys) for
// pause, a frame on, 10 s back, slower, faster and the camera.
#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Kit.h"

namespace engine {
class World;
}

namespace game {

class ReplayViewer;

class PlaybackBar : public engine::Component {
 public:
  explicit PlaybackBar(ReplayViewer& viewer) : viewer_(&viewer) {}
  PlaybackBar(const PlaybackBar&) = default;

  void OnPause();
  void OnStep();
  void OnBack();
  void OnSlower();
  void OnFaster();
  void OnView();

  kit::ButtonParts pause;
  engine::Ref<engine::Image> pauseIcon;
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Text> speed;
  engine::Ref<engine::Text> view;
  engine::Ref<engine::Object> progress;  // the filled part of the line

 protected:
  void Update() override;

 private:
  ReplayViewer* viewer_;
};

// Builds the bar (and what its world needs to draw it and take taps and keys) in `host`.
PlaybackBar& BuildPlaybackBar(engine::World& host, ReplayViewer& viewer);

}  // namespace game
