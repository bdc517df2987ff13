#pragma once
// The work-precision comparison of the schemes: one run per tolerance and
// scheme, and what each run cost and achieved.

#include "IntegrationRun.h"
#include "TraceOptions.h"

#include <cstdint>
#include <ostream>
#include <vector>

struct TWorkPrecisionRow
{
    TMethodKind Method;
    TExactKind Exact;  // what the errors were measured against
    double Tolerance;
    TRunSummary Summary;
    double FinalGlobErr;      // GlobErr of the last report; NaN without reports
    double MaxGlobErr;        // the largest of every report (0 without reports)
    double MaxLocErr;
    double MaxEstimateRatio;  // the largest LocErrEst / LocErr over reports with LocErr > 0
};

// The tolerances of the sweep: From, then spaced evenly in their logarithm, To last.
std::vector<double> SweepTolerances(const TSweepRange& sweep);

// Runs base with each tolerance, for its method or for both (midpoint first).
// A run that a floating-point fault ends gives a row with End reFault.
std::vector<TWorkPrecisionRow> RunSweep(const TRunParams& base, const TSweepRange& sweep, bool bothMethods);

// Without --steps, the attempts a sweep's run may make: enough for every run
// that ends (1e-13 takes about 1e5 at the defaults), few enough that a
// tolerance below round-off, whose steps shrink without end, is given up in
// about a second.
inline constexpr std::int32_t kSweepBudget = 1'000'000;

// What the table says of itself before its header: the exact solution its
// errors are measured against and the budget of each run, and whether that
// is the sweep's own ("# exact=single budget=1000000 (without --steps)").
struct TSweepHeading
{
    TExactKind Exact = exSingle;
    std::int32_t Budget = kSweepBudget;
    bool BudgetGiven = false;  // --steps
};

// The table as CSV: that line, a header and one line per row.
void WriteWorkPrecisionCsv(std::ostream& out, const std::vector<TWorkPrecisionRow>& rows, const TSweepHeading& heading);

const char* MethodName(TMethodKind method);  // "midpoint", "heun"
