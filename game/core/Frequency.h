#pragma once
// The frequency test of ad and rating pacing: a counter passes a remote integer value when the
// remainder of the counter by the value's magnitude is 0; with the value 0 the remainder is the
// counter itself. So 1 and -1 pass every count, n and -n every n-th, 0 only a counter of 0.

namespace Velmora {

// The remainder, with the sign of the counter. Defined for every pair of ints: the magnitude
// of INT_MIN does not fit an int, and INT_MIN by -1 is not computed in int.
int FrequencyRemainder(int counter, int value);
bool PassesFrequency(int counter, int value);

}  // namespace Velmora
