/*
 * Gathers frame durations and turns them, with CPU time and peak memory read from Linux, into
 * one-line JSON reports. Durations are kept in seconds, Summarize converts them to milliseconds,
 * and rounding waits until the line is written. SetFirstFrame stores the CPU baseline that
 * Summarize subtracts; if it is not called, the CPU used since the process started is spread over
 * the frames. HeadlessStatsLine needs no FrameStats: it takes its times from the caller and shares
 * the stage table with JsonLine.
 */
#include "engine/platform/diagnostics/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/FrameProfile.h"

namespace engine {

// Each duration is kept for the whole run, because percentiles cannot be drawn from a running
// total. A view frame goes into both lists, so the view figures cover a subset of the overall
// ones.
void FrameStats::AddFrame(double seconds, bool drewView) {
  frames_.push_back(seconds);
  if (drewView) viewFrames_.push_back(seconds);
}

namespace {

// Frames over total time, not the mean of each frame's rate: frames of 0.01 s and 0.03 s give 2 /
// 0.04 = 50, where averaging 100 and 33.3 would give about 67. An empty list gives 0.
double Fps(const std::vector<double>& frames) {
  const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
  return total > 0.0 ? static_cast<double>(frames.size()) / total : 0.0;
}

}  // namespace

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = frames_.size();
  s.fps = Fps(frames_);
  s.viewFrames = viewFrames_.size();
  s.viewFps = Fps(viewFrames_);
  s.viewP50 = Percentile(viewFrames_, 50.0) * 1000.0;
  s.viewP99 = Percentile(viewFrames_, 99.0) * 1000.0;
  s.p50 = Percentile(frames_, 50.0) * 1000.0;
  s.p95 = Percentile(frames_, 95.0) * 1000.0;
  s.p99 = Percentile(frames_, 99.0) * 1000.0;
  // A negative value means no first frame is known; it stays -1 so that JsonLine can print null.
  s.firstFrameMs = firstFrame_ >= 0.0 ? firstFrame_ * 1000.0 : -1.0;
  s.peakRssMb = PeakRssMegabytes();
  if (!frames_.empty()) {
    const ThreadCpu now = ThreadCpuSeconds();
    // Seconds to milliseconds and the division by frames in one factor: 3 CPU seconds over 600
    // frames come to 5 ms a frame.
    const double perFrame = 1000.0 / static_cast<double>(frames_.size());
    // Only threads alive now are summed, so one that ended since the first frame takes its time
    // out of the total; the clamp keeps such a difference from going negative.
    s.cpuMsPerFrame = ThreadCpu{std::max(0.0, now.main - cpuAtFirst_.main) * perFrame,
                                std::max(0.0, now.others - cpuAtFirst_.others) * perFrame};
  }
  return s;
}

namespace {

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

nlohmann::ordered_json Summary(const FrameProfile::StageSummary& s) {
  return {{"mean", Round2(s.meanMs)}, {"p50", Round2(s.p50Ms)}, {"p99", Round2(s.p99Ms)}};
}

// Each stage's mean, p50 and p99; the ui and present stages with their parts beside.
nlohmann::ordered_json Stages(const FrameProfile& profile, bool meanOnly) {
  // ordered_json keeps insertion order, so the stages print in enum order instead of
  // alphabetically.
  nlohmann::ordered_json stages;
  for (int i = 0; i < kFrameStageCount; ++i) {
    const auto stage = static_cast<FrameStage>(i);
    const FrameProfile::StageSummary s = profile.Summarize(stage);
    const std::string name(FrameStageName(stage));
    if (meanOnly) {
      // Three decimals here, as a mean of 0.004 ms would round to zero with two.
      stages[name] = std::round(s.meanMs * 1000.0) / 1000.0;
      continue;
    }
    stages[name] = Summary(s);
    nlohmann::ordered_json parts;
    for (int p = 0; p < kFramePartCount; ++p) {
      const auto part = static_cast<FramePart>(p);
      // All parts are scanned for each stage and kept where StageOf matches; a stage that owns
      // none gets no "parts" key.
      if (StageOf(part) == stage) parts[std::string(FramePartName(part))] = Summary(profile.Summarize(part));
    }
    if (!parts.empty()) stages[name]["parts"] = std::move(parts);
  }
  return stages;
}

// The mean per frame of each counter.
nlohmann::ordered_json Counts(const FrameProfile& profile) {
  nlohmann::ordered_json counts;
  for (int i = 0; i < kFrameCounterCount; ++i) {
    const auto counter = static_cast<FrameCounter>(i);
    counts[std::string(FrameCounterName(counter))] = Round2(profile.MeanCount(counter));
  }
  return counts;
}

}  // namespace

