#pragma once
// The equation x'' = a*sqrt(x'^2 + 1) as the system X' = Y, Y' = a*sqrt(Y^2 + 1),
// and its closed-form solution (catenaries). The parameter a is passed to every
// operation: the engine keeps no state of its own.

#include "ExtendedArithmetic.h"

// X component of the right-hand side: Y itself, in extended precision.
TExtended FuncX(double X, double Y, double t);

// Y component a*sqrt(Y^2 + 1), returned unrounded in extended precision.
TExtended FuncY(double a, double X, double Y, double t);

// The state after elapsed time t on the solution through (Xs, Ys). Three
// intermediates are rounded to single precision, so the result is good to about
// seven significant digits.
void ExactSolution(double a, double Xs, double Ys, double t, double& XEx, double& YEx);

// The part of the exact solution that depends on the curve alone, not on the
// time: a run asks for the solution through its start point at every step.
struct TCatenary
{
    double a;
    TExtended twoA;
    float s;  // e^K, K = arsinh Ys
    float c;  // the X offset of the curve
};

TCatenary CatenaryThrough(double a, double Xs, double Ys);

// ExactSolution(a, Xs, Ys, t, ...) for the curve CatenaryThrough(a, Xs, Ys).
void ExactSolution(const TCatenary& curve, double t, double& XEx, double& YEx);

// The same solution without the single roundings, in a form that cancels
// nothing: with K = arsinh Ys,
//   X(t) = Xs + 2*sinh(a*t/2 + K)*sinh(a*t/2)/a,  Y(t) = sinh(a*t + K),
// where sinh(a*t/2)/a is formed as (t/2)*(sinh w)/w for small w = a*t/2, so
// that a small (or zero) a loses nothing. For |w| < 1/2 the sines of the sums
// are expanded (sinh(w + K) = Ys*cosh w + cosh K*sinh w, cosh K = sqrt(Ys^2 + 1)),
// which there cancels no more than the sums themselves and needs neither
// arsinh nor the exponential. Good to a few units in the last place of the
// extended format; the result is left unrounded, for the errors to be formed
// from it.
struct TPreciseCatenary
{
    double a;
    double Xs, Ys;
    TExtended C;  // cosh K
    TExtended K;  // arsinh Ys
};

TPreciseCatenary PreciseCatenaryThrough(double a, double Xs, double Ys);

struct TExtendedState
{
    TExtended X;
    TExtended Y;
};

// The state after elapsed time t (extended: a run's time summed without
// rounding) on the curve.
TExtendedState PreciseSolution(const TPreciseCatenary& curve, TExtended t);

// The same for a curve used once: its K is formed only where it is needed.
TExtendedState PreciseSolution(double a, double Xs, double Ys, double t);

// The single exact solution's own error: how far ExactSolution(a, Xs, Ys, t)
// lies from the state it stands for (PreciseSolution), measured as the errors
// are. Errors measured against the single solution are not seen below it.
double SingleSolutionError(double a, double Xs, double Ys, double t);
