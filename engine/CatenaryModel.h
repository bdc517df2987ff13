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