std::string HeadlessStatsLine(double gameSeconds, double wallSeconds, const FrameProfile& profile) {
  nlohmann::ordered_json line;
  line["game_s"] = Round2(gameSeconds);
  line["wall_s"] = std::round(wallSeconds * 1000.0) / 1000.0;
  line["times_real_time"] = wallSeconds > 0.0 ? Round2(gameSeconds / wallSeconds) : 0.0;
  // The 1e5 is 1000 for milliseconds times 100 for two decimals: 2 wall seconds over 600 game
  // seconds give 333.3, rounded to 333, then 3.33.
  line["wall_ms_per_game_s"] = gameSeconds > 0.0 ? std::round(wallSeconds / gameSeconds * 1e5) / 100.0 : 0.0;
  line["frames"] = profile.History().size();
  line["stage_ms_mean"] = Stages(profile, true);
  line["peak_rss_mb"] = Round2(PeakRssMegabytes());
  return line.dump();
}

std::string FrameStats::JsonLine(const FrameProfile* profile) const {
  const Summary s = Summarize();
  nlohmann::ordered_json line;
  line["fps"] = Round2(s.fps);
  line["frame_ms_p50"] = Round2(s.p50);
  line["frame_ms_p95"] = Round2(s.p95);
  line["frame_ms_p99"] = Round2(s.p99);
  line["frames"] = s.frames;
  // Wrapping the number in ordered_json gives both branches one type, so nullptr becomes a JSON
  // null.
  line["first_frame_ms"] = s.firstFrameMs >= 0.0 ? nlohmann::ordered_json(Round2(s.firstFrameMs)) : nullptr;
  line["peak_rss_mb"] = Round2(s.peakRssMb);
  line["cpu_ms_per_frame"] = {{"main", Round2(s.cpuMsPerFrame.main)},
                              {"other_threads", Round2(s.cpuMsPerFrame.others)}};
  if (s.viewFrames > 0) {
    line["with_3d_view"] = {{"frames", s.viewFrames},
                            {"fps", Round2(s.viewFps)},
                            {"frame_ms_p50", Round2(s.viewP50)},
                            {"frame_ms_p99", Round2(s.viewP99)}};
  }
  if (profile != nullptr) {
    line["stage_ms"] = Stages(*profile, false);
    line["counts_per_frame"] = Counts(*profile);
    // Pixels to millions with two decimals: 921600 / 1e4 = 92.16, rounded to 92, then 0.92.
    line["view_mpixels"] = std::round(profile->MeanViewPixels() / 1e4) / 100.0;
    line["render_scale"] = Round2(profile->MeanRenderScale());
  }
  return line.dump();
}

// Looks for the kernel's high-water mark, VmHWM, and falls back to getrusage if that line is not
// found or not readable. Linux gives both in kilobytes, hence the same division by 1024.
double PeakRssMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream in(line.substr(6));
      double kilobytes = 0.0;
      if (in >> kilobytes) return kilobytes / 1024.0;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

ThreadCpu ThreadCpuSeconds() {
  ThreadCpu cpu;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  // On Linux the main thread's id equals the process id, so the task directory with this name is
  // the main thread's and the rest count as others.
  const std::string self = std::to_string(getpid());
  std::error_code error;
  // With the error code, a directory that cannot be opened gives an empty range instead of an
  // exception, and both sums stay zero.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream statFile(entry.path() / "stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // Fields 14 and 15, user and system time in clock ticks, counted after the command name.
    const std::size_t close = stat.rfind(')');
    // A thread may end between the listing and the read, leaving no text to parse; it is skipped.
    if (close == std::string::npos) continue;
    // Skips the parenthesis and the space after it, so the first word read is field 3. Searching
    // from the right matters because a thread's name may itself hold a parenthesis.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
      if (index >= 14) ticks += std::stod(field);
    }
    (entry.path().filename() == self ? cpu.main : cpu.others) += ticks / tick;
  }
  return cpu;
}

// Returns -1 when the start time cannot be read, which FrameStats also takes as unknown if passed
// to SetFirstFrame.
double SecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the comm field
  // (2) may hold spaces, so count from the closing parenthesis.
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index != 22) continue;
    timespec now{};
    // The start time counts from boot with suspended time included, so it needs the clock that
    // does the same. At 100 ticks a second, field 12345 is 123.45 s; a clock at 124.95 s gives 1.5
    // s.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
  }
  return -1.0;
}

}  // namespace engine
