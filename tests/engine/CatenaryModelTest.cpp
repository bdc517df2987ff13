/*
 * Checks the two right-hand sides of the model and its exact solution, from single bits up to
 * rounding errors and floating-point flags. FuncX and FuncY are compared for equality, while
 * ExactSolution gets tolerances because it passes through single precision. Its results are held
 * against stored values and a hyperbolic closed form, and its failure cases against the flags they
 * raise. Flags accumulate in shared state, so those tests clear them before a call and read them
 * after it. SingleSolutionError is finally compared with an error measured from high-precision
 * references.
 */
#include "CatenaryModel.h"
#include "FloatingPointFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FuncX, ReturnsItsYArgumentBitForBit)
{
    // The values include both zeros, the largest finite double and the smallest subnormal, where a
    // stray rounding or operation would show.
    for (double y : {0.0, -0.0, -5.5, 0x1.fffffffffffffp+1023, 0x1p-1074, 1.0 / 3.0})
        for (double x : {0.0, 7.25})
            for (double t : {0.0, 1e300}) {
                const TExtended fx = FuncX(x, y, t);
                EXPECT_TRUE(fx == TExtended(y));
                // Equality alone would take -0.0 for 0.0, so the sign bit is compared too.
                EXPECT_EQ(std::signbit(ToDouble(fx)), std::signbit(y));
            }
}

// Different x and t on the two sides of the comparison also show that neither affects the result.
TEST(FuncY, IsEvenInYEqualsAAtZeroAndVanishesWithA)
{
    for (double a : {1.0, -2.5, 0x1.123456789abcdp-3}) {
        EXPECT_TRUE(FuncY(a, 0, 0, 0) == TExtended(a));
        for (double y : {0.5, -5.5, 1e10})
            EXPECT_TRUE(FuncY(a, 1, y, 2) == FuncY(a, -3, -y, 9));
    }
    EXPECT_TRUE(FuncY(0, 0, -5.5, 0) == TExtended(0));
}

// Without that rounding the root would be about 1 + 2^-61, which extended precision tells apart
// from 1, and the comparison would fail.
TEST(FuncY, RoundsYSquaredPlusOneToDoubleBeforeTheRoot)
{
    // 1 + 2^-60 is exact in extended but rounds to 1 in double.
    EXPECT_TRUE(FuncY(1, 0, 0x1p-30, 0) == TExtended(1));
}

TEST(ExactSolution, MatchesTheKnownValues)
{
    // The tolerance is for y, and x is allowed ten times as much. The last row lies about 1e-8
    // from the closed form in x and 3e-8 in y, far outside its tolerance, so it pins the
    // single-precision result and not the mathematical one.
    struct Case { double xs, ys, t, x, y, tolerance; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},                                // exact at the origin
        {0, -5.5, 0, 2.98e-8, -5.4999999926, 5e-11},       // single-precision round trip at t = 0
        {0, -5.5, 1, -3.4276935124, -1.9173690712, 5e-11}, // closed form: -3.4276935233, -1.9173691009
    };
    for (const Case& c : cases) {
        // Starting from 1 makes the origin case fail if an output is left unwritten.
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
            // The absolute 1e-6 keeps the bound from shrinking to nothing when the reference is
            // near zero.
            EXPECT_NEAR(y, yRef, 1e-6 * std::fabs(static_cast<double>(yRef)) + 1e-6) << a << " " << t;
            EXPECT_NEAR(x, xRef, 1e-6 * std::fabs(static_cast<double>(xRef)) + 1e-6) << a << " " << t;
        }
    }
}

