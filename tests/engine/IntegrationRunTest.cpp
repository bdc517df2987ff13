#include "CatenaryModel.h"
#include "ExtendedArithmetic.h"
#include "FloatingPointFault.h"
#include "FloatingPointFlags.h"
#include "IntegrationRun.h"
#include "Schemes.h"
#include "StepControl.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

TRunParams Defaults(TMethodKind method = mkMidpoint)
{
    TRunParams p = DefaultRunParams();
    p.MetChoose = method;
    return p;
}

class TRecordingSink : public TRunSink
{
public:
    int Starts = 0;
    std::vector<TStepReport> Reports;

    void RunStarted() override
    {
        ++Starts;
        Reports.clear();
    }
    void StepAccepted(const TStepReport& r) override { Reports.push_back(r); }
};

struct RunCase
{
    const char* what;
    std::function<void(TRunParams&)> change;
    int attempts, accepted, rejected;
    TRunEnd end;
    double firstT, lastT;  // of the reports; compared to 1e-3
};

TEST(RunIntegration, CountsAndEndsOfKnownRuns)
{
    const RunCase cases[] = {
        {"defaults, midpoint", [](TRunParams&) {}, 98, 70, 28, reStopRule, 0.001, 4.927},
        {"defaults, Heun", [](TRunParams& p) { p.MetChoose = mkHeun; }, 87, 67, 20, reStopRule, 0.001, 4.927},
        {"budget of one", [](TRunParams& p) { p.StepsNum = 1; }, 1, 1, 0, reBudget, 0.001, 0.001},
        {"budget of ten", [](TRunParams& p) { p.StepsNum = 10; }, 10, 10, 0, reBudget, 0.001, 0.319},
        {"start step 1", [](TRunParams& p) { p.StartStep = 1; p.StepsNum = 5; }, 5, 1, 4, reBudget, 0.0625, 0.0625},
        {"band of 5", [](TRunParams& p) { p.BordAqq = 5; }, 1, 1, 0, reStopRule, 0.001, 0.001},
        {"time 1", [](TRunParams& p) { p.Time = 1; }, 22, 21, 1, reStopRule, 0.001, 1.023},
    };
    for (const RunCase& c : cases) {
        TRunParams p = Defaults();
        c.change(p);
        TRecordingSink sink;
        const TRunSummary s = RunIntegration(p, sink);
        EXPECT_EQ(sink.Starts, 1) << c.what;
        EXPECT_EQ(s.Attempts, c.attempts) << c.what;
        EXPECT_EQ(s.Accepted, c.accepted) << c.what;
        EXPECT_EQ(s.Rejected, c.rejected) << c.what;
        EXPECT_EQ(s.End, c.end) << c.what;
        ASSERT_EQ(sink.Reports.size(), static_cast<size_t>(c.accepted)) << c.what;
        EXPECT_NEAR(sink.Reports.front().T, c.firstT, 1e-3) << c.what;
        EXPECT_NEAR(sink.Reports.back().T, c.lastT, 1e-3) << c.what;
    }
}

TEST(RunIntegration, DefaultRunEndsAboveTheUpperBand)
{
    struct Case { TMethodKind method; double lastY; };
    for (const Case& c : {Case{mkMidpoint, 6.158}, Case{mkHeun, 6.176}}) {
        TRecordingSink sink;
        RunIntegration(Defaults(c.method), sink);
        EXPECT_NEAR(sink.Reports.back().YNew, c.lastY, 1e-3);
        EXPECT_GT(sink.Reports.back().YNew, 5.9999);
        EXPECT_LE(sink.Reports[sink.Reports.size() - 2].YNew, 5.9999);
    }
}

TEST(RunIntegration, DefaultRunDoublesTheStepSixTimesThenKeepsIt)
{
    TRecordingSink sink;
    RunIntegration(Defaults(), sink);
    const double steps[] = {0.001, 0.002, 0.004, 0.008, 0.016, 0.032, 0.064, 0.064};
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(sink.Reports[i].Step, steps[i]) << i;
    const TStepReport& first = sink.Reports.front();
    EXPECT_EQ(first.T, 0.001);
    EXPECT_EQ(first.XPrev, 0.0);
    EXPECT_EQ(first.YPrev, -5.5);
    EXPECT_EQ(first.XExPrev, 0.0);
    EXPECT_EQ(first.YExPrev, -5.5);
}

// The outcome of every attempt of a run, read off runs cut short by their
// budget: attempt k was accepted when a budget of k delivers one more report
// than a budget of k - 1.
std::string AttemptOutcomes(TRunParams p, int attempts)
{
    std::string outcomes;
    int acceptedBefore = 0;
    for (int budget = 1; budget <= attempts; ++budget) {
        p.StepsNum = budget;
        TRecordingSink sink;
        const int accepted = RunIntegration(p, sink).Accepted;
        outcomes += accepted > acceptedBefore ? 'A' : 'R';
        acceptedBefore = accepted;
    }
    return outcomes;
}

