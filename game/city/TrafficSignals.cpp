/*
 * Turns a time in seconds into the colour of a light, with no state that changes after
 * construction. The constructor gives each signal an offset into the shared cycle, Phase adds it
 * to the time and wraps the sum, and the other queries compare the result with the green and amber
 * lengths. Questions about a lane first look up its signal by road and direction.
 */
#include "game/city/TrafficSignals.h"

#include <cmath>

namespace game {

TrafficSignals::TrafficSignals(const CityLayout& layout) : signals_(layout.Signals()), times_(layout.Data().lights) {
  const double cycle = times_.Cycle();
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    const CitySignal& signal = signals_[i];
    // Junctions a golden share of a cycle apart, so that neighbours rarely turn together.
    const double start = std::fmod(static_cast<double>(signal.intersection) * 0.618034 * cycle, cycle);
    // Half a cycle apart, the two groups take turns: with a 40 s cycle, one starts its green 20 s
    // after the other.
    offsets_.push_back(start + (signal.group == 1 ? cycle * 0.5 : 0.0));
    byLane_[{signal.road, signal.forward}] = i;
  }
}

double TrafficSignals::Phase(std::size_t index, double time) const {
  const double cycle = times_.Cycle();
  const double phase = std::fmod(time + offsets_[index], cycle);
  // fmod keeps the sign of the time, so a negative result is moved up into the cycle.
  return phase < 0.0 ? phase + cycle : phase;
}

SignalLight TrafficSignals::Light(std::size_t index, double time) const {
  const double phase = Phase(index, time);
  if (phase < times_.green) return SignalLight::Green;
  if (phase < times_.green + times_.amber) return SignalLight::Amber;
  return SignalLight::Red;
}

bool TrafficSignals::Controls(int road, bool forward) const { return byLane_.count({road, forward}) > 0; }

SignalLight TrafficSignals::LightFor(int road, bool forward, double time) const {
  const auto it = byLane_.find({road, forward});
  return it == byLane_.end() ? SignalLight::Green : Light(it->second, time);
}

double TrafficSignals::UntilRed(int road, bool forward, double time) const {
  const auto it = byLane_.find({road, forward});
  if (it == byLane_.end()) return 1e9;
  const double phase = Phase(it->second, time);
  const double red = times_.green + times_.amber;
  return phase < red ? red - phase : 0.0;
}

}  // namespace game
