#include "CatenaryModel.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FuncX, ReturnsItsYArgumentBitForBit)
{
    for (double y : {0.0, -0.0, -5.5, 0x1.fffffffffffffp+1023, 0x1p-1074, 1.0 / 3.0})
        for (double x : {0.0, 7.25})
            for (double t : {0.0, 1e300}) {
                const long double fx = FuncX(x, y, t);
                EXPECT_EQ(fx, static_cast<long double>(y));
                EXPECT_EQ(std::signbit(fx), std::signbit(y));
            }
}

TEST(FuncY, IsEvenInYEqualsAAtZeroAndVanishesWithA)
{
    for (double a : {1.0, -2.5, 0x1.123456789abcdp-3}) {
        EXPECT_EQ(FuncY(a, 0, 0, 0), static_cast<long double>(a));
        for (double y : {0.5, -5.5, 1e10})
            EXPECT_EQ(FuncY(a, 1, y, 2), FuncY(a, -3, -y, 9));
    }
    EXPECT_EQ(FuncY(0, 0, -5.5, 0), 0.0L);
}

TEST(FuncY, RoundsYSquaredPlusOneToDoubleBeforeTheRoot)
{
    // 1 + 2^-60 is exact in extended but rounds to 1 in double.
    EXPECT_EQ(FuncY(1, 0, 0x1p-30, 0), 1.0L);
}

TEST(ExactSolution, MatchesTheKnownValues)
{
    struct Case { double xs, ys, t, x, y, tolerance; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},                                // exact at the origin
        {0, -5.5, 0, 2.98e-8, -5.4999999926, 5e-11},       // single-precision round trip at t = 0
        {0, -5.5, 1, -3.4276935124, -1.9173690712, 5e-11}, // closed form: -3.4276935233, -1.9173691009
    };
    for (const Case& c : cases) {
        double x = 1, y = 1;
        ExactSolution(1, c.xs, c.ys, c.t, x, y);
        EXPECT_NEAR(x, c.x, c.tolerance * 10) << "t=" << c.t;
        EXPECT_NEAR(y, c.y, c.tolerance) << "t=" << c.t;
    }
}

TEST(ExactSolution, AgreesWithTheClosedFormToSinglePrecisionForEitherSignOfA)
{
    for (double a : {1.0, -1.0, 0.3}) {
        for (double t : {0.25, 1.0, 2.0}) {
            double x = 0, y = 0;
            ExactSolution(a, 2, 0.5, t, x, y);
            const long double k = asinhl(0.5L);
            const long double yRef = sinhl(a * t + k);
            const long double xRef = 2 + (coshl(a * t + k) - coshl(k)) / a;
            EXPECT_NEAR(y, yRef, 1e-6 * std::fabs(static_cast<double>(yRef)) + 1e-6) << a << " " << t;
            EXPECT_NEAR(x, xRef, 1e-6 * std::fabs(static_cast<double>(xRef)) + 1e-6) << a << " " << t;
        }
    }
}

// Which error flags one call raises: the run turns them into faults.
TEST(ExactSolution, RaisesTheFlagsOfItsFailureCases)
{
    struct Case { const char* what; double a, xs, ys, t; int flag; };
    const Case cases[] = {
        {"a = 0", 0, 0, -5.5, 0.5, FE_DIVBYZERO},
        {"Ys^2 beyond double", 1, 0, 1.4e154, 0, FE_OVERFLOW},
        {"s beyond single", 1, 0, 1.8e38, 0, FE_OVERFLOW},
        {"sqrt(q) + Ys cancels", 1, 0, -1e8, 0, FE_DIVBYZERO},
        {"g beyond single", 1, 0, 0, 89, FE_OVERFLOW},
        {"g below single", 1, 0, 0, -105, FE_DIVBYZERO},
    };
    for (const Case& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        double x = 0, y = 0;
        ExactSolution(c.a, c.xs, c.ys, c.t, x, y);
        EXPECT_TRUE(std::fetestexcept(c.flag)) << c.what;
    }
}

TEST(ExactSolution, ExponentialRangeLimitGivesInfinityWithoutAnError)
{
    for (double t : {709.7822265625, 800.0}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        double x = 0, y = 0;
        ExactSolution(1, 0, 0, t, x, y);
        EXPECT_EQ(y, kInf);
        EXPECT_EQ(x, kInf);
        EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID)) << t;
    }
    // Just below the limit the exponential is finite and g overflows single precision.
    std::feclearexcept(FE_ALL_EXCEPT);
    double x = 0, y = 0;
    ExactSolution(1, 0, 0, std::nextafter(709.7822265625, 0.0), x, y);
    EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
}

}  // namespace
