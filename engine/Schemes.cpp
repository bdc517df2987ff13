#include "Schemes.h"

#include "CatenaryModel.h"
#include "ExtendedArithmetic.h"

// Each line is one formula in extended precision, rounded to double once at its
// end; the derivative values stay unrounded.

void StepMidpoint(double a, double X, double Y, double t, double h, double& XNew, double& YNew)
{
    const double tm = ToDouble(TExtended(h) * 0.5 + t);
    const double Xm = ToDouble((FuncX(X, Y, t) * h) * 0.5 + X);
    const double Ym = ToDouble((FuncY(a, X, Y, t) * h) * 0.5 + Y);
    XNew = ToDouble(FuncX(Xm, Ym, tm) * h + X);
    YNew = ToDouble(FuncY(a, Xm, Ym, tm) * h + Y);
}

void StepHeun(double a, double X, double Y, double t, double h, double& XNew, double& YNew)
{
    const double t1 = ToDouble(TExtended(t) + h);
    const TExtended fx = FuncX(X, Y, t);
    const TExtended fy = FuncY(a, X, Y, t);
    const double Xp = ToDouble(fx * h + X);
    const double Yp = ToDouble(fy * h + Y);
    XNew = ToDouble(((FuncX(Xp, Yp, t1) + fx) * h) * 0.5 + X);
    YNew = ToDouble(((FuncY(a, Xp, Yp, t1) + fy) * h) * 0.5 + Y);
}
