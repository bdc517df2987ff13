/*
 * Holds the validation of a run's parameters to its rules: which sets are accepted, which rule is
 * named for a refused one and in what order broken rules are listed. Table rows start from a fresh
 * DefaultRunParams, change some fields and pass the set to ValidateRunParams, FirstBrokenRule or
 * BrokenRules, so no row leans on another. Rules are compared as the sentences RuleText makes, so
 * a change of wording fails here just as a change of rule does. The rows count on the default
 * region, X from -5 to 5 and Y from -6 to 6.
 */
#include "RunParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// One row: an edit applied in place to the default set, and the answer expected for the result.
struct Case
{
    const char* what;
    std::function<void(TRunParams&)> change;
    const char* firstBrokenRule;  // nullptr: accepted
};

// Each rule at its boundary, and the rule that FirstBrokenRule names for it.
TEST(ValidateRunParams, AcceptsOrRejectsEachRuleAtItsBoundary)
{
    // X0 = 5 passes and 5.0000001 does not, so the edges belong to the region. Time = -0.0
    // compares equal to 0 and is refused, while 0x1p-1074, the smallest positive double, passes:
    // the rule has no tolerance. Xmin = 6 also leaves X0 below Xmin, so that row holds the order
    // of the rules too.
    const Case cases[] = {
        {"defaults", [](TRunParams&) {}, nullptr},
        {"a = 0", [](TRunParams& p) { p.ParamA = 0; }, nullptr},
        {"a negative", [](TRunParams& p) { p.ParamA = -3; }, nullptr},
        {"budget 1", [](TRunParams& p) { p.StepsNum = 1; }, nullptr},
        {"budget 0", [](TRunParams& p) { p.StepsNum = 0; }, "StepsNum must be greater than 0"},
        {"budget negative", [](TRunParams& p) { p.StepsNum = -7; }, "StepsNum must be greater than 0"},
        {"Xmin = Xmax", [](TRunParams& p) { p.Xmin = p.Xmax = 0; }, "Xmin must be less than Xmax"},
        {"Xmin > Xmax", [](TRunParams& p) { p.Xmin = 6; }, "Xmin must be less than Xmax"},
        {"Ymin = Ymax", [](TRunParams& p) { p.Ymin = p.Ymax = -5.5; }, "Ymin must be less than Ymax"},
        {"X0 on the left edge", [](TRunParams& p) { p.X0 = -5; }, nullptr},
        {"X0 on the right edge", [](TRunParams& p) { p.X0 = 5; }, nullptr},
        {"Y0 on the lower edge", [](TRunParams& p) { p.Y0 = -6; }, nullptr},
        {"Y0 on the upper edge", [](TRunParams& p) { p.Y0 = 6; }, nullptr},
        {"corner", [](TRunParams& p) { p.X0 = 5; p.Y0 = -6; }, nullptr},
        {"X0 left of the region", [](TRunParams& p) { p.X0 = -5.0000001; }, "X0 must not be less than Xmin"},
        {"X0 right of the region", [](TRunParams& p) { p.X0 = 5.0000001; }, "X0 must not be greater than Xmax"},
        {"Y0 below the region", [](TRunParams& p) { p.Y0 = -6.5; }, "Y0 must not be less than Ymin"},
        {"Y0 above the region", [](TRunParams& p) { p.Y0 = 6.5; }, "Y0 must not be greater than Ymax"},
        {"Time 0", [](TRunParams& p) { p.Time = 0; }, "Time must be greater than 0"},
        {"Time -0", [](TRunParams& p) { p.Time = -0.0; }, "Time must be greater than 0"},
        {"Time tiny", [](TRunParams& p) { p.Time = 0x1p-1074; }, nullptr},
        {"BordAqq 0", [](TRunParams& p) { p.BordAqq = 0; }, "BordAqq must be greater than 0"},
        {"BordAqq negative", [](TRunParams& p) { p.BordAqq = -1; }, "BordAqq must be greater than 0"},
        {"BordAqq wider than the region", [](TRunParams& p) { p.BordAqq = 7; }, nullptr},
        {"StartStep 0", [](TRunParams& p) { p.StartStep = 0; }, "StartStep must be greater than 0"},
        {"StartStep beyond Time", [](TRunParams& p) { p.StartStep = 100; }, nullptr},
        {"LocDifParam 0", [](TRunParams& p) { p.LocDifParam = 0; }, "LocDifParam must be greater than 0"},
        {"LocDifParam negative", [](TRunParams& p) { p.LocDifParam = -1e-4; }, "LocDifParam must be greater than 0"},
        {"LocDifParam huge", [](TRunParams& p) { p.LocDifParam = 1e300; }, nullptr},
        {"several rules broken", [](TRunParams& p) { p.StepsNum = 0; p.Time = 0; p.Xmin = 9; }, "StepsNum must be greater than 0"},
    };
    for (const Case& c : cases) {
        TRunParams p = DefaultRunParams();
        c.change(p);
        EXPECT_EQ(ValidateRunParams(p), c.firstBrokenRule == nullptr) << c.what;
        const auto rule = FirstBrokenRule(p);
        // The word "accepted" stands for no rule on both sides, so a rule missing or named
        // needlessly shows up as a plain text difference, and no string is built from a null
        // pointer.
        EXPECT_EQ(rule ? RuleText(*rule) : std::string("accepted"),
                  c.firstBrokenRule ? c.firstBrokenRule : "accepted") << c.what;
    }
}

