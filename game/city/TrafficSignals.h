#pragma once
// The traffic lights of the city's junctions as a clock: every light of a junction runs through
// the same cycle (content/city's timings), its two directions taking turns at green, then
// amber, with a moment of red for both in between; junctions start their cycles at different
// moments. What a light shows is a function of the time alone, so it is the same in every run.
#include <map>
#include <utility>
#include <vector>

#include "game/city/CityLayout.h"

namespace game {

enum class SignalLight { Green, Amber, Red };

class TrafficSignals {
 public:
  explicit TrafficSignals(const CityLayout& layout);

  const std::vector<CitySignal>& Signals() const { return signals_; }
  // The light shown by signal `index` at `time` seconds.
  SignalLight Light(std::size_t index, double time) const;
  // The light the lanes of `road` arriving in direction `forward` have (green where they have
  // none), and the seconds from `time` until it next shows red (0 while it does).
  SignalLight LightFor(int road, bool forward, double time) const;
  double UntilRed(int road, bool forward, double time) const;
  bool Controls(int road, bool forward) const;

 private:
  // Seconds into the cycle of signal `index` at `time`, its own group's green starting at 0.
  double Phase(std::size_t index, double time) const;

  std::vector<CitySignal> signals_;
  std::vector<double> offsets_;  // per signal: where its junction's cycle starts
  std::map<std::pair<int, bool>, std::size_t> byLane_;
  TrafficLightTimes times_;
};

}  // namespace game
