#include "StartReading.h"

#include <algorithm>
#include <iterator>

namespace {

double& NumberField(TRunParams& params, TRunField field)
{
    switch (field) {
    case rfParamA: return params.ParamA;
    case rfXmin: return params.Xmin;
    case rfXmax: return params.Xmax;
    case rfYmin: return params.Ymin;
    case rfYmax: return params.Ymax;
    case rfTime: return params.Time;
    case rfX0: return params.X0;
    case rfY0: return params.Y0;
    case rfLocDifParam: return params.LocDifParam;
    case rfStartStep: return params.StartStep;
    case rfBordAqq: return params.BordAqq;
    case rfStepsNum: break;
    }
    return params.BordAqq;  // not reached: the spin edit's field is an integer
}

} // namespace

void ReadStartEntries(TRunParams& params, const TStartEntries& entries)
{
    for (const TStartEntry& entry : kStartReadingOrder) {
        if (entry.Field == rfStepsNum)
            params.StepsNum = entries.StepsNum();
        else
            NumberField(params, entry.Field) = entries.Number(entry.Name);
    }
    params.MetChoose = entries.MethodIndex() == 1 ? mkHeun : mkMidpoint;
}

const char* FirstFailingEntry(const TRunParams& params)
{
    const std::vector<TBrokenRule> broken = BrokenRules(params);
    for (const TStartEntry& entry : kStartReadingOrder)
        if (std::any_of(broken.begin(), broken.end(), [&entry](const TBrokenRule& rule) { return rule.Field == entry.Field; }))
            return entry.Name;
    return nullptr;
}