TEST(RunIntegration, DefaultMidpointRunAlternatesAcceptAndRejectWhileTheStepIsTooLong)
{
    const std::string outcomes = AttemptOutcomes(Defaults(), 98);
    EXPECT_EQ(outcomes.substr(0, 7), "AAAAAAA");
    TRecordingSink sink;
    RunIntegration(Defaults(), sink);
    // The accepted steps of 0.064 reaching T = 0.959 ... 1.599 each double the
    // step; the attempt at 0.128 after each of them is rejected.
    int firstDoubling = -1;
    for (size_t i = 0; i < sink.Reports.size(); ++i)
        if (std::fabs(sink.Reports[i].T - 0.959) < 1e-9)
            firstDoubling = static_cast<int>(i);
    ASSERT_GE(firstDoubling, 0);
    int attempt = 0;  // index of the attempt that delivered report firstDoubling
    for (int accepted = 0; attempt < 98; ++attempt)
        if (outcomes[attempt] == 'A' && accepted++ == firstDoubling)
            break;
    EXPECT_EQ(outcomes.substr(attempt, 22), "ARARARARARARARARARARAR");
    for (int k = 0; k < 12; ++k) {
        const TStepReport& r = sink.Reports[firstDoubling + k];
        EXPECT_EQ(r.Step, 0.064) << r.T;
        EXPECT_LT(r.LocErrEst / 4, Defaults().LocDifParam / 3) << r.T;
    }
    // After the step reaching T = 1.663 doubles once more, 0.128 is kept.
    EXPECT_NEAR(sink.Reports[firstDoubling + 11].T, 1.663, 1e-9);
    EXPECT_EQ(outcomes.substr(attempt + 22, 2), "AA");
    EXPECT_EQ(sink.Reports[firstDoubling + 12].Step, 0.128);
}

TEST(RunIntegration, RejectedAttemptsMoveNeitherStateNorTime)
{
    // Four rejections halve the step from 1 to 0.0625; the first report still
    // starts from the entered point at t = 0.
    TRunParams p = Defaults();
    p.StartStep = 1;
    TRecordingSink sink;
    RunIntegration(p, sink);
    const TStepReport& first = sink.Reports.front();
    EXPECT_EQ(first.T, 0.0625);
    EXPECT_EQ(first.Step, 0.0625);
    EXPECT_EQ(first.XPrev, 0.0);
    EXPECT_EQ(first.YPrev, -5.5);
}

// The distance between two states, evaluated in extended precision and
// rounded to double once, as every error norm of a report is.
double NormOfDifference(double x1, double y1, double x2, double y2)
{
    const TExtended dx = TExtended(x1) - x2;
    const TExtended dy = TExtended(y1) - y2;
    return ToDouble(SquareRoot(dx * dx + dy * dy));
}

TEST(RunIntegration, ReportsFormAnUnbrokenChain)
{
    for (TMethodKind method : {mkMidpoint, mkHeun}) {
        TRecordingSink sink;
        const TRunParams p = Defaults(method);
        RunIntegration(p, sink);
        double t = 0, x = p.X0, y = p.Y0, xEx = p.X0, yEx = p.Y0;
        for (const TStepReport& r : sink.Reports) {
            EXPECT_EQ(r.T, t + r.Step);
            EXPECT_EQ(r.XPrev, x);
            EXPECT_EQ(r.YPrev, y);
            EXPECT_EQ(r.XExPrev, xEx);
            EXPECT_EQ(r.YExPrev, yEx);
            EXPECT_LE(r.LocErrEst, 4 * p.LocDifParam);
            EXPECT_EQ(r.GlobErr, NormOfDifference(r.XEx, r.YEx, r.XNew, r.YNew));
            t = r.T, x = r.XNew, y = r.YNew, xEx = r.XEx, yEx = r.YEx;
        }
    }
}

// The controller's estimate E of one attempt, from its three scheme calls.
double EstimateOfAttempt(TStepScheme scheme, double a, double X, double Y, double t, double h)
{
    double XFull, YFull, XHalf1, YHalf1, XHalf2, YHalf2;
    scheme(a, X, Y, t, h, XFull, YFull);
    const double halfStep = ToDouble(TExtended(h) * 0.5);
    scheme(a, X, Y, t, halfStep, XHalf1, YHalf1);
    scheme(a, XHalf1, YHalf1, ToDouble(TExtended(t) + halfStep), halfStep, XHalf2, YHalf2);
    const double ex = ToDouble((TExtended(XFull) - XHalf2) * kOneThird);
    const double ey = ToDouble((TExtended(YFull) - YHalf2) * kOneThird);
    return NormOfDifference(ex, ey, 0, 0);
}

