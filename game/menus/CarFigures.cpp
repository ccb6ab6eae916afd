/*
 * Works out a car's performance by stepping its motion through time, and shows the results as
 * bars. FiguresOf simulates one car, SharesOf scales its figures against a list of cars, and
 * CarFigures::LateUpdate writes bars and texts when the selected index changes. The figures list
 * must follow the garage's order, because the selection's carIndex indexes it directly.
 */
#include "game/menus/CarFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/menus/Carselection.h"

namespace game {

namespace {

constexpr float kKmh = 3.6f;
// 100 km/h in metres per second, about 27.78; the loops below work in metres and seconds.
constexpr float kHundred = 100.0f / kKmh;
constexpr float kStep = 0.005f;

std::string Format(const char* format, float value) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

}  // namespace

CarFigure FiguresOf(const engine::CarModel& model) {
  const engine::CarHandling& h = model.handling;
  CarFigure figure;
  figure.topSpeedKmh = h.topSpeedKmh;
  figure.fuelPerSecond = h.fuelPerSecond;
  // The drive fades as the cube of the share of top speed; drag and rolling hold it back.
  const float top = h.topSpeedKmh / kKmh;
  float v = 0.0f, t = 0.0f;
  // Adds up speed in steps of 5 ms, so 8 s take about 1600 steps. The 60 s limit ends the loop for
  // a car that gains speed too slowly.
  while (v < kHundred && t < 60.0f) {
    const float ratio = std::min(v / top, 1.0f);
    const float force =
        h.engineForce * (1.0f - ratio * ratio * ratio) - h.dragCoefficient * v * v - h.rollingResistance;
    if (force <= 0.0f) {
      t = 60.0f;  // never gets there
      break;
    }
    v += force / h.mass * kStep;
    t += kStep;
  }
  figure.secondsTo100 = t;
  v = kHundred;
  float d = 0.0f;
  // Drag and rolling help the brakes here. A steady 10 m/s² would give about 27.78² / 20 = 38.6 m.
  while (v > 0.0f) {
    const float force = h.brakeForce + h.dragCoefficient * v * v + h.rollingResistance;
    d += v * kStep;
    v -= force / h.mass * kStep;
  }
  figure.metresFrom100 = d;
  return figure;
}

FigureShares SharesOf(const CarFigure& figure, const std::vector<CarFigure>& all) {
  // Starting from the car's own figures keeps its shares at 1 when the list is empty or holds
  // nothing better.
  float fastest = figure.topSpeedKmh, quickest = figure.secondsTo100, shortest = figure.metresFrom100,
        frugal = figure.fuelPerSecond;
  for (const CarFigure& other : all) {
    fastest = std::max(fastest, other.topSpeedKmh);
    quickest = std::min(quickest, other.secondsTo100);
    shortest = std::min(shortest, other.metresFrom100);
    frugal = std::min(frugal, other.fuelPerSecond);
  }
  // Where less is better the best is divided by the car's own: 6 s against 8 s gives 0.75.
  return {figure.topSpeedKmh / fastest, quickest / figure.secondsTo100, shortest / figure.metresFrom100,
          frugal / figure.fuelPerSecond};
}

void CarFigures::LateUpdate() {
  const Carselection* garage = selection.Get();
  // Works only on a change of car. An index outside the list leaves the last figures standing, and
  // shown_ starts at -1 so that car 0 counts as a change.
  if (garage == nullptr || garage->carIndex == shown_ || garage->carIndex < 0 ||
      static_cast<std::size_t>(garage->carIndex) >= figures.size()) {
    return;
  }
  shown_ = garage->carIndex;
  const CarFigure& figure = figures[static_cast<std::size_t>(shown_)];
  const FigureShares shares = SharesOf(figure, figures);
  auto show = [](Row& row, float share, const std::string& text) {
    if (kit::ProgressBar* bar = row.bar.Get()) bar->SetValue(share);
    if (engine::Text* value = row.value.Get()) value->text = text;
  };
  show(topSpeed, shares.topSpeed, Format("%.0f km/h", figure.topSpeedKmh));
  show(acceleration, shares.acceleration, Format("%.1f s", figure.secondsTo100));
  show(braking, shares.braking, Format("%.0f m", figure.metresFrom100));
  show(range, shares.range, Format("%.0f%%", shares.range * 100.0f));
}

void CarFigures::OnCloned(const engine::CloneMap& map) {
  map.Remap(selection);
  for (Row* row : {&topSpeed, &acceleration, &braking, &range}) {
    map.Remap(row->bar);
    map.Remap(row->value);
  }
}

}  // namespace game
