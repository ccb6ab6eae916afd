#pragma once
// Frame-time statistics of a run, printed as one JSON line at exit:
// {"fps":..,"frame_ms_p50":..,"frame_ms_p95":..,"frame_ms_p99":..,"frames":..,
//  "first_frame_ms":..,"peak_rss_mb":..}
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  void AddFrame(double seconds);
  // Time from the process's start to its first shown frame.
  void SetFirstFrame(double secondsSinceStart) { firstFrame_ = secondsSinceStart; }

  struct Summary {
    std::uint64_t frames = 0;
    double fps = 0.0;  // frames over the time they took
    double p50 = 0.0, p95 = 0.0, p99 = 0.0;  // frame milliseconds
    double firstFrameMs = -1.0;
    double peakRssMb = 0.0;
  };
  Summary Summarize() const;
  std::string JsonLine() const;

 private:
  std::vector<double> frames_;
  double firstFrame_ = -1.0;
};

// The nearest-rank percentile (0..100) of the values; 0 for none.
double Percentile(std::vector<double> values, double percent);
// The process's peak resident memory so far.
double PeakRssMegabytes();
// Seconds since the process started (from the kernel's start time of the process).
double SecondsSinceProcessStart();

}  // namespace engine
