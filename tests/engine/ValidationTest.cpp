#include "RunParams.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {


struct Case
{
    const char* what;
    std::function<void(TRunParams&)> change;
    bool accepted;
};

TEST(ValidateRunParams, AcceptsOrRejectsEachRuleAtItsBoundary)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"defaults", [](TRunParams&) {}, true},
        {"a = 0", [](TRunParams& p) { p.ParamA = 0; }, true},
        {"a negative", [](TRunParams& p) { p.ParamA = -3; }, true},
        {"budget 1", [](TRunParams& p) { p.StepsNum = 1; }, true},
        {"budget 0", [](TRunParams& p) { p.StepsNum = 0; }, false},
        {"budget negative", [](TRunParams& p) { p.StepsNum = -7; }, false},
        {"Xmin = Xmax", [](TRunParams& p) { p.Xmin = p.Xmax = 0; }, false},
        {"Xmin > Xmax", [](TRunParams& p) { p.Xmin = 6; }, false},
        {"Ymin = Ymax", [](TRunParams& p) { p.Ymin = p.Ymax = -5.5; }, false},
        {"X0 on the left edge", [](TRunParams& p) { p.X0 = -5; }, true},
        {"X0 on the right edge", [](TRunParams& p) { p.X0 = 5; }, true},
        {"Y0 on the lower edge", [](TRunParams& p) { p.Y0 = -6; }, true},
        {"Y0 on the upper edge", [](TRunParams& p) { p.Y0 = 6; }, true},
        {"corner", [](TRunParams& p) { p.X0 = 5; p.Y0 = -6; }, true},
        {"X0 left of the region", [](TRunParams& p) { p.X0 = -5.0000001; }, false},
        {"X0 right of the region", [](TRunParams& p) { p.X0 = 5.0000001; }, false},
        {"Y0 below the region", [](TRunParams& p) { p.Y0 = -6.5; }, false},
        {"Y0 above the region", [](TRunParams& p) { p.Y0 = 6.5; }, false},
        {"Time 0", [](TRunParams& p) { p.Time = 0; }, false},
        {"Time -0", [](TRunParams& p) { p.Time = -0.0; }, false},
        {"Time tiny", [](TRunParams& p) { p.Time = 0x1p-1074; }, true},
        {"BordAqq 0", [](TRunParams& p) { p.BordAqq = 0; }, false},
        {"BordAqq negative", [](TRunParams& p) { p.BordAqq = -1; }, false},
        {"BordAqq wider than the region", [](TRunParams& p) { p.BordAqq = 7; }, true},
        {"StartStep 0", [](TRunParams& p) { p.StartStep = 0; }, false},
        {"StartStep beyond Time", [](TRunParams& p) { p.StartStep = 100; }, true},
        {"LocDifParam 0", [](TRunParams& p) { p.LocDifParam = 0; }, false},
        {"LocDifParam negative", [](TRunParams& p) { p.LocDifParam = -1e-4; }, false},
        {"LocDifParam huge", [](TRunParams& p) { p.LocDifParam = 1e300; }, true},
        {"several rules broken", [](TRunParams& p) { p.StepsNum = 0; p.Time = 0; p.Xmin = 9; }, false},
        {"a NaN", [=](TRunParams& p) { p.ParamA = kNaN; }, false},
        {"Xmax infinite", [=](TRunParams& p) { p.Xmax = kInf; }, false},
        {"Ymin minus infinity", [=](TRunParams& p) { p.Ymin = -kInf; }, false},
        {"Time infinite", [=](TRunParams& p) { p.Time = kInf; }, false},
        {"BordAqq NaN", [=](TRunParams& p) { p.BordAqq = kNaN; }, false},
    };
    for (const Case& c : cases) {
        TRunParams p = DefaultRunParams();
        c.change(p);
        EXPECT_EQ(ValidateRunParams(p), c.accepted) << c.what;
    }
}

}  // namespace
