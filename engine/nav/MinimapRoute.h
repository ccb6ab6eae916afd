#pragma once
// The route display: keeps a route from a start point (the player's car) to a destination point
// through a waypoint graph, recalculated at its own rate while it shows routes. Both points may
// be set at any time. Its own start work prepares the routing and, when `showRoutes` is set,
// starts recalculating; a derived display may do more first and then call Start().
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/Route.h"

namespace engine {

class MinimapRoute : public Component {
 public:
  static constexpr const char* kRecalculate = "RecalculateRoute";

  Ref<Object> startPoint;
  Ref<Object> destinationPoint;
  std::shared_ptr<const WaypointGraph> graph;
  float recalculateInterval = 0.5f;
  bool showRoutes = true;

  void SetStartPoint(Object* start);
  void SetDestinationPoint(Object* destination);
  // Starts or stops showing (and recalculating) routes.
  void ShowRoutes(bool show);
  bool ShowingRoutes() const { return showing_; }

  // The latest route; not found when an end point or the graph is missing.
  const Route& CurrentRoute() const { return route_; }
  int Recalculations() const { return recalculations_; }
  void RecalculateRoute();

 protected:
  void Start() override;
  const MethodTable& Methods() const override;

 private:
  Route route_;
  bool showing_ = false;
  int recalculations_ = 0;
};

}  // namespace engine
