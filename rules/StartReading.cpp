/*
 * Walks one fixed order of fields for both jobs: copying the Start command's entries into the
 * parameter set, and choosing which broken rule's entry to point at.
 */
#include "StartReading.h"

#include "RunFields.h"
#include "RunOptions.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr bool ReadsEveryFieldOnce()
{
    bool seen[kRunFieldCount] = {};
    for (const TRunField field : kStartReadingOrder) {
        if (seen[field])
            return false;
        seen[field] = true;
    }
    // No repeats and a full count together mean that no field is missing.
    return std::size(kStartReadingOrder) == kRunFieldCount;
}
static_assert(ReadsEveryFieldOnce(), "the Start command reads every field once");

} // namespace

void ReadStartEntries(TRunParams& params, const TStartEntries& entries)
{
    for (const TRunField field : kStartReadingOrder) {
        const TRunFieldInfo& info = RunFieldInfo(field);
        // A null Number marks the step count, which comes as an integer.
        if (info.Number)
            params.*info.Number = entries.Number(RunOptionOf(field).Entry);
        else
            params.StepsNum = entries.StepsNum();
    }
    // Any index but 1 gives the midpoint method.
    params.MetChoose = entries.MethodIndex() == 1 ? mkHeun : mkMidpoint;
}

const char* FirstFailingEntry(const TRunParams& params)
{
    const std::vector<TBrokenRule> broken = BrokenRules(params);
    // The reading order decides, whatever order the broken rules come in.
    for (const TRunField field : kStartReadingOrder)
        if (std::any_of(broken.begin(), broken.end(), [field](const TBrokenRule& rule) { return rule.Field == field; }))
            return RunOptionOf(field).Entry;
    return nullptr;
}
