#pragma once
// The run in words (RunWords.h) said by the window: each chart's accessible
// description sums up what it shows, the start and the end of a run are
// announced once each, politely, in the numbers of the user's locale, and the
// line under the charts shows the run's progress and then the same words.

#include "RunDigest.h"
#include "RunWords.h"

#include <QTimer>

class QLabel;
class QWidget;

// Passes a run's events on to the charts' sink and keeps the digest; at the
// run's end it describes the charts anew and announces the end in window.
class TRunAnnouncement : public TRunSink
{
public:
    // How often the line shows where a run stands.
    static constexpr int kProgressMilliseconds = 250;

    TRunAnnouncement(TRunSink& charts, QWidget& window, QWidget& chartPath, QWidget& chartDiff,
                     QWidget& chartGlobDiff, QLabel& runState);

    // The parameters of the next runs: the words name the exact solution they
    // are measured against, and a tolerance below its own error.
    void MeasureAgainst(const TRunParams& params) { params_ = params; }
    void RunStarted() override;
    void StepAccepted(const TStepReport& report) override;
    void AttemptMade(const TAttemptReport& attempt) override;
    // Where a run made elsewhere stands, with the reports taken so far: the
    // attempts it rejected and the step of its last attempt.
    void Progressed(int rejected, double step);
    // However the run ended: by its stop rule, its budget or a fault.
    void RunEnded(const TRunSummary& summary);
    // A run the user ended with Esc.
    void RunStopped(const TRunSummary& summary);

    // The last attempt of a paused run, said and shown on the line as it
    // changes, in place of the progress; and the progress again after it.
    void AttemptPaused(const TAttemptReport& attempt);
    void GoingOn();

    const TRunDigest& Digest() const { return digest_; }
    const TRunProgress& Progress() const { return progress_; }

private:
    void DescribeCharts();
    void ShowProgress();
    void Ended(const QString& words);

    TRunSink& charts_;
    QWidget& window_;
    QWidget& chartPath_;
    QWidget& chartDiff_;
    QWidget& chartGlobDiff_;
    QLabel& runState_;
    QTimer progressTimer_;
    TRunDigest digest_;
    TRunParams params_;
    TRunProgress progress_;
};
