#include "ExtendedExp.h"
#include "FloatingPointFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The difference from the C library's exponential in units in the last place
// of the extended format (whatever format long double has here).
double ExtendedUlpsFrom(long double expected, TExtended got)
{
    const long double ulp = std::ldexp(1.0L, std::ilogb(expected) - 63);
    return static_cast<double>(fabsl(static_cast<long double>(got) - expected) / ulp);
}

// Against the C library's exponential: a few extended ulps at most, i.e. far
// more accurate than the double precision the exact solution needs.
TEST(ExpExtended, AgreesWithTheLibraryExponentialToAFewExtendedUlps)
{
    for (double u = -11000; u < 709.78; u += 0.37)
        EXPECT_LE(ExtendedUlpsFrom(expl(u), ExpExtended(u)), 4) << u;
    for (double u : {0.0, -0.0, 1e-300, -1e-300, 0x1p-1074, 1.0, -1.0, 0.5, 88.72, -103.97})
        EXPECT_LE(ExtendedUlpsFrom(expl(u), ExpExtended(u)), 4) << u;
    EXPECT_TRUE(ExpExtended(0) == TExtended(1));
}

TEST(ExpExtended, RangeEdgesRaiseNoError)
{
    const fpflags::TExtendedPrecisionScope precision;
    fpflags::Clear();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ToDouble(ExpExtended(709.7822265625)), inf);
    EXPECT_EQ(ToDouble(ExpExtended(1e308)), inf);
    EXPECT_LT(ToDouble(ExpExtended(std::nextafter(709.7822265625, 0.0))), inf);
    EXPECT_TRUE(ExpExtended(-1e308) == TExtended(0));
    EXPECT_TRUE(ExpExtended(-10000) > TExtended(0));
    EXPECT_EQ(fpflags::Raised(), 0u);
}

// The table is the same on every back end: within an extended ulp of
// 2^(j/64) (where long double is wider than extended, this checks it against a
// far more accurate exp2l).
TEST(ExpExtended, TableOfPowersOfTwoFractions)
{
    for (int j = 0; j < 64; ++j)
        EXPECT_LE(ExtendedUlpsFrom(exp2l(j / 64.0L), PowerOfTwoFraction(j)), 1) << j;
}

}  // namespace