// For every report: LocErr is exactly the distance from the exact solution
// through (XPrev, YPrev) after Step to (XNew, YNew); LocErrEst is exactly four
// times the estimate E of the attempt that was accepted; that attempt's full
// step is (XNew, YNew); and (XEx, YEx) is the exact solution through the
// initial point at T.
TEST(RunIntegration, EveryReportsLocalErrorAndEstimateFollowFromItsStep)
{
    const std::function<void(TRunParams&)> changes[] = {
        [](TRunParams&) {},
        [](TRunParams& p) { p.MetChoose = mkHeun; },
        [](TRunParams& p) { p.ParamA = -0.3; p.Y0 = 2; p.LocDifParam = 1e-7; p.StepsNum = 400; },
        [](TRunParams& p) { p.MetChoose = mkHeun; p.ParamA = 2.5; p.Xmax = p.Ymax = 1e6; p.LocDifParam = 1e-9; },
        [](TRunParams& p) { p.StartStep = 1; p.LocDifParam = 1e-2; p.Time = 1e3; p.Ymin = -1e9; p.Ymax = 1e9; },
    };
    for (const auto& change : changes) {
        TRunParams p = Defaults();
        change(p);
        const TStepScheme scheme = p.MetChoose == mkHeun ? StepHeun : StepMidpoint;
        TRecordingSink sink;
        RunIntegration(p, sink);
        ASSERT_GT(sink.Reports.size(), 5u);
        double t = 0;
        for (const TStepReport& r : sink.Reports) {
            double XLoc, YLoc;
            ExactSolution(p.ParamA, r.XPrev, r.YPrev, r.Step, XLoc, YLoc);
            EXPECT_EQ(r.LocErr, NormOfDifference(XLoc, YLoc, r.XNew, r.YNew)) << "T=" << r.T;
            EXPECT_EQ(r.LocErrEst, 4 * EstimateOfAttempt(scheme, p.ParamA, r.XPrev, r.YPrev, t, r.Step)) << "T=" << r.T;
            double XFull, YFull;
            scheme(p.ParamA, r.XPrev, r.YPrev, t, r.Step, XFull, YFull);
            EXPECT_EQ(r.XNew, XFull) << "T=" << r.T;
            EXPECT_EQ(r.YNew, YFull) << "T=" << r.T;
            double XEx, YEx;
            ExactSolution(p.ParamA, p.X0, p.Y0, r.T, XEx, YEx);
            EXPECT_EQ(r.XEx, XEx) << "T=" << r.T;
            EXPECT_EQ(r.YEx, YEx) << "T=" << r.T;
            t = r.T;
        }
    }
}

// Every attempt, in the order of the run's events: 'A' an attempt, 'S' a report.
class TAttemptSink : public TRecordingSink
{
public:
    std::vector<TAttemptReport> Attempts;
    std::string Events;

    void RunStarted() override
    {
        TRecordingSink::RunStarted();
        Attempts.clear();
        Events.clear();
    }
    void StepAccepted(const TStepReport& r) override
    {
        TRecordingSink::StepAccepted(r);
        Events += 'S';
    }
    void AttemptMade(const TAttemptReport& a) override
    {
        Attempts.push_back(a);
        Events += 'A';
    }
};

