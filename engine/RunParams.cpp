#include "RunParams.h"

#include <cmath>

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
    return FirstBrokenRule(p) == nullptr;
}

const char* FirstBrokenRule(const TRunParams& p)
{
    // Non-finite values are never typed into the window, but the engine can be
    // driven from elsewhere; no rule below makes sense for them.
    const struct { double value; const char* rule; } fields[] = {
        {p.ParamA, "a must be a finite number"},
        {p.Xmin, "Xmin must be a finite number"},
        {p.Xmax, "Xmax must be a finite number"},
        {p.Ymin, "Ymin must be a finite number"},
        {p.Ymax, "Ymax must be a finite number"},
        {p.Time, "Time must be a finite number"},
        {p.X0, "X0 must be a finite number"},
        {p.Y0, "Y0 must be a finite number"},
        {p.LocDifParam, "LocDifParam must be a finite number"},
        {p.StartStep, "StartStep must be a finite number"},
        {p.BordAqq, "BordAqq must be a finite number"},
    };
    for (const auto& field : fields)
        if (!std::isfinite(field.value))
            return field.rule;

    if (!(p.StepsNum > 0)) return "StepsNum must be greater than 0";
    if (!(p.Xmin < p.Xmax)) return "Xmin must be less than Xmax";
    if (!(p.Ymin < p.Ymax)) return "Ymin must be less than Ymax";
    if (!(p.Xmin <= p.X0)) return "X0 must not be less than Xmin";
    if (!(p.X0 <= p.Xmax)) return "X0 must not be greater than Xmax";
    if (!(p.Ymin <= p.Y0)) return "Y0 must not be less than Ymin";
    if (!(p.Y0 <= p.Ymax)) return "Y0 must not be greater than Ymax";
    if (!(p.Time > 0)) return "Time must be greater than 0";
    if (!(p.BordAqq > 0)) return "BordAqq must be greater than 0";
    if (!(p.StartStep > 0)) return "StartStep must be greater than 0";
    if (!(p.LocDifParam > 0)) return "LocDifParam must be greater than 0";
    return nullptr;
}
