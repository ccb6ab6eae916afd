#include "game/core/Frequency.h"

#include <cstdint>

namespace Velmora {

int FrequencyRemainder(int counter, int value) {
  if (value == 0) return counter;
  const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : std::int64_t{value};
  // Smaller in magnitude than both the counter and the value's magnitude: fits an int.
  return static_cast<int>(std::int64_t{counter} % magnitude);
}

bool PassesFrequency(int counter, int value) { return FrequencyRemainder(counter, value) == 0; }

}  // namespace Velmora
