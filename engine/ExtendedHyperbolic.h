#pragma once
// sinh, arsinh and the logarithm in extended precision, for the exact solution
// that keeps every digit the format holds. Built from the format's own
// operations and the table exponential only, so that the hardware and the
// software type give the same bits; each is good to a few units in the last
// place, relative, and raises overflow only where its result leaves the
// extended range.

#include "ExtendedArithmetic.h"

// sinh w.
TExtended SinhExtended(TExtended w);

// sinh(w)/w, 1 at w = 0, for |w| < kSinhSeriesBelow.
TExtended SinhOverArgument(TExtended w);
inline constexpr double kSinhSeriesBelow = 0.5;

// arsinh y = ln(y + sqrt(y^2 + 1)), of every finite double.
TExtended ArsinhExtended(double y);

// ln w for finite w >= 1.
TExtended LogAtLeastOne(TExtended w);
