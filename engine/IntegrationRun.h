#pragma once
// One adaptive run: step doubling controls the local error, and every accepted
// step is handed to a sink together with the exact solution and true errors.

#include "RunParams.h"

#include <cstdint>

// The report of one accepted step. Valid only during the sink call.
struct TStepReport
{
    double T;          // time after the step
    double Step;       // step length the step was taken with
    double XPrev, YPrev;      // computed state before the step
    double XNew, YNew;        // computed state after the step (full-step result)
    double XExPrev, YExPrev;  // exact state at the previous accepted step
    double XEx, YEx;          // exact state at T on the trajectory through (X0, Y0)
    double GlobErr;    // |exact - computed| at T
    double LocErr;     // |exact from (XPrev, YPrev) after Step - computed|
    double LocErrEst;  // 4 * the controller's estimate E
    // Not one of the thirteen values: what rounding T at every step has lost,
    // so that T + TRest is the sum of the steps (kept with the precise
    // reference only, 0 otherwise).
    double TRest = 0;
};

// What the controller made of an attempt's estimate.
enum TStepDecision
{
    sdAcceptDoubled,  // the estimate is below a third of the tolerance
    sdReject,         // the estimate exceeds the tolerance
    sdAcceptKept      // tolerance/3 <= estimate <= tolerance
};

// The short name of a decision, as rk2trace --attempts prints it.
inline const char* StepDecisionName(TStepDecision decision)
{
    switch (decision) {
    case sdAcceptDoubled: return "doubled";
    case sdReject: return "rejected";
    case sdAcceptKept: return "kept";
    }
    return "rejected";
}

// One attempt, accepted or rejected. Valid only during the sink call.
struct TAttemptReport
{
    double T;             // time the attempt started from
    double Step;          // its step length
    double XFull, YFull;  // one step of length Step
    double XHalf, YHalf;  // two steps of half that length
    double E;             // the estimate the decision was taken on (a quarter of LocErrEst)
    TStepDecision Decision;
};

// Receives the events of a run, synchronously, from inside RunIntegration.
class TRunSink
{
public:
    virtual ~TRunSink() = default;
    virtual void RunStarted() = 0;
    virtual void StepAccepted(const TStepReport& report) = 0;
    // Every attempt that came to a decision, in order. An accepted one comes
    // just before its StepAccepted, once its report is complete, so an attempt
    // that a fault ends comes to no sink at all. Most sinks need none.
    virtual void AttemptMade(const TAttemptReport&) {}
};

enum TRunEnd
{
    reStopRule,  // an accepted step came within BordAqq of the region's edge or of Time
    reBudget,    // StepsNum attempts were made
    reFault,     // a floating-point fault ended the run
    reInterrupted  // the user ended the run after an accepted step
};

// The short name of an end, as the command-line driver and the tests print it.
inline const char* RunEndName(TRunEnd end)
{
    switch (end) {
    case reStopRule: return "stop";
    case reBudget: return "budget";
    case reFault: return "fault";
    case reInterrupted: return "interrupted";
    }
    return "fault";
}

// What the sink cannot see: how many attempts a run made and how it ended.
struct TRunSummary
{
    std::int32_t Attempts = 0;  // attempts begun, a faulting one included
    std::int32_t Accepted = 0;  // reports delivered
    std::int32_t Rejected = 0;  // attempts that ended in rejection
    TRunEnd End = reBudget;
};

// Performs one complete run. The parameter set must have passed ValidateRunParams.
// A floating-point fault ends the run at once and throws TFloatingPointFault; the
// reports already delivered stay with the sink.
TRunSummary RunIntegration(const TRunParams& params, TRunSink& sink);

// Where a run stands between two attempts after an accepted step (or at its
// start): all it needs to go on. The run is deterministic to the bit, so going
// on from here gives the same reports as the run that passed here.
struct TRunResumePoint
{
    double T;     // time of the last accepted step; 0 at the start
    double X, Y;  // computed state
    double H;     // step length of the next attempt
    double TRest = 0;  // the report's TRest
    // Past the start, though at time 0 after rejected attempts: the run has
    // started and RunStarted is not called again.
    bool Started = false;
};

// The start of a run, and the point after the accepted step of a report.
TRunResumePoint StartPointOf(const TRunParams& params);
TRunResumePoint ResumePointAfter(const TRunParams& params, const TStepReport& report);

// Goes on from a point that a run of the same parameter set passed, as that
// run did, and stops after maxReports reports. RunStarted is not called, and
// the attempt budget counts from this point on.
TRunSummary ResumeIntegration(const TRunParams& params, const TRunResumePoint& from, TRunSink& sink,
                              std::int64_t maxReports);

// One attempt from a point the run of the same parameter set passed, as that
// run made it, for a run paused between attempts; at becomes the point after
// it, whatever the decision, and attempt (when given) gets its report. The
// sink hears the attempt and, when accepted, its step; never RunStarted. The
// attempt budget counts from at, as for ResumeIntegration; End is reStopRule
// when the attempt's step reached the stop band, reBudget otherwise.
TRunSummary AttemptOnce(const TRunParams& params, TRunResumePoint& at, TRunSink& sink,
                        TAttemptReport* attempt = nullptr);
