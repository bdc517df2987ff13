// rk2trace: runs the engine from the command line and prints its reports, for
// scripting and for checking the engine from outside.

#include "CsvReport.h"
#include "RunOptions.h"
#include "StartReading.h"
#include "TraceOptions.h"
#include "TracePlot.h"
#include "WorkPrecision.h"

#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kExitInvalidParams = 1;
constexpr int kExitUsage = 2;
constexpr int kExitFault = 3;
constexpr int kExitCannotWrite = 4;

int EndOfRun(const TCsvRunEnd& end)
{
    std::cout.flush();
    if (!end.FaultText.empty()) {
        std::fprintf(stderr, "%s\n", end.FaultText.c_str());
        return kExitFault;
    }
    return 0;
}

int CannotWrite(const std::string& file, const std::string& reason)
{
    std::cout.flush();
    std::fprintf(stderr, "rk2trace: cannot write '%s': %s\n", file.c_str(), reason.c_str());
    return kExitCannotWrite;
}

}  // namespace

int main(int argc, char** argv)
{
    TTraceOptions options;
    std::string error;
    if (!ParseTraceOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "rk2trace: %s\n%s", error.c_str(), TraceUsage().c_str());
        return kExitUsage;
    }
    SetUiLanguage(options.Language);
    if (options.Help) {
        std::fputs(TraceUsage().c_str(), stdout);
        return 0;
    }
    if (!options.PlotFile.empty() && !kTraceCanDraw) {
        std::fputs("rk2trace: --plot is not available: this rk2trace was built without Qt (engine only) and cannot "
                   "draw\n",
                   stderr);
        return kExitUsage;
    }
    // A picture that cannot be written is a bad command line: nothing is run.
    if (!options.PlotFile.empty()) {
        const std::string problem = PlotNameProblem(options.PlotFile);
        if (!problem.empty()) {
            std::fprintf(stderr, "rk2trace: --plot '%s': %s\n%s", options.PlotFile.c_str(), problem.c_str(),
                         TraceUsage().c_str());
            return kExitUsage;
        }
    }
    TRunParams params = options.Params;
    if (options.Sweep) {
        params.LocDifParam = options.Sweep->From;
        // A sweep is about the whole run: without --steps the budget ends only a
        // run that would not end by itself (a tolerance below round-off).
        if (!options.StepsGiven)
            params.StepsNum = kSweepBudget;
    }
    if (const auto rule = FirstBrokenRule(params)) {
        // The window's message, then which rule the set breaks first.
        std::fprintf(stderr, "%s\n%s\n", UiText(kSenselessMessage), RuleText(*rule, OptionName).c_str());
        return kExitInvalidParams;
    }
    const TPlotRequest plot{options.PlotFile, options.PlotWidth, options.PlotHeight};

    if (options.Sweep) {
        const std::vector<TWorkPrecisionRow> rows = RunSweep(params, *options.Sweep, options.BothMethods);
        if (plot.File.empty()) {
            WriteWorkPrecisionCsv(std::cout, rows, {params.Exact, params.StepsNum, options.StepsGiven});
            return 0;
        }
        const std::string failure = PlotWorkPrecision(rows, plot);
        return failure.empty() ? 0 : CannotWrite(plot.File, failure);
    }
    if (!plot.File.empty()) {
        TCsvRunEnd end;
        const std::string failure = PlotRun(params, plot, end);
        WriteCsvSummary(std::cout, end.Summary, params.Exact);
        if (!failure.empty())
            return CannotWrite(plot.File, failure);
        return EndOfRun(end);
    }
    if (options.Attempts && !options.SummaryOnly)
        return EndOfRun(WriteAttemptsCsv(params, std::cout));
    return EndOfRun(WriteRunCsv(params, std::cout, options.SummaryOnly));
}
