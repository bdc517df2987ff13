#include "IntegrationRun.h"

#include "CatenaryModel.h"
#include "ExtendedArithmetic.h"
#include "FloatingPointFault.h"
#include "FloatingPointFlags.h"
#include "Schemes.h"
#include "StepControl.h"

#include <algorithm>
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

// The same from an unrounded exact state.
inline double Distance(const TExtendedState& exact, double x, double y)
{
    const TExtended dx = exact.X - x;
    const TExtended dy = exact.Y - y;
    return ToDouble(SquareRoot(dx * dx + dy * dy));
}

// The time of the precise reference: the sum of the steps, to the extended
// format's precision.
inline TExtended ReferenceTime(double t, double tRest)
{
    return TExtended(t) + tRest;
}

// The time after a step, as the run rounds it, and what that rounding lost,
// added to what was lost before (rest). Two-sum: e1 + e0 is t + step exactly.
inline double AdvanceTime(double t, double step, double& rest)
{
    const TExtended e1 = TExtended(t) + step;
    const TExtended bb = e1 - t;
    const TExtended e0 = (TExtended(t) - (e1 - bb)) + (TExtended(step) - bb);
    const double rounded = ToDouble(e1);
    rest = ToDouble(((e1 - rounded) + e0) + rest);  // e1 - rounded is exact
    return rounded;
}

// What a run carries from one attempt to the next.
struct TRunState
{
    double h, t;
    double X, Y;
    double XExPrev, YExPrev;
    bool go = true;
    TRunSummary summary;

    // Values that stay the same over many attempts, formed where they were
    // first needed. The flags their arithmetic raises are those of that first
    // time, in the same stretch of arithmetic as before, and a raised flag
    // ends the run there; the later uses would raise nothing.
    TDerivative startDerivative;  // the right-hand side at (X, Y, t)
    bool startDerivativeKnown = false;
    TCatenary throughStart;  // the exact solution's curve through (X0, Y0)
    TPreciseCatenary preciseThroughStart;  // the same for the precise reference
    bool throughStartKnown = false;
    double tRest = 0;  // with the precise reference: the sum of the steps is t + tRest
};

// What stays the same over the whole run.
struct TRunConstants
{
    TExtended thirdOfTolerance;
    TStopBand stopBand;
};

