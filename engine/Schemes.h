#pragma once
// The two explicit second-order Runge-Kutta schemes, one step of length h from
// the state (X, Y) at time t. The time argument only reaches the right-hand
// side, which ignores it.

#include "ExtendedArithmetic.h"

void StepMidpoint(double a, double X, double Y, double t, double h, double& XNew, double& YNew);
void StepHeun(double a, double X, double Y, double t, double h, double& XNew, double& YNew);

using TStepScheme = void (*)(double a, double X, double Y, double t, double h,
                             double& XNew, double& YNew);

// The right-hand side (FuncX, FuncY) at a state, unrounded.
struct TDerivative
{
    TExtended X;
    TExtended Y;
};

TDerivative DerivativeAt(double a, double X, double Y, double t);

// The same steps with the right-hand side at their start given: a run tries
// several steps from one state (the full step, the first half step, and again
// after every rejection), and the derivative there is the same each time.
void StepMidpointFrom(double a, double X, double Y, double t, double h, const TDerivative& start,
                      double& XNew, double& YNew);
void StepHeunFrom(double a, double X, double Y, double t, double h, const TDerivative& start,
                  double& XNew, double& YNew);

using TStepFromScheme = void (*)(double a, double X, double Y, double t, double h, const TDerivative& start,
                                 double& XNew, double& YNew);
