// The run in words for the page (rules/RunWords.*): the page hands over the
// reports it draws, and takes the charts' descriptions and the announcement
// of the run's end as the window words them.

#include "PageSymbols.h"
#include "ReportRow.h"
#include "RunWords.h"

#include <emscripten/emscripten.h>

#include <string>

namespace
{

TRunDigest Digest;
std::string Words;

const char* Said(std::string text)
{
    Words = std::move(text);
    return Words.c_str();
}

} // namespace

extern "C" {

// A run starts, with its parameters as rk2_params gives them: what is said then.
EMSCRIPTEN_KEEPALIVE const char* rk2_words_run_started(const double* params)
{
    Digest = TRunDigest::Of(ReadParamsRow(params));
    return Said(RunStartAnnouncement());
}

// The line under the charts while a run goes on.
EMSCRIPTEN_KEEPALIVE const char* rk2_words_progress(double t, int accepted, int rejected, double step)
{
    return Said(RunProgressLine(TRunProgress{t, accepted, rejected, step}, PageSymbols()));
}

// A batch of reports, rows as the worker posts them.
EMSCRIPTEN_KEEPALIVE void rk2_words_add(const double* rows, int count)
{
    for (int i = 0; i < count; ++i)
        Digest.Add(ReadReportRow(rows + i * kReportFields));
}

// The description of chart 0 (trajectory), 1 (local error) or 2 (global error).
EMSCRIPTEN_KEEPALIVE const char* rk2_words_chart(int chart)
{
    switch (chart)
    {
    case 0: return Said(PathDescription(Digest, PageSymbols()));
    case 1: return Said(LocalErrorDescription(Digest, PageSymbols()));
    default: return Said(GlobalErrorDescription(Digest, PageSymbols()));
    }
}

// The announcement of a run that ended by itself (end as TRunEnd) or by a fault.
EMSCRIPTEN_KEEPALIVE const char* rk2_words_run_ended(int end, int accepted, int rejected)
{
    TRunSummary summary;
    summary.End = static_cast<TRunEnd>(end);
    summary.Accepted = accepted;
    summary.Rejected = rejected;
    return Said(RunEndAnnouncement(Digest, summary, PageSymbols()));
}

// A paused run's last attempt in words, as rk2_run_last_attempt gives it.
EMSCRIPTEN_KEEPALIVE const char* rk2_words_attempt(double t, double step, double estimate, int decision)
{
    TAttemptReport attempt{};
    attempt.T = t;
    attempt.Step = step;
    attempt.E = estimate;
    attempt.Decision = static_cast<TStepDecision>(decision);
    return Said(AttemptCommentary(attempt, PageSymbols()));
}

// The announcement of a run the user ended, with Esc (0) or the «Stop» button
// (1), after so many steps accepted and rejected.
EMSCRIPTEN_KEEPALIVE const char* rk2_words_run_stopped(int cause, int accepted, int rejected)
{
    TRunSummary summary;
    summary.End = reInterrupted;
    summary.Accepted = accepted;
    summary.Rejected = rejected;
    return Said(RunStoppedAnnouncement(Digest, summary, PageSymbols(), cause == 1 ? scStopButton : scEscKey));
}

} // extern "C"