// The attempts a run tells of: each accepted report comes right after a doubled
// or kept attempt that it continues (same start, step, full step, four times
// its E); each attempt starts where the last accepted one ended, with the step
// its predecessor's decision left (halved after a rejection); its full and
// two-half-step states and E are those of the scheme from there, and its
// decision the controller's. The counts are the summary's, a faulting attempt
// left out.
TEST(RunIntegration, AttemptsTellEveryDecisionInOrder)
{
    const std::function<void(TRunParams&)> changes[] = {
        [](TRunParams&) {},
        [](TRunParams& p) { p.MetChoose = mkHeun; },
        [](TRunParams& p) { p.StartStep = 1; },
        [](TRunParams& p) { p.ParamA = 0.1; p.Xmin = p.Ymin = -1e30; p.Xmax = p.Ymax = p.Time = 1e30;
                            p.LocDifParam = 1e-10; p.StepsNum = 3000; },
        [](TRunParams& p) { p.MetChoose = mkHeun; p.Y0 = 1e30; p.Ymax = 1e300; p.LocDifParam = 1e300;
                            p.StartStep = 1; p.Time = 1e9; p.Xmax = 1e300; },  // faults at its fifth attempt
        [](TRunParams& p) { p.ParamA = 0; },  // faults at its first
    };
    for (const auto& change : changes) {
        TRunParams p = Defaults();
        change(p);
        const TStepScheme scheme = p.MetChoose == mkHeun ? StepHeun : StepMidpoint;
        TAttemptSink sink;
        TRunSummary summary;
        bool faulted = false;
        try {
            summary = RunIntegration(p, sink);
        } catch (const TFloatingPointFault& fault) {
            summary = fault.Summary();
            faulted = true;
        }
        const std::string what = "a=" + std::to_string(p.ParamA) + " h0=" + std::to_string(p.StartStep) +
                                 " tol=" + std::to_string(p.LocDifParam) + (p.MetChoose == mkHeun ? " heun" : "");
        ASSERT_EQ(sink.Attempts.size(), static_cast<size_t>(summary.Attempts - (faulted ? 1 : 0))) << what;
        int rejected = 0;
        size_t report = 0;
        double t = 0, X = p.X0, Y = p.Y0, h = p.StartStep;
        for (size_t i = 0, event = 0; i < sink.Attempts.size(); ++i, ++event) {
            const TAttemptReport& a = sink.Attempts[i];
            ASSERT_EQ(sink.Events[event], 'A') << what << ", attempt " << i;
            EXPECT_EQ(a.T, t) << what << ", attempt " << i;
            EXPECT_EQ(a.Step, h) << what << ", attempt " << i;
            double XFull, YFull, XHalf1, YHalf1, XHalf2, YHalf2;
            scheme(p.ParamA, X, Y, t, h, XFull, YFull);
            const double halfStep = ToDouble(TExtended(h) * 0.5);
            scheme(p.ParamA, X, Y, t, halfStep, XHalf1, YHalf1);
            scheme(p.ParamA, XHalf1, YHalf1, ToDouble(TExtended(t) + halfStep), halfStep, XHalf2, YHalf2);
            EXPECT_EQ(a.XFull, XFull) << what << ", attempt " << i;
            EXPECT_EQ(a.YFull, YFull) << what << ", attempt " << i;
            EXPECT_EQ(a.XHalf, XHalf2) << what << ", attempt " << i;
            EXPECT_EQ(a.YHalf, YHalf2) << what << ", attempt " << i;
            EXPECT_EQ(a.E, EstimateOfAttempt(scheme, p.ParamA, X, Y, t, h)) << what << ", attempt " << i;
            EXPECT_EQ(a.Decision, DecideStep(a.E, p.LocDifParam)) << what << ", attempt " << i;
            if (a.Decision == sdReject) {
                ++rejected;
                h = 0.5 * h;
                continue;
            }
            ASSERT_LT(report, sink.Reports.size()) << what;
            ASSERT_EQ(sink.Events[++event], 'S') << what << ", attempt " << i;
            const TStepReport& r = sink.Reports[report++];
            EXPECT_EQ(r.T, a.T + a.Step) << what << ", attempt " << i;
            EXPECT_EQ(r.Step, a.Step) << what << ", attempt " << i;
            EXPECT_EQ(r.XNew, a.XFull) << what << ", attempt " << i;
            EXPECT_EQ(r.YNew, a.YFull) << what << ", attempt " << i;
            EXPECT_EQ(r.LocErrEst, 4 * a.E) << what << ", attempt " << i;
            t = r.T, X = r.XNew, Y = r.YNew;
            h = a.Decision == sdAcceptDoubled ? 2 * h : h;
        }
        EXPECT_EQ(sink.Events.size(), sink.Attempts.size() + sink.Reports.size()) << what;
        EXPECT_EQ(report, sink.Reports.size()) << what;
        EXPECT_EQ(static_cast<int>(report), summary.Accepted) << what;
        EXPECT_EQ(rejected, summary.Rejected) << what;
        EXPECT_GT(summary.Attempts, faulted ? 0 : 5) << what;
    }
}

TEST(RunIntegration, SecondRunStartsAfresh)
{
    TRecordingSink first, second;
    RunIntegration(Defaults(), first);
    TRecordingSink both;
    RunIntegration(Defaults(mkHeun), both);
    RunIntegration(Defaults(), both);
    RunIntegration(Defaults(), second);
    ASSERT_EQ(both.Reports.size(), first.Reports.size());
    EXPECT_EQ(both.Reports.back().T, first.Reports.back().T);
    EXPECT_EQ(both.Reports.back().XNew, second.Reports.back().XNew);
}

// Bit for bit: a report is doubles only.
bool SameReport(const TStepReport& a, const TStepReport& b)
{
    return std::memcmp(&a, &b, sizeof(TStepReport)) == 0;
}

