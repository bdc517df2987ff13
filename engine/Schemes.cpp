/*
 * Advances (X, Y) by one step using two slopes: the plain steppers evaluate the first and pass it
 * to their From variants, which evaluate the second and write the result.
 */
#include "Schemes.h"

#include "CatenaryModel.h"
#include "ExtendedArithmetic.h"

// Each line is one formula in extended precision, rounded to double once at its
// end; the derivative values stay unrounded.

TDerivative DerivativeAt(double a, double X, double Y, double t)
{
    return {FuncX(X, Y, t), FuncY(a, X, Y, t)};
}

// X and Y are copies, so XNew and YNew may refer to the caller's own state variables.
void StepMidpointFrom(double a, double X, double Y, double t, double h, const TDerivative& start,
                      double& XNew, double& YNew)
{
    // Widening h first keeps the product and the sum out of double arithmetic.
    const double tm = ToDouble(TExtended(h) * 0.5 + t);
    const double Xm = ToDouble((start.X * h) * 0.5 + X);
    const double Ym = ToDouble((start.Y * h) * 0.5 + Y);
    XNew = ToDouble(FuncX(Xm, Ym, tm) * h + X);
    YNew = ToDouble(FuncY(a, Xm, Ym, tm) * h + Y);
}

void StepHeunFrom(double a, double X, double Y, double t, double h, const TDerivative& start,
                  double& XNew, double& YNew)
{
    const double t1 = ToDouble(TExtended(t) + h);
    const double Xp = ToDouble(start.X * h + X);
    const double Yp = ToDouble(start.Y * h + Y);
    // Averages the two slopes: with 2 at the start, 4 at the predicted end and h = 0.5, X moves by
    // 1.5.
    XNew = ToDouble(((FuncX(Xp, Yp, t1) + start.X) * h) * 0.5 + X);
    YNew = ToDouble(((FuncY(a, Xp, Yp, t1) + start.Y) * h) * 0.5 + Y);
}

void StepMidpoint(double a, double X, double Y, double t, double h, double& XNew, double& YNew)
{
    StepMidpointFrom(a, X, Y, t, h, DerivativeAt(a, X, Y, t), XNew, YNew);
}

void StepHeun(double a, double X, double Y, double t, double h, double& XNew, double& YNew)
{
    StepHeunFrom(a, X, Y, t, h, DerivativeAt(a, X, Y, t), XNew, YNew);
}
