#pragma once
// Keeps the UI's pixels from one frame to the next where nothing changed, so a frame draws
// anew only what moved. The window is cut into square tiles; each frame every tile is given
// a fingerprint of the quads that touch it (their vertices, kind, texture and the texture's
// version, in drawing order) and compared with the last frame's:
//   - a tile whose quads changed is drawn straight onto the window this frame ("live");
//   - a tile unchanged since the last frame but not yet kept is drawn onto the window and
//     into the kept layer, a texture of the window's size ("settling");
//   - a tile unchanged and kept is shown from the layer: one textured quad for many widgets
//     ("kept"), without blending where the UI is opaque.
// A value that changes is therefore drawn the very frame it changes, a tile that changes every
// frame (a moving map) costs only its own quads, and a still screen costs one pass over what
// its UI covers. The layer is drawn into after the window each frame, so showing it never
// waits for pixels still being drawn.
//
// This class only plans (no GL): the renderer draws what it lists.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/render/RenderIds.h"
#include "engine/render/draw2d/Draw2D.h"

namespace engine {

class UiLayer {
 public:
  static constexpr int kTile = 16;  // pixels a side
  // Live and settling quads are cut into pieces at most this wide and high, so that the pieces
  // under an opaque quad (a map, a picture) are hidden by it and left out.
  static constexpr int kPiece = 64;
  // The version of a texture's pixels (a changed picture changes the quads that show it).
  using TextureVersion = std::function<std::uint64_t(TextureId)>;

  // Plans the frame whose UI is `frame` in a window of `window` pixels.
  void Update(const Draw2D& frame, glm::ivec2 window, const TextureVersion& version = {});
  // The layer's pixels are gone (a new window size, a new GL context): everything is drawn
  // anew and kept again.
  void Forget();

  // Quads drawn onto the window this frame: cut to the live tiles, and to the settling ones.
  const Draw2D& Live() const { return live_; }
  const Draw2D& Settling() const { return settling_; }
  // Regions of the layer cleared and redrawn with Settling() (after the window is drawn).
  const std::vector<Rect>& SettlingRects() const { return settlingRects_; }
  // Regions shown from the layer, fully opaque or not.
  const std::vector<Rect>& KeptRects(bool opaque) const { return opaque ? keptOpaque_ : keptBlended_; }
  // Regions the layer does not show: the UI does not cover them, or draws them itself.
  const std::vector<Rect>& NotKeptRects() const { return notKept_; }
  glm::ivec2 Window() const { return window_; }

  struct Counts {
    int live = 0, settling = 0, kept = 0, empty = 0;  // tiles
    // The share of the window's tiles the UI touches (0 to 1).
    double Cover() const {
      const int all = live + settling + kept + empty;
      return all > 0 ? static_cast<double>(all - empty) / all : 0.0;
    }
  };
  const Counts& TileCounts() const { return counts_; }

 private:
  enum class State : std::uint8_t { Empty, Live, Settling, KeptOpaque, KeptBlended };
  struct Tile {
    std::uint64_t fingerprint = 0;  // of the frame before
    bool kept = false;              // the layer holds its pixels
  };
  // Rectangles of the tiles of each class `classOf` gives a state (-1: none): runs along rows,
  // joined with equal runs of the row below.
  std::vector<std::vector<Rect>> RectsOf(int classes, int (*classOf)(State)) const;
  void CutInto(const Draw2D& frame, const std::vector<Rect>& rects, Draw2D& out) const;

  glm::ivec2 window_{0};
  glm::ivec2 grid_{0};
  std::vector<Tile> tiles_;
  std::vector<std::uint64_t> fingerprints_;  // this frame's, tile by tile
  std::vector<std::uint8_t> covered_, opaque_;
  std::vector<State> states_, lastStates_;  // this frame's, and those the regions were made for
  glm::ivec2 lastWindow_{0};
  bool fresh_ = true;  // no frame before to compare with
  Draw2D live_, settling_;
  std::vector<Rect> liveRects_, settlingRects_, keptOpaque_, keptBlended_, notKept_;
  Counts counts_;
};

}  // namespace engine
