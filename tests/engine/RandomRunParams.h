#pragma once
// Random parameter sets for the tests that run the engine many ways: each
// passes validation and runs somewhere, its initial point inside a region of
// random size around it.

#include "RunParams.h"
#include "TestRandom.h"

#include <algorithm>

// regionExponent: the region reaches up to 2^regionExponent past the initial
// point and zero; mostAttempts: the budget is at most this.
inline TRunParams RandomRunParams(TRandom& random, int regionExponent, int mostAttempts)
{
    TRunParams p = DefaultRunParams();
    p.ParamA = random.Signed(-3, 2);
    p.Y0 = random.Signed(-3, 3);
    p.X0 = random.Signed(-3, 3);
    p.Xmin = std::min(p.X0, 0.0) - random.Magnitude(0, regionExponent);
    p.Xmax = std::max(p.X0, 0.0) + random.Magnitude(0, regionExponent);
    p.Ymin = std::min(p.Y0, 0.0) - random.Magnitude(0, regionExponent);
    p.Ymax = std::max(p.Y0, 0.0) + random.Magnitude(0, regionExponent);
    p.Time = random.Magnitude(0, 10);
    p.LocDifParam = random.Magnitude(-36, -8);
    p.StartStep = random.Magnitude(-20, 0);
    p.StepsNum = 1 + random.Below(mostAttempts);
    p.MetChoose = random.Below(2) ? mkHeun : mkMidpoint;
    return p;
}
