/*
 * Measures what accuracy costs: it repeats one integration over a range of tolerances and
 * tabulates attempts against errors. RunSweep takes the tolerances from SweepTolerances and calls
 * RunOne for each, which listens to the run through a fresh TErrorGauge and copies its figures
 * into a row. The rows keep the order of the runs, for the CSV writer here or for the diagram.
 */
#include "WorkPrecision.h"

#include "FloatingPointFault.h"

#include "PlainNumber.h"
#include <cmath>
#include <limits>

namespace {

// Keeps running figures instead of the reports, so memory does not grow with the number of steps.
class TErrorGauge : public TRunSink
{
public:
    double Final = std::numeric_limits<double>::quiet_NaN();
    double MaxGlob = 0;
    double MaxLoc = 0;
    double MaxRatio = 0;

    void RunStarted() override {}
    void StepAccepted(const TStepReport& r) override
    {
        Final = r.GlobErr;
        // fmax passes over a NaN operand, so one NaN error does not wipe out the maximum so far,
        // while Final takes it as it is.
        MaxGlob = std::fmax(MaxGlob, r.GlobErr);
        MaxLoc = std::fmax(MaxLoc, r.LocErr);
        if (r.LocErr > 0)
            MaxRatio = std::fmax(MaxRatio, r.LocErrEst / r.LocErr);
    }
};

// params is a copy, so the method and tolerance set here do not leak into the next run.
TWorkPrecisionRow RunOne(TRunParams params, TMethodKind method, double tolerance)
{
    params.MetChoose = method;
    params.LocDifParam = tolerance;
    TErrorGauge gauge;
    TWorkPrecisionRow row{method, params.Exact, tolerance, {}, 0, 0, 0, 0};
    try {
        row.Summary = RunIntegration(params, gauge);
    } catch (const TFloatingPointFault& fault) {
        // The gauge lives outside the try block, so the errors reported before the fault still
        // reach the row.
        row.Summary = fault.Summary();
    }
    row.FinalGlobErr = gauge.Final;
    row.MaxGlobErr = gauge.MaxGlob;
    row.MaxLocErr = gauge.MaxLoc;
    row.MaxEstimateRatio = gauge.MaxRatio;
    return row;
}

}  // namespace

const char* MethodName(TMethodKind method)
{
    return method == mkHeun ? "heun" : "midpoint";
}

std::vector<double> SweepTolerances(const TSweepRange& sweep)
{
    // Spaced in the decimal logarithm, so that 1e-2:1e-10:9 gives the powers of ten themselves.
    const double from = std::log10(sweep.From);
    const double to = std::log10(sweep.To);
    std::vector<double> tolerances;
    for (int i = 0; i < sweep.Count; ++i) {
        // The ends are passed on as given, free of rounding through log10 and pow. With Count 1
        // this branch gives From alone and the division by Count - 1 = 0 is never reached.
        if (i == 0)
            tolerances.push_back(sweep.From);
        else if (i == sweep.Count - 1)
            tolerances.push_back(sweep.To);
        else
            tolerances.push_back(std::pow(10.0, from + (to - from) * i / (sweep.Count - 1)));
    }
    return tolerances;
}

std::vector<TWorkPrecisionRow> RunSweep(const TRunParams& base, const TSweepRange& sweep, bool bothMethods)
{
    std::vector<TMethodKind> methods{base.MetChoose};
    // The pair replaces base's method. With 9 tolerances this makes 18 rows, the first 9 of them
    // midpoint.
    if (bothMethods)
        methods = {mkMidpoint, mkHeun};
    std::vector<TWorkPrecisionRow> rows;
    for (TMethodKind method : methods)
        for (double tolerance : SweepTolerances(sweep))
            rows.push_back(RunOne(base, method, tolerance));
    return rows;
}

void WriteWorkPrecisionCsv(std::ostream& out, const std::vector<TWorkPrecisionRow>& rows, const TSweepHeading& heading)
{
    out << "# exact=" << (heading.Exact == exPrecise ? "precise" : "single") << " budget=" << heading.Budget
        << (heading.BudgetGiven ? "" : " (without --steps)") << '\n';
    out << "Method,Tolerance,Attempts,Accepted,Rejected,End,FinalGlobErr,MaxGlobErr,MaxLocErr,MaxEstToLocErr\n";
    // The shortest text that reads back as the same double: 1e-05, not 1.0000000000000001e-05.
    auto number = [&out](double value) { out << ShortestPlain(value); };
    for (const TWorkPrecisionRow& row : rows) {
        out << MethodName(row.Method) << ',';
        number(row.Tolerance);
        out << ',' << row.Summary.Attempts << ',' << row.Summary.Accepted << ',' << row.Summary.Rejected << ','
            << RunEndName(row.Summary.End);
        // This order must match the last four names in the header line.
        for (double value : {row.FinalGlobErr, row.MaxGlobErr, row.MaxLocErr, row.MaxEstimateRatio}) {
            out << ',';
            number(value);
        }
        out << '\n';
    }
}
