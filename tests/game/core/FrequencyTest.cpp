/*
 * Checks the every-nth-count test and its remainder on small numbers and at both ends of int,
 * including the two divisions plain % leaves undefined: by 0, and INT_MIN by -1.
 */
#include "game/core/Frequency.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(FrequencyTest, PassesOnEveryNthCountOfTheValuesMagnitude) {
  const int counters[] = {0, 1, 2, 3, 6, INT_MAX, INT_MIN};
  struct Row {
    int value;
    const char* passes;  // one mark per counter above: P passes, . fails
  };
  // Each column answers one counter. Value 2 gives P.P.P.P because 0, 2, 6 and INT_MIN divide
  // evenly, while 1, 3 and INT_MAX leave a remainder.
  const Row rows[] = {
      {0, "P......"},                                                               // only a counter of 0
      {1, "PPPPPPP"},  {-1, "PPPPPPP"},      {2, "P.P.P.P"},       {3, "P..PP.."},  // INT_MAX = 3 * 715827882 + 1
      {-3, "P..PP.."}, {INT_MAX, "P....P."}, {INT_MIN, "P.....P"},                  // magnitude 2^31, beyond INT_MAX
  };
  for (const Row& row : rows) {
    std::string got;
    for (int counter : counters) got += Velmora::PassesFrequency(counter, row.value) ? 'P' : '.';
    EXPECT_EQ(got, row.passes) << "value " << row.value;
  }
}

TEST(FrequencyTest, TheRemainderHasTheCountersSign) {
  struct Case {
    int counter, value, remainder;
  };
  // A value of 0 hands the counter back unchanged. INT_MIN by INT_MAX leaves -1, since -2147483648
  // = -1 * 2147483647 - 1.
  const Case cases[] = {
      {7, 0, 7},
      {7, 3, 1},
      {7, -3, 1},
      {-7, 3, -1},
      {INT_MIN, -1, 0},
      {INT_MIN, INT_MAX, -1},
      {INT_MAX, INT_MIN, INT_MAX},
      {INT_MIN, 0, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Velmora::FrequencyRemainder(c.counter, c.value), c.remainder) << c.counter << " by " << c.value;
  }
}

}  // namespace