// Attempts up to attemptsEnd, or until the run or the reports end. Not inlined:
// a WebAssembly engine (V8) starts every function in its baseline code and
// only later calls get the optimised code, so a loop that ran the whole run in
// one call would stay in the baseline code to its end.
template <TStepFromScheme scheme, TExactKind exact>
[[gnu::noinline]] void Attempts(const TRunParams& params, const TRunConstants& run, TRunState& state, TRunSink& sink,
                                std::int64_t maxReports, std::int32_t attemptsEnd)
{
    const double a = params.ParamA;
    TRunState s = state;  // in locals, not through the reference, while it runs

    while (s.summary.Attempts < attemptsEnd && s.go && s.summary.Accepted < maxReports) {
        // An attempt that faults counts as made.
        ++s.summary.Attempts;

        if (!s.startDerivativeKnown) {
            s.startDerivative = DerivativeAt(a, s.X, s.Y, s.t);
            s.startDerivativeKnown = true;
        }
        double XFull, YFull, XHalf1, YHalf1, XHalf2, YHalf2;
        scheme(a, s.X, s.Y, s.t, s.h, s.startDerivative, XFull, YFull);
        const double halfStep = ToDouble(TExtended(s.h) * 0.5);
        scheme(a, s.X, s.Y, s.t, halfStep, s.startDerivative, XHalf1, YHalf1);
        const double tHalf = ToDouble(TExtended(s.t) + halfStep);
        scheme(a, XHalf1, YHalf1, tHalf, halfStep, DerivativeAt(a, XHalf1, YHalf1, tHalf), XHalf2, YHalf2);
        const double step = s.h;

        const double ex = ToDouble((TExtended(XFull) - XHalf2) * kOneThird);
        const double ey = ToDouble((TExtended(YFull) - YHalf2) * kOneThird);
        const double E = ToDouble(SquareRoot(TExtended(ex) * ex + TExtended(ey) * ey));
        ThrowOnFault(s.summary);

        const TStepDecision decision = DecideStep(E, params.LocDifParam, run.thirdOfTolerance);
        const TAttemptReport attempt{s.t, step, XFull, YFull, XHalf2, YHalf2, E, decision};
        if (decision == sdReject) {
            // Nothing moves but the step length.
            s.h = ToDouble(TExtended(0.5) * step);
            ++s.summary.Rejected;
            sink.AttemptMade(attempt);
            if (fpflags::Raised() != 0) [[unlikely]]
                fpflags::Clear();  // the sink's, not ours
            continue;
        }
        if (decision == sdAcceptDoubled)
            s.h = ToDouble(TExtended(2) * step);
        if constexpr (exact == exPrecise)
            s.t = AdvanceTime(s.t, step, s.tRest);
        else
            s.t = ToDouble(TExtended(s.t) + step);

        TStepReport report;
        report.T = s.t;
        report.Step = step;
        report.XPrev = s.X;
        report.YPrev = s.Y;
        report.XNew = XFull;
        report.YNew = YFull;
        report.XExPrev = s.XExPrev;
        report.YExPrev = s.YExPrev;
        if constexpr (exact == exPrecise) {
            report.TRest = s.tRest;
            if (!s.throughStartKnown) {
                s.preciseThroughStart = PreciseCatenaryThrough(a, params.X0, params.Y0);
                s.throughStartKnown = true;
            }
            const TExtendedState global = PreciseSolution(s.preciseThroughStart, ReferenceTime(s.t, s.tRest));
            report.XEx = ToDouble(global.X);
            report.YEx = ToDouble(global.Y);
            report.GlobErr = Distance(global, XFull, YFull);
            ThrowOnFault(s.summary);
            const TExtendedState local = PreciseSolution(a, s.X, s.Y, step);
            report.LocErr = Distance(local, XFull, YFull);
        } else {
            if (!s.throughStartKnown) {
                s.throughStart = CatenaryThrough(a, params.X0, params.Y0);
                s.throughStartKnown = true;
            }
            ExactSolution(s.throughStart, s.t, report.XEx, report.YEx);
            report.GlobErr = Distance(report.XEx, report.YEx, XFull, YFull);
            ThrowOnFault(s.summary);
            double XLoc, YLoc;
            ExactSolution(a, s.X, s.Y, step, XLoc, YLoc);
            report.LocErr = Distance(XLoc, YLoc, XFull, YFull);
        }
        report.LocErrEst = ToDouble(TExtended(4) * E);
        ThrowOnFault(s.summary);

        ++s.summary.Accepted;
        sink.AttemptMade(attempt);
        sink.StepAccepted(report);
        fpflags::Clear();

        s.XExPrev = report.XEx;
        s.YExPrev = report.YEx;
        s.X = XFull;
        s.Y = YFull;
        s.startDerivativeKnown = false;
        if (run.stopBand.Reached(s.X, s.Y, s.t))
            s.go = false;
    }
    state = s;
}

// Attempts between two returns to the run's outer loop: few enough that the
// first of them, in a WebAssembly engine's baseline code, take a few
// milliseconds at most; enough that the returns cost nothing.
constexpr std::int32_t kAttemptsPerCall = 1024;

