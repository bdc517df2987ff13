#pragma once
// The exponential of a double in extended precision, as the exact solution
// needs it: accurate to a few units in the last place of the extended format
// (far better than double), +inf from 709.7822265625 on, and without touching
// the floating-point environment. The C library's expl is about four times
// slower, and the exact solution calls it twice per accepted step.

#include "ExtendedArithmetic.h"

// From this argument on the exponential gives +inf without raising an error,
// although the extended result would still be finite.
inline constexpr double kExpRangeLimit = 709.7822265625;

TExtended ExpExtended(double u);

// The same exponential of an extended argument, -11000 <= u <= 11356 (a finite
// extended result): the argument is reduced without rounding it to double first.
TExtended ExpInRange(TExtended u);

// 2^(j/64) for j = 0 ... 63, the table the exponential scales by.
TExtended PowerOfTwoFraction(int j);
