#include "game/core/NumberFormat.h"

namespace Velmora {

std::string FormatN0(long long value) {
  const bool negative = value < 0;
  // Work on the magnitude as unsigned so the most negative value has one too.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  std::string digits;
  int count = 0;
  do {
    if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), ',');
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++count;
  } while (magnitude > 0);
  return negative ? "-" + digits : digits;
}

}  // namespace Velmora
