/*
 * Tests two one-step integrators, midpoint and Heun, through a shared function type that takes the
 * force, x, y, time and step and writes the new x and y through its last two arguments. Exact
 * comparisons cover the zero step, the force-free step and independence of time. Toleranced ones
 * cover known values, the order of the error and the agreement of the two x updates.
 */
#include "ExtendedArithmetic.h"
#include "Schemes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SchemeCase
{
    const char* name;
    TStepScheme step;
};
const SchemeCase kSchemes[] = {{"midpoint", StepMidpoint}, {"heun", StepHeun}};

TEST(Schemes, ZeroStepLeavesTheStateUnchanged)
{
    for (const SchemeCase& s : kSchemes) {
        double x = 0, y = 0;
        s.step(1, 0.75, -5.5, 3, 0, x, y);
        EXPECT_EQ(x, 0.75) << s.name;
        EXPECT_EQ(y, -5.5) << s.name;
    }
}

TEST(Schemes, WithoutForceBothMoveXByHTimesYRoundedOnce)
{
    const double X = 0.1, Y = -5.5, h = 0.3;
    // The product stays in extended precision until the sum is converted; rounding it to double
    // first could change the last bit, and the comparison below is exact.
    const double expected = ToDouble(TExtended(Y) * h + X);
    for (const SchemeCase& s : kSchemes) {
        double x = 0, y = 0;
        s.step(0, X, Y, 0, h, x, y);
        EXPECT_EQ(x, expected) << s.name;
        EXPECT_EQ(y, Y) << s.name;
    }
}

TEST(Schemes, KnownStepFromTheDefaultInitialPoint)
{
    struct Case { TStepScheme step; double x, y; };
    // The y values differ by about 2.6e-5, far above the 5e-11 tolerance, so swapped schemes would
    // fail.
    const Case cases[] = {{StepMidpoint, -0.5220491503, -4.9684594886},
                          {StepHeun, -0.5220491503, -4.9684334090}};
    for (const Case& c : cases) {
        double x = 0, y = 0;
        c.step(1, 0, -5.5, 0, 0.1, x, y);
        EXPECT_NEAR(x, c.x, 5e-11);
        EXPECT_NEAR(y, c.y, 5e-11);
    }
}

TEST(Schemes, TimeArgumentDoesNotChangeTheResult)
{
    for (const SchemeCase& s : kSchemes) {
        double x0 = 0, y0 = 0;
        s.step(1, 0.25, -5.5, 0, 0.1, x0, y0);
        for (double t : {1.0, -3.5, 1e300, 0x1p-1074}) {
            double x = 0, y = 0;
            s.step(1, 0.25, -5.5, t, 0.1, x, y);
            EXPECT_EQ(x, x0) << s.name << " t=" << t;
            EXPECT_EQ(y, y0) << s.name << " t=" << t;
        }
    }
}

// Both schemes are of second order: the error of one step shrinks like h^3.
TEST(Schemes, LocalErrorShrinksLikeTheCubeOfTheStep)
{
    const long double a = 1, x0 = 0, y0 = -1.5;
    const long double k = asinhl(y0);
    auto error = [&](TStepScheme step, double h) {
        double x = 0, y = 0;
        step(1, static_cast<double>(x0), static_cast<double>(y0), 0, h, x, y);
        // Exact solution of x' = y, y' = a * sqrt(1 + y^2); k makes it start at y0, and a must not
        // be zero.
        const long double yRef = sinhl(a * h + k);
        const long double xRef = x0 + (coshl(a * h + k) - coshl(k)) / a;
        return static_cast<double>(hypotl(x - xRef, y - yRef));
    };
    for (const SchemeCase& s : kSchemes) {
        for (double h : {0.02, 0.01}) {
            // Halving h divides an h^3 error by 8; the 0.5 margin leaves room for higher-order
            // terms.
            const double ratio = error(s.step, h) / error(s.step, h / 2);
            EXPECT_NEAR(ratio, 8.0, 0.5) << s.name << " h=" << h;
        }
    }
}

TEST(Schemes, XUpdatesOfTheTwoSchemesAgreeToRounding)
{
    double xm = 0, ym = 0, xh = 0, yh = 0;
    StepMidpoint(1, 0, -5.5, 0, 0.1, xm, ym);
    StepHeun(1, 0, -5.5, 0, 0.1, xh, yh);
    // Both x updates reduce to x + h*y + h^2/2 * y', here -0.55 + 0.02795, so only rounding may
    // separate them.
    EXPECT_NEAR(xm, xh, 4e-16);
    EXPECT_NE(ym, yh);
}

}  // namespace
