#pragma once
// The step controller and the stop rule of a run, apart from the loop so that
// their strict edges can be checked directly.

#include "ExtendedArithmetic.h"
#include "IntegrationRun.h"  // TStepDecision
#include "RunParams.h"

// The third of the tolerance, formed in extended precision and never stored
// as a double. It does not change during a run, so the run forms it once.
inline TExtended ThirdOfTolerance(double tolerance)
{
    return TExtended(tolerance) * kOneThird;
}

// Both tests are strict: an estimate equal to a third of the tolerance keeps
// the step, one equal to the tolerance is still accepted.
inline TStepDecision DecideStep(double estimate, double tolerance, TExtended thirdOfTolerance)
{
    if (thirdOfTolerance > estimate)
        return sdAcceptDoubled;
    if (estimate > tolerance)
        return sdReject;
    return sdAcceptKept;
}

inline TStepDecision DecideStep(double estimate, double tolerance)
{
    return DecideStep(estimate, tolerance, ThirdOfTolerance(tolerance));
}

// The stop band: closer than BordAqq to an edge of the region or to Time, or
// beyond them. Its edges are formed in extended precision, once for a run
// (sums of two finite doubles raise no fault in extended, so forming them
// early changes nothing). A state exactly on an inner edge lets the run go on.
struct TStopBand
{
    explicit TStopBand(const TRunParams& p)
        : XLow(TExtended(p.Xmin) + p.BordAqq), XHigh(TExtended(p.Xmax) - p.BordAqq),
          YLow(TExtended(p.Ymin) + p.BordAqq), YHigh(TExtended(p.Ymax) - p.BordAqq),
          TimeEdge(TExtended(p.Time) - p.BordAqq)
    {
    }

    // True when an accepted state (X, Y) at time t lies in the band.
    bool Reached(double X, double Y, double t) const
    {
        return X < XLow || X > XHigh || Y < YLow || Y > YHigh || t > TimeEdge;
    }

    TExtended XLow, XHigh, YLow, YHigh, TimeEdge;
};

inline bool ReachedStopBand(const TRunParams& p, double X, double Y, double t)
{
    return TStopBand(p).Reached(X, Y, t);
}
