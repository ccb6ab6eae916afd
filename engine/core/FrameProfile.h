#pragma once
// Where a frame's CPU time goes, stage by stage: the game's logic, the physics steps, culling,
// draw submission, the UI (laying out, painting and submitting it) and the present (the 3D
// view's scaling, the UI's composite and the wait for the previous frame to be shown: for a
// software rasterizer, the GPU side of the frame). The world times logic and physics, the
// render system the rest; the pixel count of the 3D view stands for the GPU's share where no
// GPU timer is read.
//
// The ui and present stages are broken down further into parts (FramePart), timed inside
// them, and each frame counts what it drew and made (FrameCounter): draw calls, UI pixels,
// texts laid out, glyphs rasterised, bytes uploaded.
//
// Each frame's totals are kept only while `keepHistory` is set (the windowed frame statistics
// turn it on), so a long headless run holds nothing but the last frame.
#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// The nearest-rank percentile (0..100) of the values; 0 for none.
double Percentile(std::vector<double> values, double percent);

enum class FrameStage { Logic, Physics, Culling, Draw, Ui, Present };
inline constexpr int kFrameStageCount = 6;
std::string_view FrameStageName(FrameStage stage);

// Parts of the ui and present stages. The present's waits are in the order the GPU finishes
// the frame: the 3D views, the scaling pass, the UI composite, then the swap.
enum class FramePart {
  UiLayout,          // walking the UI tree and its rectangles, finding what changed
  UiText,            // laying texts out and rasterising glyphs not yet in the atlas
  UiImages,          // painting images (and the focus ring)
  UiLabels,          // painting laid-out texts
  UiLists,           // painting dropdowns and their open lists
  UiMinimap,         // redrawing the minimap's picture
  UiUploads,         // textures and vertices handed to the GPU
  PresentView,       // waiting for the 3D views to be rasterised
  PresentBlit,       // the 3D view scaled up onto the window
  PresentComposite,  // the UI drawn or composited over the window
  PresentSwap,       // the swap, and whatever it still waits for
};
inline constexpr int kFramePartCount = 11;
std::string_view FramePartName(FramePart part);  // "layout", "text", ... "swap"
FrameStage StageOf(FramePart part);

enum class FrameCounter {
  DrawCalls,         // 3D views
  UiDrawCalls,       // UI: painting, compositing and scaling the 3D view up
  UiPixels,          // pixels the UI's draw calls covered (each layer counted)
  TextLayouts,       // texts laid out anew
  GlyphsRasterized,  // glyphs rasterised into the atlas
  UploadBytes,       // texture and vertex bytes handed to the GPU
  ShadowDrawCalls,   // of the 3D views' draw calls, those into the sun's shadow map
  GroundLights,      // pools of light drawn on the ground (lamps, headlights)
  BlobShadows,       // blobs of shadow drawn under things
};
inline constexpr int kFrameCounterCount = 9;
std::string_view FrameCounterName(FrameCounter counter);  // "draw_calls", "ui_draw_calls", ...

struct FrameTimes {
  std::array<double, kFrameStageCount> seconds{};
  // Kept narrower than the stages: a long run with history holds one of these a frame.
  std::array<float, kFramePartCount> parts{};
  std::array<std::int32_t, kFrameCounterCount> counts{};
  std::int64_t viewPixels = 0;  // pixels the 3D views covered
  double renderScale = 1.0;     // of the main view, 1 when none is drawn

  double& operator[](FrameStage stage) { return seconds[static_cast<int>(stage)]; }
  double operator[](FrameStage stage) const { return seconds[static_cast<int>(stage)]; }
  float& operator[](FramePart part) { return parts[static_cast<int>(part)]; }
  double operator[](FramePart part) const { return parts[static_cast<int>(part)]; }
  std::int32_t& operator[](FrameCounter counter) { return counts[static_cast<int>(counter)]; }
  std::int64_t operator[](FrameCounter counter) const { return counts[static_cast<int>(counter)]; }
  double Total() const;
};

class FrameProfile {
 public:
  using ClockType = std::chrono::steady_clock;

  // Adds time to a stage of the frame under way.
  void Add(FrameStage stage, double seconds) { current_[stage] += seconds; }
  // Adds time to a part only: its stage is timed as a whole around it.
  void Add(FramePart part, double seconds) { current_[part] += static_cast<float>(seconds); }
  void Count(FrameCounter counter, std::int64_t amount) { current_[counter] += static_cast<std::int32_t>(amount); }
  void SetViewPixels(std::int64_t pixels, double renderScale) {
    current_.viewPixels = pixels;
    current_.renderScale = renderScale;
  }
  // Closes the frame under way: it becomes Last() (and joins the history when kept).
  void EndFrame();

  const FrameTimes& Current() const { return current_; }
  const FrameTimes& Last() const { return last_; }
  const std::vector<FrameTimes>& History() const { return history_; }
  bool keepHistory = false;

  struct StageSummary {
    double meanMs = 0.0, p50Ms = 0.0, p99Ms = 0.0;
  };
  // Over the history; zeros when there is none.
  StageSummary Summarize(FrameStage stage) const;
  StageSummary Summarize(FramePart part) const;
  // The mean count per frame over the history.
  double MeanCount(FrameCounter counter) const;
  double MeanViewPixels() const;
  double MeanRenderScale() const;

 private:
  template <class Slot>
  StageSummary SummarizeSlot(Slot slot) const;
  FrameTimes current_;
  FrameTimes last_;
  std::vector<FrameTimes> history_;
};

// Times a scope into one stage or one part of a profile (nothing when the profile is null).
// A part's time goes to its stage too only when asked: where the stage is not timed around it.
template <class Slot>
class ScopeTimer {
 public:
  ScopeTimer(FrameProfile* profile, Slot slot, bool alsoStage = false)
      : profile_(profile),
        slot_(slot),
        alsoStage_(alsoStage),
        start_(profile ? FrameProfile::ClockType::now() : FrameProfile::ClockType::time_point{}) {}
  ~ScopeTimer() {
    if (profile_ == nullptr) return;
    const double seconds = std::chrono::duration<double>(FrameProfile::ClockType::now() - start_).count();
    profile_->Add(slot_, seconds);
    if constexpr (std::is_same_v<Slot, FramePart>) {
      if (alsoStage_) profile_->Add(StageOf(slot_), seconds);
    }
  }
  ScopeTimer(const ScopeTimer&) = delete;
  ScopeTimer& operator=(const ScopeTimer&) = delete;

 private:
  FrameProfile* profile_;
  Slot slot_;
  bool alsoStage_;
  FrameProfile::ClockType::time_point start_;
};
using StageTimer = ScopeTimer<FrameStage>;
using PartTimer = ScopeTimer<FramePart>;

}  // namespace engine
