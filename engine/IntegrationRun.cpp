#include "IntegrationRun.h"

#include "CatenaryModel.h"
#include "ExtendedArithmetic.h"
#include "FloatingPointFault.h"
#include "FloatingPointFlags.h"
#include "Schemes.h"
#include "StepControl.h"

#include <cmath>
#include <cstdint>

namespace {

// Ends the run at the first error flag raised since the flags were last clear.
// The flags are sticky, so one test covers a whole stretch of arithmetic.
inline void ThrowOnFault(const TRunSummary& summary)
{
    const unsigned raised = fpflags::Raised();
    if (raised != 0) [[unlikely]]
        throw TFloatingPointFault(*fpflags::FaultOf(raised), summary);
}

inline double Distance(double x1, double y1, double x2, double y2)
{
    const TExtended dx = TExtended(x1) - x2;
    const TExtended dy = TExtended(y1) - y2;
    return ToDouble(SquareRoot(dx * dx + dy * dy));
}

// One loop per scheme, so that the scheme's arithmetic is compiled into it.
template <TStepFromScheme scheme>
TRunSummary Run(const TRunParams& params, const TRunResumePoint& from, TRunSink& sink, std::int64_t maxReports)
{
    const double a = params.ParamA;
    const bool resumed = from.T != 0;  // an accepted step always moves the time

    double h = from.H;
    double t = from.T;
    double X = from.X, Y = from.Y;
    double XExPrev = params.X0, YExPrev = params.Y0;
    bool go = true;
    TRunSummary summary;

    const TExtended thirdOfTolerance = ThirdOfTolerance(params.LocDifParam);
    const TStopBand stopBand(params);

    // Values that stay the same over many attempts, formed where they were
    // first needed. The flags their arithmetic raises are those of that first
    // time, in the same stretch of arithmetic as before, and a raised flag
    // ends the run there; the later uses would raise nothing.
    TDerivative startDerivative;  // the right-hand side at (X, Y, t)
    bool startDerivativeKnown = false;
    TCatenary throughStart;  // the exact solution's curve through (X0, Y0)
    bool throughStartKnown = false;

    if (resumed) {
        // The exact state of the last accepted step, as the run computed it there;
        // it raised no fault then, so it raises none now.
        throughStart = CatenaryThrough(a, params.X0, params.Y0);
        throughStartKnown = true;
        ExactSolution(throughStart, t, XExPrev, YExPrev);
    } else {
        sink.RunStarted();
    }
    fpflags::Clear();  // whatever the sink left in the flags is not ours

    while (summary.Attempts < params.StepsNum && go && summary.Accepted < maxReports) {
        // An attempt that faults counts as made.
        ++summary.Attempts;

        if (!startDerivativeKnown) {
            startDerivative = DerivativeAt(a, X, Y, t);
            startDerivativeKnown = true;
        }
        double XFull, YFull, XHalf1, YHalf1, XHalf2, YHalf2;
        scheme(a, X, Y, t, h, startDerivative, XFull, YFull);
        const double halfStep = ToDouble(TExtended(h) * 0.5);
        scheme(a, X, Y, t, halfStep, startDerivative, XHalf1, YHalf1);
        const double tHalf = ToDouble(TExtended(t) + halfStep);
        scheme(a, XHalf1, YHalf1, tHalf, halfStep, DerivativeAt(a, XHalf1, YHalf1, tHalf), XHalf2, YHalf2);
        const double s = h;

        const double ex = ToDouble((TExtended(XFull) - XHalf2) * kOneThird);
        const double ey = ToDouble((TExtended(YFull) - YHalf2) * kOneThird);
        const double E = ToDouble(SquareRoot(TExtended(ex) * ex + TExtended(ey) * ey));
        ThrowOnFault(summary);

        const TStepDecision decision = DecideStep(E, params.LocDifParam, thirdOfTolerance);
        if (decision == sdReject) {
            // Nothing moves but the step length.
            h = ToDouble(TExtended(0.5) * s);
            ++summary.Rejected;
            continue;
        }
        if (decision == sdAcceptDoubled)
            h = ToDouble(TExtended(2) * s);
        t = ToDouble(TExtended(t) + s);

        TStepReport report;
        report.T = t;
        report.Step = s;
        report.XPrev = X;
        report.YPrev = Y;
        report.XNew = XFull;
        report.YNew = YFull;
        report.XExPrev = XExPrev;
        report.YExPrev = YExPrev;
        if (!throughStartKnown) {
            throughStart = CatenaryThrough(a, params.X0, params.Y0);
            throughStartKnown = true;
        }
        ExactSolution(throughStart, t, report.XEx, report.YEx);
        report.GlobErr = Distance(report.XEx, report.YEx, XFull, YFull);
        ThrowOnFault(summary);
        double XLoc, YLoc;
        ExactSolution(a, X, Y, s, XLoc, YLoc);
        report.LocErr = Distance(XLoc, YLoc, XFull, YFull);
        report.LocErrEst = ToDouble(TExtended(4) * E);
        ThrowOnFault(summary);

        ++summary.Accepted;
        sink.StepAccepted(report);
        fpflags::Clear();

        XExPrev = report.XEx;
        YExPrev = report.YEx;
        X = XFull;
        Y = YFull;
        startDerivativeKnown = false;
        if (stopBand.Reached(X, Y, t))
            go = false;
    }

    summary.End = go ? reBudget : reStopRule;
    return summary;
}

}  // namespace

TRunResumePoint StartPointOf(const TRunParams& params)
{
    return TRunResumePoint{0.0, params.X0, params.Y0, params.StartStep};
}

TRunResumePoint ResumePointAfter(const TRunParams& params, const TStepReport& report)
{
    const fpflags::TExtendedPrecisionScope precision;
    // The report keeps four times the estimate; a factor of four is exact both ways.
    const double estimate = ToDouble(TExtended(report.LocErrEst) * 0.25);
    const bool doubled = DecideStep(estimate, params.LocDifParam) == sdAcceptDoubled;
    const double next = doubled ? ToDouble(TExtended(2) * report.Step) : report.Step;
    return TRunResumePoint{report.T, report.XNew, report.YNew, next};
}

TRunSummary RunIntegration(const TRunParams& params, TRunSink& sink)
{
    return ResumeIntegration(params, StartPointOf(params), sink, INT64_MAX);
}

TRunSummary ResumeIntegration(const TRunParams& params, const TRunResumePoint& from, TRunSink& sink,
                              std::int64_t maxReports)
{
    const fpflags::TExtendedPrecisionScope precision;
    return params.MetChoose == mkHeun ? Run<StepHeunFrom>(params, from, sink, maxReports)
                                      : Run<StepMidpointFrom>(params, from, sink, maxReports);
}