// A long run goes through its attempts in several calls of the run's inner
// loop (1024 attempts each at most): its budget is kept wherever it falls against
// them, and the run resumed after a report, in slices of reports as the page
// makes it, gives the reports and counts of the run made in one go, against
// either exact solution (the precise one carries its unrounded time over).
TEST(RunIntegration, LongRunsKeepTheirBudgetAndResumeToTheSameReports)
{
    for (const auto& [method, exact] : {std::pair{mkMidpoint, exSingle}, std::pair{mkHeun, exSingle},
                                       std::pair{mkMidpoint, exPrecise}, std::pair{mkHeun, exPrecise}}) {
        SCOPED_TRACE(exact == exPrecise ? "precise" : "single");
        TRunParams p = Defaults(method);
        p.Exact = exact;
        p.ParamA = 0.1;
        p.Xmin = p.Ymin = -1e30;
        p.Xmax = p.Ymax = p.Time = 1e30;
        p.LocDifParam = 1e-10;
        p.StepsNum = 5000;
        TRecordingSink whole;
        const TRunSummary all = RunIntegration(p, whole);
        EXPECT_EQ(all.Attempts, 5000);
        EXPECT_EQ(all.End, reBudget);
        EXPECT_EQ(all.Accepted + all.Rejected, all.Attempts);
        EXPECT_GT(all.Rejected, 1000);  // accepts and rejects mixed all through the run
        ASSERT_EQ(whole.Reports.size(), static_cast<size_t>(all.Accepted));

        for (const int budget : {1023, 1024, 1025, 2048, 2049, 4999}) {
            TRunParams shorter = p;
            shorter.StepsNum = budget;
            TRecordingSink part;
            const TRunSummary s = RunIntegration(shorter, part);
            EXPECT_EQ(s.Attempts, budget);
            EXPECT_EQ(s.Accepted + s.Rejected, budget);
            ASSERT_EQ(part.Reports.size(), static_cast<size_t>(s.Accepted));
            ASSERT_LE(part.Reports.size(), whole.Reports.size());
            for (size_t i = 0; i < part.Reports.size(); ++i)
                ASSERT_TRUE(SameReport(part.Reports[i], whole.Reports[i])) << "budget " << budget << ", report " << i;
        }

        for (const int slice : {1, 700, 1500}) {
            TRecordingSink sliced;
            TRunSummary total;
            TRunResumePoint from = StartPointOf(p);
            std::int32_t left = p.StepsNum;
            for (;;) {
                TRunParams rest = p;
                rest.StepsNum = left;  // the budget counts from the resume point
                const TRunSummary s = ResumeIntegration(rest, from, sliced, slice);
                total.Attempts += s.Attempts;
                total.Accepted += s.Accepted;
                total.Rejected += s.Rejected;
                total.End = s.End;
                left -= s.Attempts;
                if (s.Accepted < slice || left <= 0)
                    break;
                from = ResumePointAfter(p, sliced.Reports.back());
            }
            EXPECT_EQ(sliced.Starts, 1) << "slices of " << slice;
            EXPECT_EQ(total.Attempts, all.Attempts) << "slices of " << slice;
            EXPECT_EQ(total.Accepted, all.Accepted) << "slices of " << slice;
            EXPECT_EQ(total.Rejected, all.Rejected) << "slices of " << slice;
            EXPECT_EQ(total.End, all.End) << "slices of " << slice;
            ASSERT_EQ(sliced.Reports.size(), whole.Reports.size()) << "slices of " << slice;
            for (size_t i = 0; i < whole.Reports.size(); ++i)
                ASSERT_TRUE(SameReport(sliced.Reports[i], whole.Reports[i])) << "slices of " << slice << ", report " << i;
        }
    }
}

bool SameAttempt(const TAttemptReport& a, const TAttemptReport& b)
{
    return std::memcmp(&a, &b, offsetof(TAttemptReport, Decision)) == 0 && a.Decision == b.Decision;
}

