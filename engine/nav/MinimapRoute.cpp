/*
 * Turns the show flag into a repeating timer call that replaces the stored route with a fresh
 * search between the two points. Setting an end point while routes are showing searches at once,
 * without waiting for the timer.
 */
#include "engine/nav/MinimapRoute.h"

#include "engine/core/Object.h"

namespace engine {

const MethodTable& MinimapRoute::Methods() const {
  static const MethodTable table = MethodTable::Of<MinimapRoute>({{kRecalculate, &MinimapRoute::RecalculateRoute}});
  return table;
}

void MinimapRoute::Start() { ShowRoutes(showRoutes); }

void MinimapRoute::ShowRoutes(bool show) {
  showRoutes = show;
  showing_ = show;
  // Cancelled first, so that showing twice in a row does not leave two timers running.
  CancelInvoke(kRecalculate);
  if (show) {
    InvokeRepeating(kRecalculate, 0.0f, recalculateInterval);
  } else {
    route_ = Route{};
  }
}

void MinimapRoute::SetStartPoint(Object* start) {
  startPoint = start;
  if (showing_) RecalculateRoute();
}

void MinimapRoute::SetDestinationPoint(Object* destination) {
  destinationPoint = destination;
  if (showing_) RecalculateRoute();
}

void MinimapRoute::RecalculateRoute() {
  ++recalculations_;
  const Object* start = startPoint.Get();
  const Object* destination = destinationPoint.Get();
  if (graph == nullptr || start == nullptr || destination == nullptr) {
    // Cleared, so that a lost end point does not leave the old route on display.
    route_ = Route{};
    return;
  }
  route_ = FindRoute(*graph, start->transform.Position(), destination->transform.Position());
}

}  // namespace engine
