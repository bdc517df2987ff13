#include "RunParams.h"

#include <cmath>
#include <initializer_list>

namespace {

bool AllFinite(const TRunParams& p)
{
    for (double v : {p.ParamA, p.Xmin, p.Xmax, p.Ymin, p.Ymax, p.Time, p.X0, p.Y0,
                     p.LocDifParam, p.StartStep, p.BordAqq})
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace

TRunParams DefaultRunParams()
{
    TRunParams p;
    p.ParamA = 1.0;
    p.Xmin = -5;
    p.Xmax = 5;
    p.Ymin = -6;
    p.Ymax = 6;
    p.Time = 8;
    p.X0 = 0.0;
    p.Y0 = -5.5;
    p.LocDifParam = 0.0001;
    p.StepsNum = 100;
    p.StartStep = 0.001;
    p.BordAqq = 0.0001;
    p.MetChoose = mkMidpoint;
    return p;
}

bool ValidateRunParams(const TRunParams& p)
{
    // Non-finite values are never typed into the window, but the engine can be
    // driven from elsewhere; no rule below makes sense for them.
    if (!AllFinite(p))
        return false;
    return p.StepsNum > 0
        && p.Xmin < p.Xmax
        && p.Ymin < p.Ymax
        && p.Xmin <= p.X0 && p.X0 <= p.Xmax
        && p.Ymin <= p.Y0 && p.Y0 <= p.Ymax
        && p.Time > 0
        && p.BordAqq > 0
        && p.StartStep > 0
        && p.LocDifParam > 0;
}