// A run paused between attempts: made one attempt at a time from its start,
// or so up to a pause and then going on in one call, it tells the same
// attempts and reports in the same order as the run made in one go, with its
// counts and end, and its sink hears of no second start (rejections at time 0
// included, where the point is still the start's).
TEST(RunIntegration, OneAttemptAtATimeGivesTheRunMadeInOneGo)
{
    const std::function<void(TRunParams&)> changes[] = {
        [](TRunParams&) {},
        [](TRunParams& p) { p.MetChoose = mkHeun; p.Exact = exPrecise; },
        [](TRunParams& p) { p.StartStep = 1; },  // rejected four times at time 0
        [](TRunParams& p) { p.StepsNum = 30; p.Exact = exPrecise; },
    };
    for (const auto& change : changes) {
        TRunParams p = Defaults();
        change(p);
        TAttemptSink whole;
        const TRunSummary all = RunIntegration(p, whole);
        for (const int pause : {0, 1, 3, 41, all.Attempts}) {
            SCOPED_TRACE("h0=" + std::to_string(p.StartStep) + " steps=" + std::to_string(p.StepsNum) +
                         " pause after " + std::to_string(pause));
            TAttemptSink stepped;
            stepped.RunStarted();
            stepped.Starts = 0;
            TRunResumePoint at = StartPointOf(p);
            TRunSummary total;
            std::int32_t left = p.StepsNum;
            std::vector<TAttemptReport> told;
            const auto add = [&](const TRunSummary& s) {
                total.Attempts += s.Attempts;
                total.Accepted += s.Accepted;
                total.Rejected += s.Rejected;
                total.End = s.End;
                left -= s.Attempts;
            };
            for (int n = 0; n < pause && left > 0 && total.End != reStopRule; ++n) {
                TRunParams rest = p;
                rest.StepsNum = left;
                TAttemptReport attempt{};
                add(AttemptOnce(rest, at, stepped, &attempt));
                told.push_back(attempt);
            }
            if (left > 0 && (total.End != reStopRule || total.Attempts == 0)) {
                TRunParams rest = p;
                rest.StepsNum = left;
                add(ResumeIntegration(rest, at, stepped, INT64_MAX));
            }
            EXPECT_EQ(stepped.Starts, pause == 0 ? 1 : 0);  // only a run that goes on from its start starts
            EXPECT_EQ(total.Attempts, all.Attempts);
            EXPECT_EQ(total.Accepted, all.Accepted);
            EXPECT_EQ(total.Rejected, all.Rejected);
            EXPECT_EQ(total.End, all.End);
            EXPECT_EQ(stepped.Events, whole.Events);
            ASSERT_EQ(stepped.Attempts.size(), whole.Attempts.size());
            for (size_t i = 0; i < whole.Attempts.size(); ++i)
                ASSERT_TRUE(SameAttempt(stepped.Attempts[i], whole.Attempts[i])) << "attempt " << i;
            for (size_t i = 0; i < told.size(); ++i)
                ASSERT_TRUE(SameAttempt(told[i], whole.Attempts[i])) << "attempt handed back " << i;
            ASSERT_EQ(stepped.Reports.size(), whole.Reports.size());
            for (size_t i = 0; i < whole.Reports.size(); ++i)
                ASSERT_TRUE(SameReport(stepped.Reports[i], whole.Reports[i])) << "report " << i;
        }
    }
}

TEST(RunIntegration, InfiniteExactValuesAreReportedNotFaulted)
{
    // A single huge accepted step takes a*t past the exponential's range limit.
    TRunParams p = Defaults();
    p.X0 = p.Y0 = 0;
    p.Xmin = p.Ymin = -1e300;
    p.Xmax = p.Ymax = p.Time = 1e300;
    p.LocDifParam = 1e300;
    p.StartStep = 800;
    p.StepsNum = 1;
    TRecordingSink sink;
    const TRunSummary s = RunIntegration(p, sink);
    EXPECT_EQ(s.End, reBudget);
    ASSERT_EQ(sink.Reports.size(), 1u);
    EXPECT_EQ(sink.Reports[0].XEx, std::numeric_limits<double>::infinity());
    EXPECT_EQ(sink.Reports[0].YEx, std::numeric_limits<double>::infinity());
    EXPECT_EQ(sink.Reports[0].GlobErr, std::numeric_limits<double>::infinity());
}

struct FaultCase
{
    const char* what;
    std::function<void(TRunParams&)> change;
    const char* text;
    int attempts, accepted;  // attempts -1: not pinned
};

