#pragma once
// The step controller and the stop rule of a run, apart from the loop so that
// their strict edges can be checked directly.

#include "ExtendedArithmetic.h"
#include "RunParams.h"

enum TStepDecision
{
    sdAcceptDoubled,  // the estimate is below a third of the tolerance
    sdReject,         // the estimate exceeds the tolerance
    sdAcceptKept      // tolerance/3 <= estimate <= tolerance
};

// Both tests are strict: an estimate equal to a third of the tolerance keeps
// the step, one equal to the tolerance is still accepted. The third of the
// tolerance is formed in extended precision and never stored.
inline TStepDecision DecideStep(double estimate, double tolerance)
{
    if (TExtended(tolerance) * kOneThird > estimate)
        return sdAcceptDoubled;
    if (estimate > tolerance)
        return sdReject;
    return sdAcceptKept;
}

// True when an accepted state (X, Y) at time t lies in the stop band: closer
// than BordAqq to an edge of the region or to Time, or beyond them. A state
// exactly on the band's inner edge lets the run go on.
inline bool ReachedStopBand(const TRunParams& p, double X, double Y, double t)
{
    return X < TExtended(p.Xmin) + p.BordAqq
        || X > TExtended(p.Xmax) - p.BordAqq
        || Y < TExtended(p.Ymin) + p.BordAqq
        || Y > TExtended(p.Ymax) - p.BordAqq
        || t > TExtended(p.Time) - p.BordAqq;
}
