#pragma once
// Frame-time statistics of a run, printed as one JSON line at exit:
// {"fps":..,"frame_ms_p50":..,"frame_ms_p95":..,"frame_ms_p99":..,"frames":..,
//  "first_frame_ms":..,"peak_rss_mb":..,"cpu_ms_per_frame":{"main":..,"other_threads":..},
//  "with_3d_view":{"frames":..,"fps":..,"frame_ms_p50":..,"frame_ms_p99":..}}
// (the last over the frames that drew a 3D view into the window, left out when none did: a
// run's loading and start screens would otherwise stand in the figures of its driving)
// and, given the world's frame profile, where the time went:
//  "stage_ms":{"logic":{"mean":..,"p50":..,"p99":..},"physics":..,"culling":..,"draw":..,
//  "ui":{"mean":..,"p50":..,"p99":..,"parts":{"layout":{..},"text":..,"images":..,"labels":..,
//  "lists":..,"minimap":..,"uploads":..}},
//  "present":{..,"parts":{"view":..,"blit":..,"composite":..,"swap":..}}},
//  "counts_per_frame":{"draw_calls":..,"ui_draw_calls":..,"ui_pixels":..,"text_layouts":..,
//  "glyphs_rasterized":..,"upload_bytes":..},"view_mpixels":..,"render_scale":..
// (present is the scaling of the 3D view, the UI's composite and the waits for the previous
// frame to be shown: the GPU's share, with the view's pixel count, in millions, as its
// measure; FrameProfile.h says what each part and counter holds).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameProfile.h"

namespace engine {

class FrameProfile;

// CPU seconds the process's threads have used: the main thread's, and the others' together
// (a software rasterizer's threads among them). Unlike frame times, they hardly change with
// what else the machine runs.
struct ThreadCpu {
  double main = 0.0;
  double others = 0.0;
};
ThreadCpu ThreadCpuSeconds();

class FrameStats {
 public:
  void AddFrame(double seconds, bool drewView = false);
  // Time from the process's start to its first shown frame; the threads' CPU time is counted
  // from then on.
  void SetFirstFrame(double secondsSinceStart) {
    firstFrame_ = secondsSinceStart;
    cpuAtFirst_ = ThreadCpuSeconds();
  }

  struct Summary {
    std::uint64_t frames = 0;
    double fps = 0.0;                        // frames over the time they took
    double p50 = 0.0, p95 = 0.0, p99 = 0.0;  // frame milliseconds
    // The same over the frames that drew a 3D view into the window.
    std::uint64_t viewFrames = 0;
    double viewFps = 0.0, viewP50 = 0.0, viewP99 = 0.0;
    double firstFrameMs = -1.0;
    double peakRssMb = 0.0;
    ThreadCpu cpuMsPerFrame;  // since the first frame
  };
  Summary Summarize() const;
  std::string JsonLine(const FrameProfile* profile = nullptr) const;

 private:
  std::vector<double> frames_;
  std::vector<double> viewFrames_;
  double firstFrame_ = -1.0;
  ThreadCpu cpuAtFirst_;
};

// A headless run's figures as one JSON line: game and wall seconds, how many times faster
// than real time it ran, the wall milliseconds per game second, the frame profile's stages
// (means over the run) and the peak memory.
std::string HeadlessStatsLine(double gameSeconds, double wallSeconds, const FrameProfile& profile);

// The process's peak resident memory so far.
double PeakRssMegabytes();
// Seconds since the process started (from the kernel's start time of the process).
double SecondsSinceProcessStart();

}  // namespace engine
