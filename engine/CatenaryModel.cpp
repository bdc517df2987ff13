#include "CatenaryModel.h"

#include "ExtendedExp.h"

#include <cmath>


TExtended FuncX(double /*X*/, double Y, double /*t*/)
{
    return Y;
}

TExtended FuncY(double a, double /*X*/, double Y, double /*t*/)
{
    const double q = ToDouble(TExtended(Y) * Y + 1);
    const TExtended r = SquareRoot(q);
    return r * a;
}

// Y(t) = sinh(a*t + K), X(t) = Xs + (cosh(a*t + K) - cosh K)/a with K = arsinh Ys,
// evaluated through s = e^K and g = e^(a*t) * s.

TCatenary CatenaryThrough(double a, double Xs, double Ys)
{
    const TExtended twoA = TExtended(2) * a;
    const double q = ToDouble(TExtended(Ys) * Ys + 1);
    const float s = ToSingle(SquareRoot(q) + Ys);
    const float c = ToSingle(Xs - ((1 / TExtended(s) + s) / twoA));
    return {a, twoA, s, c};
}

void ExactSolution(const TCatenary& curve, double t, double& XEx, double& YEx)
{
    const double u = ToDouble(TExtended(curve.a) * t);
    const float g = ToSingle(ExpExtended(u) * curve.s);
    const TExtended inverseG = 1 / TExtended(g);
    XEx = ToDouble(((inverseG + g) / curve.twoA) + curve.c);
    YEx = ToDouble((TExtended(g) - inverseG) * 0.5);
}

void ExactSolution(double a, double Xs, double Ys, double t, double& XEx, double& YEx)
{
    ExactSolution(CatenaryThrough(a, Xs, Ys), t, XEx, YEx);
}