TEST(RunIntegration, FloatingPointFaultsEndTheRunWithTheirText)
{
    const FaultCase cases[] = {
        {"a = 0 divides by zero in the exact solution", [](TRunParams& p) { p.ParamA = 0; },
         "Floating point division by zero", 1, 0},
        {"Y^2 beyond double in the scheme",
         [](TRunParams& p) { p.Ymin = -1e200; p.Ymax = 1e200; p.Y0 = 1e155; },
         "Floating point overflow", 1, 0},
        {"a*t + K passes 88.72 at the fifth step: g leaves single precision",
         [](TRunParams& p) { p.Y0 = 1e30; p.Ymax = 1e300; p.LocDifParam = 1e300; p.StartStep = 1; p.Time = 1e9; p.Xmax = 1e300; },
         "Floating point overflow", 5, 4},
        {"Y falls below -9.49e7: sqrt(q) + Ys cancels in the local exact solution",
         [](TRunParams& p) { p.ParamA = -1; p.Y0 = 0; p.LocDifParam = 1e-2; p.Xmin = p.Ymin = -1e300;
                             p.Xmax = p.Ymax = p.Time = 1e300; p.StepsNum = 20000; },
         "Floating point division by zero", -1, 3759},
    };
    for (const FaultCase& c : cases) {
        TRunParams p = Defaults();
        c.change(p);
        TRecordingSink sink;
        try {
            RunIntegration(p, sink);
            ADD_FAILURE() << c.what << ": no fault";
        } catch (const TFloatingPointFault& fault) {
            EXPECT_STREQ(fault.what(), c.text) << c.what;
            EXPECT_EQ(fault.Summary().End, reFault) << c.what;
            if (c.attempts >= 0) {
                EXPECT_EQ(fault.Summary().Attempts, c.attempts) << c.what;
            }
            // The faulting attempt counts as made, but neither accepted nor rejected.
            EXPECT_EQ(fault.Summary().Attempts, fault.Summary().Accepted + fault.Summary().Rejected + 1) << c.what;
            EXPECT_EQ(fault.Summary().Accepted, c.accepted) << c.what;
            EXPECT_EQ(sink.Reports.size(), static_cast<size_t>(c.accepted)) << c.what;
        }
        EXPECT_EQ(sink.Starts, 1) << c.what;
    }
}

// A sink that leaves error flags behind, in either of its calls, must not fail the run.
TEST(RunIntegration, FlagsRaisedByTheSinkAreNotTheRunsFaults)
{
    struct TNoisySink : TRecordingSink {
        bool OnStart = false;
        bool OnStep = false;
        bool OnAttempt = false;
        void RunStarted() override
        {
            TRecordingSink::RunStarted();
            if (OnStart)
                std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
        }
        void StepAccepted(const TStepReport& r) override
        {
            TRecordingSink::StepAccepted(r);
            if (OnStep)
                std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
        }
        void AttemptMade(const TAttemptReport&) override
        {
            if (OnAttempt)
                std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
        }
    };
    for (const char* call : {"RunStarted", "StepAccepted", "AttemptMade"}) {
        TNoisySink sink;
        sink.OnStart = call[0] == 'R';
        sink.OnStep = call[0] == 'S';
        sink.OnAttempt = call[0] == 'A';
        EXPECT_EQ(RunIntegration(Defaults(), sink).Accepted, 70) << call;
    }
}

TEST(StepControl, DecisionsAndTheirStrictTies)
{
    // With a power-of-two tolerance its third in extended precision is the
    // double nearest to a third, scaled, so the tie can be hit exactly.
    const double tol = 0.5;
    const double third = 0.5 * kOneThird;
    struct Case { double estimate; TStepDecision decision; };
    const Case cases[] = {
        {0, sdAcceptDoubled},
        {std::nextafter(third, 0.0), sdAcceptDoubled},
        {third, sdAcceptKept},
        {0.4, sdAcceptKept},
        {tol, sdAcceptKept},
        {std::nextafter(tol, 1.0), sdReject},
        {std::numeric_limits<double>::infinity(), sdReject},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideStep(c.estimate, tol), c.decision) << std::hexfloat << c.estimate;
}

