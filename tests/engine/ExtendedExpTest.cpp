#include "ExtendedExp.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

// Against the C library's extended exponential: a few extended ulps at most,
// i.e. far more accurate than the double precision the exact solution needs.
TEST(ExpExtended, AgreesWithTheLibraryExponentialToAFewExtendedUlps)
{
    for (double u = -11000; u < 709.78; u += 0.37) {
        const long double expected = expl(u);
        const long double got = ExpExtended(u);
        EXPECT_LE(fabsl(got - expected), 4 * (nextafterl(expected, HUGE_VALL) - expected)) << u;
    }
    for (double u : {0.0, -0.0, 1e-300, -1e-300, 0x1p-1074, 1.0, -1.0, 0.5, 88.72, -103.97}) {
        const long double expected = expl(u);
        EXPECT_LE(fabsl(ExpExtended(u) - expected), 4 * (nextafterl(expected, HUGE_VALL) - expected)) << u;
    }
    EXPECT_EQ(ExpExtended(0), 1.0L);
}

TEST(ExpExtended, RangeEdgesRaiseNoError)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(ExpExtended(709.7822265625), std::numeric_limits<long double>::infinity());
    EXPECT_EQ(ExpExtended(1e308), std::numeric_limits<long double>::infinity());
    EXPECT_TRUE(std::isfinite(ExpExtended(std::nextafter(709.7822265625, 0.0))));
    EXPECT_EQ(ExpExtended(-1e308), 0.0L);
    EXPECT_GT(ExpExtended(-10000), 0.0L);
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID));
}

}  // namespace
