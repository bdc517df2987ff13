#pragma once
// A run in words, for those who cannot see the charts: each chart's
// accessible description sums up what it shows, and the end of a run is
// announced once, politely. Everything is taken from the run's own reports,
// never from what the charts draw.

#include "IntegrationRun.h"  // TRunSink, TStepReport, TRunSummary

#include <QString>

class QWidget;

// What the charts of one run show, gathered report by report.
struct TRunDigest
{
    int Steps = 0;
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;  // the computed trajectory, start included
    double LocErrMax = 0, LocErrEstMax = 0;
    double GlobErrMax = 0, GlobErrLast = 0;

    void Add(const TStepReport& report);
};

// The three descriptions and the announcement, numbers in the user's locale.
QString PathDescription(const TRunDigest& digest);
QString LocalErrorDescription(const TRunDigest& digest);
QString GlobalErrorDescription(const TRunDigest& digest);
QString RunEndAnnouncement(const TRunDigest& digest, const TRunSummary& summary);
// A run the user ended with Esc: its attempts are not known, its steps are.
QString RunStoppedAnnouncement(const TRunDigest& digest);

// Passes a run's events on to the charts' sink and keeps the digest; at the
// run's end it describes the charts anew and announces the end in window.
class TRunAnnouncement : public TRunSink
{
public:
    TRunAnnouncement(TRunSink& charts, QWidget& window, QWidget& chartPath, QWidget& chartDiff,
                     QWidget& chartGlobDiff);

    void RunStarted() override;
    void StepAccepted(const TStepReport& report) override;
    // However the run ended: by its stop rule, its budget or a fault.
    void RunEnded(const TRunSummary& summary);
    // A run the user ended with Esc.
    void RunStopped();

    const TRunDigest& Digest() const { return digest_; }

private:
    void DescribeCharts();

    TRunSink& charts_;
    QWidget& window_;
    QWidget& chartPath_;
    QWidget& chartDiff_;
    QWidget& chartGlobDiff_;
    TRunDigest digest_;
};
