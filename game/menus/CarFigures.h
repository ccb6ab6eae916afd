#pragma once
// The garage's figures of a car, worked out from its handling as the car's physics would have
// it: top speed, the time from rest to 100 km/h, the distance from 100 km/h to rest on full
// brakes, and how far a tank goes against the thirstiest of the garage's cars. CarFigures
// shows those of the car on show as bars beside its name and price, each against the best
// of the garage's cars, with the figure itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "engine/vehicle/CarModel.h"
#include "game/ui/KitComponents.h"

class Carselection;

namespace game {

struct CarFigure {
  float topSpeedKmh = 0.0f;
  float secondsTo100 = 0.0f;   // from rest
  float metresFrom100 = 0.0f;  // to rest
  float fuelPerSecond = 0.0f;  // at full throttle
};
CarFigure FiguresOf(const engine::CarModel& model);

// Each figure's share of the best among `all` (1 for the best; lower for slower, longer,
// thirstier), for the bars.
struct FigureShares {
  float topSpeed, acceleration, braking, range;
};
FigureShares SharesOf(const CarFigure& figure, const std::vector<CarFigure>& all);

class CarFigures : public engine::Component {
 public:
  CarFigures() = default;
  CarFigures(const CarFigures&) = default;

  engine::Ref<Carselection> selection;
  std::vector<CarFigure> figures;  // one per car, in the garage's order
  struct Row {
    engine::Ref<kit::ProgressBar> bar;
    engine::Ref<engine::Text> value;
  };
  Row topSpeed, acceleration, braking, range;

 protected:
  void LateUpdate() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  int shown_ = -1;
};

}  // namespace game
