/*
 * Supplies the default parameter set and tests a set against the rules a run relies on. One pass
 * collects the broken rules in a fixed order; acceptance and the first broken rule both come from
 * that list, so they cannot disagree. Rules stay as data until RuleText words them.
 */
#include "RunParams.h"

#include "RunFields.h"

#include <cmath>

TRunParams DefaultRunParams()
{
    // Exact is not assigned, so it keeps its initialiser, exSingle.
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
    return !FirstBrokenRule(p).has_value();
}

const char* FieldName(TRunField field)
{
    return RunFieldInfo(field).Name;
}

std::vector<TBrokenRule> BrokenRules(const TRunParams& p)
{
    using R = TBrokenRule;
    std::vector<TBrokenRule> broken;
    // Non-finite values are never typed into the window, but the engine can be
    // driven from elsewhere; no rule below makes sense for them.
    for (const TRunFieldInfo& field : kRunFields)
        if (field.Number && !std::isfinite(p.*field.Number))
            broken.push_back(R{R::kFinite, field.Field});
    // Comparisons with NaN are false, so a NaN Xmin would also be listed as breaking its order
    // against Xmax and X0.
    if (!broken.empty())
        return broken;

    if (!(p.StepsNum > 0)) broken.push_back(R{R::kPositive, rfStepsNum});
    // Edges must differ, but the start may lie on one: with Xmin = -5, Xmax = -5 is broken while
    // X0 = -5 passes.
    if (!(p.Xmin < p.Xmax)) broken.push_back(R{R::kLessThan, rfXmin, rfXmax});
    if (!(p.Ymin < p.Ymax)) broken.push_back(R{R::kLessThan, rfYmin, rfYmax});
    if (!(p.Xmin <= p.X0)) broken.push_back(R{R::kNotLessThan, rfX0, rfXmin});
    if (!(p.X0 <= p.Xmax)) broken.push_back(R{R::kNotGreaterThan, rfX0, rfXmax});
    if (!(p.Ymin <= p.Y0)) broken.push_back(R{R::kNotLessThan, rfY0, rfYmin});
    if (!(p.Y0 <= p.Ymax)) broken.push_back(R{R::kNotGreaterThan, rfY0, rfYmax});
    if (!(p.Time > 0)) broken.push_back(R{R::kPositive, rfTime});
    if (!(p.BordAqq > 0)) broken.push_back(R{R::kPositive, rfBordAqq});
    if (!(p.StartStep > 0)) broken.push_back(R{R::kPositive, rfStartStep});
    if (!(p.LocDifParam > 0)) broken.push_back(R{R::kPositive, rfLocDifParam});
    return broken;
}

std::optional<TBrokenRule> FirstBrokenRule(const TRunParams& p)
{
    const std::vector<TBrokenRule> broken = BrokenRules(p);
    if (broken.empty())
        return std::nullopt;
    return broken.front();
}

std::string RuleText(const TBrokenRule& rule, const char* (*nameOf)(TRunField))
{
    const std::string field = nameOf(rule.Field);
    // Fetched for every kind: kFinite and kPositive leave Other at rfParamA, so nameOf must return
    // a non-null name for that field too.
    const std::string other = nameOf(rule.Other);
    switch (rule.Kind) {
    case TBrokenRule::kFinite: return field + " must be a finite number";
    case TBrokenRule::kPositive: return field + " must be greater than 0";
    case TBrokenRule::kLessThan: return field + " must be less than " + other;
    case TBrokenRule::kNotLessThan: return field + " must not be less than " + other;
    case TBrokenRule::kNotGreaterThan: return field + " must not be greater than " + other;
    }
    return field;
}
