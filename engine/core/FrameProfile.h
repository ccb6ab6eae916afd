#pragma once
// Where a frame's CPU time goes, stage by stage: the game's logic, the physics steps, culling,
// draw submission, the UI (laying out, painting and submitting it) and the wait for the
// previous frame to be shown (for a software rasterizer, the GPU side of the frame). The world
// times logic and physics, the render system the rest; the pixel count of the 3D view stands
// for the GPU's share where no GPU timer is read.
//
// Each frame's totals are kept only while `keepHistory` is set (the windowed frame statistics
// turn it on), so a long headless run holds nothing but the last frame.
#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The nearest-rank percentile (0..100) of the values; 0 for none.
double Percentile(std::vector<double> values, double percent);

enum class FrameStage { Logic, Physics, Culling, Draw, Ui, Present };
inline constexpr int kFrameStageCount = 6;
std::string_view FrameStageName(FrameStage stage);

struct FrameTimes {
  std::array<double, kFrameStageCount> seconds{};
  std::int64_t viewPixels = 0;  // pixels the 3D views covered
  double renderScale = 1.0;     // of the main view, 1 when none is drawn

  double& operator[](FrameStage stage) { return seconds[static_cast<int>(stage)]; }
  double operator[](FrameStage stage) const { return seconds[static_cast<int>(stage)]; }
  double Total() const;
};

class FrameProfile {
 public:
  using ClockType = std::chrono::steady_clock;

  // Adds time to a stage of the frame under way.
  void Add(FrameStage stage, double seconds) { current_[stage] += seconds; }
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
  double MeanViewPixels() const;
  double MeanRenderScale() const;

 private:
  FrameTimes current_;
  FrameTimes last_;
  std::vector<FrameTimes> history_;
};

// Times a scope into one stage of a profile (nothing when the profile is null).
class StageTimer {
 public:
  StageTimer(FrameProfile* profile, FrameStage stage)
      : profile_(profile), stage_(stage), start_(profile ? FrameProfile::ClockType::now() : FrameProfile::ClockType::time_point{}) {}
  ~StageTimer() {
    if (profile_ != nullptr) {
      profile_->Add(stage_, std::chrono::duration<double>(FrameProfile::ClockType::now() - start_).count());
    }
  }
  StageTimer(const StageTimer&) = delete;
  StageTimer& operator=(const StageTimer&) = delete;

 private:
  FrameProfile* profile_;
  FrameStage stage_;
  FrameProfile::ClockType::time_point start_;
};

}  // namespace engine
