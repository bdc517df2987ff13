#pragma once
// The two explicit second-order Runge-Kutta schemes, one step of length h from
// the state (X, Y) at time t. The time argument only reaches the right-hand
// side, which ignores it.

void StepMidpoint(double a, double X, double Y, double t, double h, double& XNew, double& YNew);
void StepHeun(double a, double X, double Y, double t, double h, double& XNew, double& YNew);

using TStepScheme = void (*)(double a, double X, double Y, double t, double h,
                             double& XNew, double& YNew);
