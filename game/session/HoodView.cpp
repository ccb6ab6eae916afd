/*
 * Picks the z offset by car index; any index other than 0, 3 and 4 gets 0.1.
 */
#include "game/session/HoodView.h"

glm::vec3 TaxiHoodPosition(int car) {
  const float z = (car == 0 || car == 3) ? 0.62f : car == 4 ? 0.47f : 0.1f;
  return {0.35f, 0.33f, z};
}
