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

void ExactSolution(double a, double Xs, double Ys, double t, double& XEx, double& YEx)
{
    // Y(t) = sinh(a*t + K), X(t) = Xs + (cosh(a*t + K) - cosh K)/a with K = arsinh Ys,
    // evaluated through s = e^K and g = e^(a*t) * s.
    const TExtended twoA = TExtended(2) * a;
    const double q = ToDouble(TExtended(Ys) * Ys + 1);
    const float s = ToSingle(SquareRoot(q) + Ys);
    const float c = ToSingle(Xs - ((1 / TExtended(s) + s) / twoA));
    const double u = ToDouble(TExtended(a) * t);
    const float g = ToSingle(ExpExtended(u) * s);
    XEx = ToDouble(((1 / TExtended(g) + g) / twoA) + c);
    YEx = ToDouble((TExtended(g) - 1 / TExtended(g)) * 0.5);
}
