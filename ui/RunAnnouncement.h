#pragma once
// The run in words (RunWords.h) said by the window: each chart's accessible
// description sums up what it shows, and the end of a run is announced once,
// politely, in the numbers of the user's locale.

#include "RunDigest.h"

class QWidget;

// Passes a run's events on to the charts' sink and keeps the digest; at the
// run's end it describes the charts anew and announces the end in window.
class TRunAnnouncement : public TRunSink
{
public:
    TRunAnnouncement(TRunSink& charts, QWidget& window, QWidget& chartPath, QWidget& chartDiff,
                     QWidget& chartGlobDiff);

    // The exact solution the next runs are measured against, which the words name.
    void MeasureAgainst(TExactKind exact) { exact_ = exact; }
    void RunStarted() override;
    void StepAccepted(const TStepReport& report) override;
    // However the run ended: by its stop rule, its budget or a fault.
    void RunEnded(const TRunSummary& summary);
    // A run the user ended with Esc.
    void RunStopped(const TRunSummary& summary);

    // The last attempt of a paused run, said and shown as it changes.
    void AttemptPaused(const TAttemptReport& attempt);

    const TRunDigest& Digest() const { return digest_; }

private:
    void DescribeCharts();

    TRunSink& charts_;
    QWidget& window_;
    QWidget& chartPath_;
    QWidget& chartDiff_;
    QWidget& chartGlobDiff_;
    TRunDigest digest_;
    TExactKind exact_ = exSingle;
};
