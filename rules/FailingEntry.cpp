#include "FailingEntry.h"

#include <algorithm>

namespace
{

constexpr const char* kStepsNumEntry = "cspedStepsNum";

} // namespace

std::vector<std::string> StartReadingOrder()
{
    std::vector<std::string> order;
    TRunParams scratch;
    ReadStartEntries(scratch, {
        [&order](const char* editName) { order.emplace_back(editName); return 0.0; },
        [&order] { order.emplace_back(kStepsNumEntry); return std::int32_t(0); },
        [] { return 0; },
    });
    return order;
}

const char* EntryOfField(TRunField field)
{
    switch (field)
    {
    case rfParamA: return "edParamA";
    case rfXmin: return "edXmin";
    case rfXmax: return "edXmax";
    case rfYmin: return "edYmin";
    case rfYmax: return "edYmax";
    case rfTime: return "edTime";
    case rfX0: return "edX0";
    case rfY0: return "edY0";
    case rfLocDifParam: return "edLocDifParam";
    case rfStepsNum: return kStepsNumEntry;
    case rfStartStep: return "edStartStep";
    case rfBordAqq: return "edBordAqq";
    }
    return "";
}

std::string ReadStartEntriesNamingFailure(TRunParams& params, const TStartEntries& entries)
{
    std::string reading;
    TStartEntries naming = entries;
    naming.Number = [&reading, &entries](const char* editName) {
        reading = editName;
        return entries.Number(editName);
    };
    try
    {
        ReadStartEntries(params, naming);
    }
    catch (...)
    {
        return reading;
    }
    return {};
}

std::string FirstSenselessEntry(const TRunParams& params)
{
    std::vector<std::string> failing;
    for (const TBrokenRule& rule : BrokenRules(params))
    {
        failing.emplace_back(EntryOfField(rule.Field));
        if (rule.Kind == TBrokenRule::kLessThan || rule.Kind == TBrokenRule::kNotLessThan ||
            rule.Kind == TBrokenRule::kNotGreaterThan)
            failing.emplace_back(EntryOfField(rule.Other));
    }
    for (const std::string& entry : StartReadingOrder())
        if (std::find(failing.begin(), failing.end(), entry) != failing.end())
            return entry;
    return {};
}