// Which error flags one call raises: the run turns them into faults.
TEST(ExactSolution, RaisesTheFlagsOfItsFailureCases)
{
    using namespace fpflags;
    struct Case { const char* what; double a, xs, ys, t; unsigned flag; };
    // Each input just crosses a limit: 1.4e154 squared is 1.96e308, above the largest double;
    // 1.8e38 doubles to 3.6e38, above the largest single of about 3.4e38; 1e16 + 1 rounds to 1e16,
    // whose root cancels -1e8 exactly; e^89 is about 4.5e38, and e^-105 is small enough to round
    // to a single zero.
    const Case cases[] = {
        {"a = 0", 0, 0, -5.5, 0.5, kZeroDivide},
        {"Ys^2 beyond double", 1, 0, 1.4e154, 0, kOverflow},
        {"s beyond single", 1, 0, 1.8e38, 0, kOverflow},
        {"sqrt(q) + Ys cancels", 1, 0, -1e8, 0, kZeroDivide},
        {"g beyond single", 1, 0, 0, 89, kOverflow},
        {"g below single", 1, 0, 0, -105, kZeroDivide},
    };
    const TExtendedPrecisionScope precision;
    for (const Case& c : cases) {
        // A flag left by the previous case would otherwise let this one pass.
        Clear();
        double x = 0, y = 0;
        ExactSolution(c.a, c.xs, c.ys, c.t, x, y);
        // Only the expected flag is tested, so a case may raise others as well.
        EXPECT_TRUE(Raised() & c.flag) << c.what;
    }
}

TEST(ExactSolution, ExponentialRangeLimitGivesInfinityWithoutAnError)
{
    const fpflags::TExtendedPrecisionScope precision;
    // The first value is the limit itself, so the bound is inclusive.
    for (double t : {709.7822265625, 800.0}) {
        fpflags::Clear();
        double x = 0, y = 0;
        ExactSolution(1, 0, 0, t, x, y);
        EXPECT_EQ(y, kInf);
        EXPECT_EQ(x, kInf);
        EXPECT_EQ(fpflags::Raised(), 0u) << t;
    }
    // Just below the limit the exponential is finite and g overflows single precision.
    fpflags::Clear();
    double x = 0, y = 0;
    ExactSolution(1, 0, 0, std::nextafter(709.7822265625, 0.0), x, y);
    EXPECT_TRUE(fpflags::Raised() & fpflags::kOverflow);
}

// The single solution's own error is its distance from the true state: the
// table is single_error_table.py's output (mpmath, 50 digits, rounded to 25).
// The error is about 1e-7 of the state, so a double of the truth is enough.
TEST(SingleSolutionError, IsTheDistanceOfTheSingleSolutionFromMpmaths)
{
    const struct
    {
        double a, xs, ys, t;
        const char *x, *y;
    } cases[] = {
    {1.0, 0.0, -5.5, 0.001, "-0.005497205831461914121835665", "-5.494412579124784655107365"},
    {1.0, 0.0, -5.5, 1.0, "-3.427693523264347937595754", "-1.917369100917756206449545"},
    {1.0, 3.25, 2.5, 0.0078125, "3.269613620194559092261995", "2.521112308349110147543072"},
    {-3.0, 1.0, -2.0, 0.1, "0.7631931378382493372162482", "-2.771605104933715676536760"},
    {0.7, 0.0, 50.0, 0.01, "0.5017544404556185512759051", "50.35129785691543830852698"},
    {0.0001, 0.0, 0.5, 0.25, "0.1250034938692358587269862", "0.5000279510059716589275284"},
    {2.5, -4.0, 0.125, 0.5, "-3.561768931614216817167010", "1.850438549307954224093764"},
    };
    for (const auto& c : cases) {
        double x = 0, y = 0;
        ExactSolution(c.a, c.xs, c.ys, c.t, x, y);
        // The references are kept as text and rounded once, to the nearest double.
        const double dx = x - std::strtod(c.x, nullptr), dy = y - std::strtod(c.y, nullptr);
        const double truth = std::hypot(dx, dy);
        const double size = std::max(std::fabs(x), std::fabs(y));
        // An error near double rounding noise could not tell a right estimate from a wrong one.
        ASSERT_GT(truth, 1e-12 * size) << "a single rounding this lucky checks nothing: a = " << c.a;
        // The second term, about two double roundings of the state, covers the measurement of
        // truth itself and takes over once truth falls below 4e-10 of size.
        EXPECT_NEAR(SingleSolutionError(c.a, c.xs, c.ys, c.t), truth, 1e-6 * truth + 4e-16 * size)
            << "a = " << c.a << ", Xs = " << c.xs << ", Ys = " << c.ys << ", t = " << c.t;
    }
}

}  // namespace
