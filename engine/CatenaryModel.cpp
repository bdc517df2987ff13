/*
 * Evaluates the closed-form solution of X' = Y, Y' = a*sqrt(Y^2 + 1) that passes through (Xs, Ys)
 * at t = 0, in two ways. ExactSolution rounds its intermediate values to single precision, while
 * PreciseSolution stays in TExtended and picks its formula by the size of w = a*t/2.
 * SingleSolutionError measures the distance between the two results.
 */
#include "CatenaryModel.h"

#include "ExtendedExp.h"
#include "ExtendedHyperbolic.h"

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
    // c = Xs - cosh(K)/a gathers the constant terms of X, so a must not be 0. With a = 1 and Xs =
    // Ys = 0, s is 1 and c is -1, and t = 0 gives X back as 2/2 - 1 = 0.
    const float c = ToSingle(Xs - ((1 / TExtended(s) + s) / twoA));
    return {a, twoA, s, c};
}

void ExactSolution(const TCatenary& curve, double t, double& XEx, double& YEx)
{
    const double u = ToDouble(TExtended(curve.a) * t);
    // g is rounded once, and both X and Y are built from that rounded value and its inverse.
    const float g = ToSingle(ExpExtended(u) * curve.s);
    const TExtended inverseG = 1 / TExtended(g);
    XEx = ToDouble(((inverseG + g) / curve.twoA) + curve.c);
    YEx = ToDouble((TExtended(g) - inverseG) * 0.5);
}

void ExactSolution(double a, double Xs, double Ys, double t, double& XEx, double& YEx)
{
    ExactSolution(CatenaryThrough(a, Xs, Ys), t, XEx, YEx);
}

namespace {

inline TExtended CoshOfArsinh(double Ys)
{
    return SquareRoot(TExtended(Ys) * Ys + 1);
}

inline bool IsSmall(TExtended w)
{
    return w < kSinhSeriesBelow && w > -kSinhSeriesBelow;
}

// |w| < 1/2, w = a*t/2.
inline TExtendedState ExpandedSolution(double Xs, double Ys, TExtended C, TExtended t, TExtended w)
{
    // Taking sinh(w)/a as t/2 times sinh(w)/w avoids dividing by a, which may be 0 on this path.
    const TExtended series = SinhOverArgument(w);
    const TExtended ratio = (t * 0.5) * series;  // sinh(w)/a
    const TExtended sinhW = w * series;
    const TExtended sinhSquared = sinhW * sinhW;
    const TExtended coshW = SquareRoot(sinhSquared + 1);
    const TExtended sinhZ = (TExtended(2) * sinhW) * coshW;
    // cosh z - 1 = 2*sinh^2 w; Ys itself is exact, so only the change is rounded.
    const TExtended X = (TExtended(2) * (Ys * coshW + C * sinhW)) * ratio + Xs;
    const TExtended Y = (Ys * (TExtended(2) * sinhSquared) + C * sinhZ) + Ys;
    return {X, Y};
}

// Used for w outside the series range, where a cannot be 0 and may divide. With z = 2w, X rests on
// cosh(z + K) - cosh K = 2*sinh(w + K)*sinh(w), which avoids subtracting two nearly equal cosh
// values.
inline TExtendedState SolutionThroughK(double a, double Xs, TExtended K, TExtended z, TExtended w)
{
    const TExtended ratio = SinhExtended(w) / a;
    const TExtended X = (TExtended(2) * SinhExtended(w + K)) * ratio + Xs;
    const TExtended Y = SinhExtended(z + K);
    return {X, Y};
}

}  // namespace

TPreciseCatenary PreciseCatenaryThrough(double a, double Xs, double Ys)
{
    return {a, Xs, Ys, CoshOfArsinh(Ys), ArsinhExtended(Ys)};
}

TExtendedState PreciseSolution(const TPreciseCatenary& curve, TExtended t)
{
    const TExtended z = TExtended(curve.a) * t;
    const TExtended w = z * 0.5;
    return IsSmall(w) ? ExpandedSolution(curve.Xs, curve.Ys, curve.C, t, w)
                      : SolutionThroughK(curve.a, curve.Xs, curve.K, z, w);
}

// Computes only the constant its branch needs, C or K; for many t on one curve,
// PreciseCatenaryThrough computes both once.
TExtendedState PreciseSolution(double a, double Xs, double Ys, double t)
{
    const TExtended z = TExtended(a) * t;
    const TExtended w = z * 0.5;
    return IsSmall(w) ? ExpandedSolution(Xs, Ys, CoshOfArsinh(Ys), t, w)
                      : SolutionThroughK(a, Xs, ArsinhExtended(Ys), z, w);
}

double SingleSolutionError(double a, double Xs, double Ys, double t)
{
    double X, Y;
    ExactSolution(a, Xs, Ys, t, X, Y);
    const TExtendedState precise = PreciseSolution(a, Xs, Ys, t);
    const TExtended dx = precise.X - X;
    const TExtended dy = precise.Y - Y;
    return ToDouble(SquareRoot(dx * dx + dy * dy));
}
