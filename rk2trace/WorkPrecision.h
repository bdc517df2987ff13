#pragma once
// The work-precision comparison of the schemes: one run per tolerance and
// scheme, and what each run cost and achieved.

#include "IntegrationRun.h"
#include "TraceOptions.h"

#include <ostream>
#include <vector>

struct TWorkPrecisionRow
{
    TMethodKind Method;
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

// The table as CSV: a header and one line per row.
void WriteWorkPrecisionCsv(std::ostream& out, const std::vector<TWorkPrecisionRow>& rows);

const char* MethodName(TMethodKind method);  // "midpoint", "heun"