// Every double field must be finite, and that is tested before any other rule:
// each field, with each value that is not finite, and with the budget broken too.
TEST(ValidateRunParams, EveryDoubleFieldMustBeFinite)
{
    const struct
    {
        // A pointer to member lets one loop write any of the fields below.
        double TRunParams::*field;
        // Written out because it does not always follow from the member: ParamA is called "a".
        const char* text;
    } fields[] = {
        {&TRunParams::ParamA, "a must be a finite number"},
        {&TRunParams::Xmin, "Xmin must be a finite number"},
        {&TRunParams::Xmax, "Xmax must be a finite number"},
        {&TRunParams::Ymin, "Ymin must be a finite number"},
        {&TRunParams::Ymax, "Ymax must be a finite number"},
        {&TRunParams::Time, "Time must be a finite number"},
        {&TRunParams::X0, "X0 must be a finite number"},
        {&TRunParams::Y0, "Y0 must be a finite number"},
        {&TRunParams::LocDifParam, "LocDifParam must be a finite number"},
        {&TRunParams::StartStep, "StartStep must be a finite number"},
        {&TRunParams::BordAqq, "BordAqq must be a finite number"},
    };
    // Comparisons with NaN are false, so a test such as X0 < Xmin would let it through, and plus
    // infinity is greater than 0. Only a finiteness rule of its own catches them all.
    const double notFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
    for (const auto& f : fields) {
        for (double value : notFinite) {
            TRunParams p = DefaultRunParams();
            p.*f.field = value;
            // The second pass reuses p with the bad value still in it and breaks the budget as
            // well; the finiteness rule must still be the one named.
            for (std::int32_t budget : {100, 0}) {
                p.StepsNum = budget;
                EXPECT_FALSE(ValidateRunParams(p)) << f.text << " " << value;
                const auto rule = FirstBrokenRule(p);
                // Ends the test when no rule is named, since the next line dereferences the
                // optional.
                ASSERT_TRUE(rule.has_value()) << f.text << " " << value;
                EXPECT_EQ(RuleText(*rule), f.text) << value << ", budget " << budget;
            }
        }
    }
}

// The same rule in other names, as the command line names the fields.
TEST(ValidateRunParams, RuleTextNamesTheFieldsAsAsked)
{
    TRunParams p = DefaultRunParams();
    p.Y0 = 7;
    const auto rule = FirstBrokenRule(p);
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(RuleText(*rule), "Y0 must not be greater than Ymax");
    // The function is asked for a name for each field the rule mentions, here rfY0 and rfYmax; a
    // "?" in the text would show that it was asked for another one.
    EXPECT_EQ(RuleText(*rule, [](TRunField f) { return f == rfY0 ? "--y0" : f == rfYmax ? "--ymax" : "?"; }),
              "--y0 must not be greater than --ymax");
}

}  // namespace

// Every broken rule in the order FirstBrokenRule tests them; the first of them is its answer.
TEST(ValidateRunParams, BrokenRulesNamesEveryBrokenRuleInOrder)
{
    // Xmin = 1 is still less than Xmax = 5, so only X0 breaks a rule. With Ymax = -7 both the Y
    // bounds and Y0 are wrong, and both are listed. In the last row StepsNum = 0 is broken too but
    // goes unlisted: once a field is not finite, the ordering and sign rules are not reported.
    const struct
    {
        const char* what;
        std::function<void(TRunParams&)> change;
        std::vector<std::string> rules;
    } cases[] = {
        {"defaults", [](TRunParams&) {}, {}},
        {"one rule", [](TRunParams& p) { p.Time = 0; }, {"Time must be greater than 0"}},
        {"BordAqq and StartStep", [](TRunParams& p) { p.StartStep = 0; p.BordAqq = 0; },
         {"BordAqq must be greater than 0", "StartStep must be greater than 0"}},
        {"X0 beyond a narrowed region", [](TRunParams& p) { p.Xmin = 1; },
         {"X0 must not be less than Xmin"}},
        {"everything at once", [](TRunParams& p) { p.StepsNum = 0; p.Xmin = 9; p.Ymax = -7; p.Time = 0; p.LocDifParam = 0; },
         {"StepsNum must be greater than 0", "Xmin must be less than Xmax", "Ymin must be less than Ymax",
          "X0 must not be less than Xmin", "Y0 must not be greater than Ymax", "Time must be greater than 0",
          "LocDifParam must be greater than 0"}},
        {"not finite: only the finiteness rules", [](TRunParams& p) { p.Xmin = NAN; p.Time = -INFINITY; p.StepsNum = 0; },
         {"Xmin must be a finite number", "Time must be a finite number"}},
    };
    for (const auto& c : cases) {
        TRunParams p = DefaultRunParams();
        c.change(p);
        std::vector<std::string> texts;
        for (const TBrokenRule& rule : BrokenRules(p))
            texts.push_back(RuleText(rule));
        // Whole vectors are compared, so an extra rule, a missing one and a wrong order all fail.
        EXPECT_EQ(texts, c.rules) << c.what;
        const auto first = FirstBrokenRule(p);
        // front() needs a non-empty vector, so an empty string stands for no broken rule on both
        // sides.
        EXPECT_EQ(first ? RuleText(*first) : std::string(), c.rules.empty() ? std::string() : c.rules.front()) << c.what;
    }
}
