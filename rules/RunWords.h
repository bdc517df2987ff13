#pragma once
// A run in words, for those who cannot see the charts: what each chart
// shows and how the run ended, taken from the run's own reports, never from
// what the charts draw. Plain C++: the window says it through its
// accessibility, the page through ARIA, from this one rule. Texts are UTF-8,
// numbers in the symbols of the user's locale, words in the program's
// language (UiTexts.h).

#include "IntegrationRun.h"  // TRunSummary
#include "NumberText.h"      // TNumberSymbols
#include "RunDigest.h"

#include <string>

// A number as it is spoken: three significant digits, as printf's "%.3g"
// writes it, in the given symbols ("1,23E-05" in Russian).
std::string SpokenNumber(double value, const TNumberSymbols& symbols);

// The three charts' descriptions and the announcements of a run's end.
std::string PathDescription(const TRunDigest& digest, const TNumberSymbols& symbols);
std::string LocalErrorDescription(const TRunDigest& digest, const TNumberSymbols& symbols);
std::string GlobalErrorDescription(const TRunDigest& digest, const TNumberSymbols& symbols);
std::string RunEndAnnouncement(const TRunDigest& digest, const TRunSummary& summary, const TNumberSymbols& symbols);
// The attempt a paused run made last, and what the controller made of it:
// «t = 1,66, h = 0,128: E = 3,2E-05 > tol → отвергнут, шаг уменьшен вдвое».
std::string AttemptCommentary(const TAttemptReport& attempt, const TNumberSymbols& symbols);

// Where a run stands, for the line under the charts while it goes on.
struct TRunProgress
{
    double T = 0;      // time reached: that of the last accepted step
    int Accepted = 0;  // steps accepted so far
    int Rejected = 0;  // attempts rejected so far
    double Step = 0;   // step length of the last attempt
};

// Said when a run starts, and shown until its first progress.
std::string RunStartAnnouncement();
// The line under the charts during a run: time, counts and the current step.
std::string RunProgressLine(const TRunProgress& progress, const TNumberSymbols& symbols);

// What ended a run the user stopped.
enum TStopCause
{
    scEscKey,     // the Esc key
    scStopButton  // the page's «Стоп» state of the Start button
};

// A run the user ended, with its steps accepted and rejected as every other end gives them.
std::string RunStoppedAnnouncement(const TRunDigest& digest, const TRunSummary& summary,
                                   const TNumberSymbols& symbols, TStopCause cause = scEscKey);