// One loop per scheme, so that the scheme's arithmetic is compiled into it.
template <TStepFromScheme scheme, TExactKind exact>
TRunSummary Run(const TRunParams& params, const TRunResumePoint& from, TRunSink& sink, std::int64_t maxReports)
{
    const bool resumed = from.T != 0;  // an accepted step always moves the time

    TRunState state;
    state.h = from.H;
    state.t = from.T;
    state.X = from.X;
    state.Y = from.Y;
    state.XExPrev = params.X0;
    state.YExPrev = params.Y0;

    const TRunConstants run{ThirdOfTolerance(params.LocDifParam), TStopBand(params)};

    state.tRest = from.TRest;

    if (resumed) {
        // The exact state of the last accepted step, as the run computed it there;
        // it raised no fault then, so it raises none now.
        state.throughStartKnown = true;
        if constexpr (exact == exPrecise) {
            state.preciseThroughStart = PreciseCatenaryThrough(params.ParamA, params.X0, params.Y0);
            const TExtendedState at = PreciseSolution(state.preciseThroughStart, ReferenceTime(state.t, state.tRest));
            state.XExPrev = ToDouble(at.X);
            state.YExPrev = ToDouble(at.Y);
        } else {
            state.throughStart = CatenaryThrough(params.ParamA, params.X0, params.Y0);
            ExactSolution(state.throughStart, state.t, state.XExPrev, state.YExPrev);
        }
    } else if (!from.Started) {
        sink.RunStarted();
    }
    fpflags::Clear();  // whatever the sink left in the flags is not ours

    while (state.summary.Attempts < params.StepsNum && state.go && state.summary.Accepted < maxReports) {
        const std::int32_t attemptsEnd = static_cast<std::int32_t>(
            std::min<std::int64_t>(params.StepsNum, std::int64_t(state.summary.Attempts) + kAttemptsPerCall));
        Attempts<scheme, exact>(params, run, state, sink, maxReports, attemptsEnd);
    }

    state.summary.End = state.go ? reBudget : reStopRule;
    return state.summary;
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
    return TRunResumePoint{report.T, report.XNew, report.YNew, next, report.TRest, true};
}

TRunSummary RunIntegration(const TRunParams& params, TRunSink& sink)
{
    return ResumeIntegration(params, StartPointOf(params), sink, INT64_MAX);
}

TRunSummary ResumeIntegration(const TRunParams& params, const TRunResumePoint& from, TRunSink& sink,
                              std::int64_t maxReports)
{
    const fpflags::TExtendedPrecisionScope precision;
    if (params.Exact == exPrecise)
        return params.MetChoose == mkHeun ? Run<StepHeunFrom, exPrecise>(params, from, sink, maxReports)
                                          : Run<StepMidpointFrom, exPrecise>(params, from, sink, maxReports);
    return params.MetChoose == mkHeun ? Run<StepHeunFrom, exSingle>(params, from, sink, maxReports)
                                      : Run<StepMidpointFrom, exSingle>(params, from, sink, maxReports);
}

namespace {

// Passes one attempt on and keeps what the point after it needs.
class TOneAttempt : public TRunSink
{
public:
    explicit TOneAttempt(TRunSink& sink) : sink_(sink) {}

    void RunStarted() override {}
    void StepAccepted(const TStepReport& report) override
    {
        step_ = report;
        sink_.StepAccepted(report);
    }
    void AttemptMade(const TAttemptReport& attempt) override
    {
        attempt_ = attempt;
        sink_.AttemptMade(attempt);
    }

    TStepReport step_{};
    TAttemptReport attempt_{};

private:
    TRunSink& sink_;
};

}  // namespace

TRunSummary AttemptOnce(const TRunParams& params, TRunResumePoint& at, TRunSink& sink, TAttemptReport* attempt)
{
    TRunParams one = params;
    one.StepsNum = std::min<std::int32_t>(params.StepsNum, 1);
    TOneAttempt passOn(sink);
    const TRunSummary summary = ResumeIntegration(one, at, passOn, INT64_MAX);
    if (summary.Attempts == 0)
        return summary;
    if (attempt)
        *attempt = passOn.attempt_;
    if (summary.Accepted == 1) {
        at = ResumePointAfter(params, passOn.step_);
    } else {
        // Nothing moved but the step, halved as the run halves it.
        const fpflags::TExtendedPrecisionScope precision;
        at.H = ToDouble(TExtended(0.5) * passOn.attempt_.Step);
        at.Started = true;
    }
    return summary;
}