TEST(StepControl, StopBandEdgesAreStrict)
{
    TRunParams p = Defaults();
    p.BordAqq = 0.5;  // edges -4.5, 4.5, -5.5, 5.5 and time 7.5, all exact
    struct Case { double x, y, t; bool stop; };
    const Case cases[] = {
        {0, 0, 0, false},
        {-4.5, 0, 0, false}, {std::nextafter(-4.5, -5.0), 0, 0, true},
        {4.5, 0, 0, false}, {std::nextafter(4.5, 5.0), 0, 0, true},
        {0, -5.5, 0, false}, {0, std::nextafter(-5.5, -6.0), 0, true},
        {0, 5.5, 0, false}, {0, std::nextafter(5.5, 6.0), 0, true},
        {0, 0, 7.5, false}, {0, 0, std::nextafter(7.5, 8.0), true},
        {-100, 0, 0, true}, {0, 0, 1e9, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachedStopBand(p, c.x, c.y, c.t), c.stop) << c.x << " " << c.y << " " << c.t;
}

TEST(StepControl, StopBandEdgesAreFormedInExtendedPrecision)
{
    // 1 +- 2^-60 rounds to 1 in double but not in extended: a state or a time
    // of exactly 1 lies inside a band of 2^-60 beside an edge at 1.
    struct Case { const char* what; void (*edgeAtOne)(TRunParams&); double x, y, t; };
    const Case cases[] = {
        {"Xmin", [](TRunParams& p) { p.Xmin = 1; }, 1, 0, 0},
        {"Xmax", [](TRunParams& p) { p.Xmax = 1; }, 1, 0, 0},
        {"Ymin", [](TRunParams& p) { p.Ymin = 1; }, 0, 1, 0},
        {"Ymax", [](TRunParams& p) { p.Ymax = 1; }, 0, 1, 0},
        {"Time", [](TRunParams& p) { p.Time = 1; }, 0, 0, 1},
    };
    for (const Case& c : cases) {
        TRunParams p = Defaults();
        p.BordAqq = 0x1p-60;
        EXPECT_FALSE(ReachedStopBand(p, c.x, c.y, c.t)) << c.what << ": edges at the defaults";
        c.edgeAtOne(p);
        EXPECT_TRUE(ReachedStopBand(p, c.x, c.y, c.t)) << c.what;
    }
}

TEST(StepControl, ThirdOfTheToleranceIsFormedInExtendedPrecision)
{
    // Estimates on either side of tolerance/3 as formed in extended: the
    // largest double below it doubles the step, the next double keeps it.
    int thirdsAboveTheirDouble = 0;
    for (double tol : {1e-7, 1e-4, 0.1, 3.0, 1e-300, 7e300}) {
        const TExtended third = TExtended(tol) * kOneThird;
        double below = ToDouble(third);
        if (TExtended(below) < third)
            ++thirdsAboveTheirDouble;  // here a third rounded to double would keep the step
        else
            below = std::nextafter(below, 0.0);
        const double above = std::nextafter(below, std::numeric_limits<double>::infinity());
        EXPECT_EQ(DecideStep(below, tol), sdAcceptDoubled) << tol;
        EXPECT_EQ(DecideStep(above, tol), sdAcceptKept) << tol;
    }
    EXPECT_GT(thirdsAboveTheirDouble, 0) << "no tolerance tells the two thirds apart";
}

TEST(FloatingPointFlags, FaultKindPrecedenceAndTexts)
{
    using namespace fpflags;
    EXPECT_FALSE(FaultOf(0).has_value());
    EXPECT_EQ(FaultOf(kOverflow | kInvalid), fkOverflow);
    EXPECT_EQ(FaultOf(kZeroDivide | kInvalid), fkZeroDivide);
    EXPECT_EQ(FaultOf(kInvalid), fkInvalidOp);
    EXPECT_STREQ(TFloatingPointFault::TextOf(fkInvalidOp), "Invalid floating point operation");
}

}  // namespace

namespace {

// The exact solution only measures the run: both give the same steps, states
// and estimates; the precise one measures where the single one cannot (a = 0).
TEST(RunIntegration, BothExactSolutionsMeasureTheSameRun)
{
    for (TMethodKind method : {mkMidpoint, mkHeun}) {
        TRunParams p = Defaults(method);
        TRecordingSink single, precise;
        const TRunSummary s = RunIntegration(p, single);
        p.Exact = exPrecise;
        const TRunSummary q = RunIntegration(p, precise);
        EXPECT_EQ(q.Attempts, s.Attempts);
        EXPECT_EQ(q.Rejected, s.Rejected);
        EXPECT_EQ(q.End, s.End);
        ASSERT_EQ(precise.Reports.size(), single.Reports.size());
        int differ = 0;
        for (size_t i = 0; i < single.Reports.size(); ++i) {
            const TStepReport& a = single.Reports[i];
            const TStepReport& b = precise.Reports[i];
            EXPECT_TRUE(a.T == b.T && a.Step == b.Step && a.XPrev == b.XPrev && a.YPrev == b.YPrev && a.XNew == b.XNew
                        && a.YNew == b.YNew && a.LocErrEst == b.LocErrEst)
                << "report " << i;
            differ += a.LocErr != b.LocErr;
        }
        EXPECT_EQ(differ, static_cast<int>(single.Reports.size()));
        // The first report of the default run: the single exact solution's own
        // error (3.1e-7) hides the scheme's (1.29e-9 by mpmath, as the estimate finds).
        if (method == mkMidpoint) {
            EXPECT_NEAR(single.Reports[0].LocErr, 3.12e-7, 0.01e-7);
            EXPECT_NEAR(precise.Reports[0].LocErr, 1.2909e-9, 0.0001e-9);
        }

        p.ParamA = 0;  // a straight line, which the schemes follow exactly
        TRecordingSink line;
        EXPECT_EQ(RunIntegration(p, line).End, reStopRule);
        ASSERT_FALSE(line.Reports.empty());
        for (const TStepReport& r : line.Reports)
            EXPECT_LE(r.LocErr, 1e-15);
    }
}

}  // namespace
