/*
 * Stands between a run and the charts' sink: it forwards the start, the accepted steps and the
 * attempts, and keeps a digest and a progress record as they pass. A timer puts the progress on
 * the line while the run goes on. A pause or an end stops the timer first, then shows and
 * announces its own words, so no later tick writes over them.
 */
#include "RunAnnouncement.h"

#include "AccessibleParts.h"
#include "NumberConversion.h"

#include <QLabel>
#include <QWidget>

namespace
{

// The start has a voice of its own: a short run's end follows it at once.
constexpr int kStartVoice = 1;

TNumberSymbols UserSymbols()
{
    return EntrySymbolsOf(UserNumberLocale());
}

} // namespace

TRunAnnouncement::TRunAnnouncement(TRunSink& charts, QWidget& window, QWidget& chartPath, QWidget& chartDiff,
                                   QWidget& chartGlobDiff, QLabel& runState)
    : charts_(charts), window_(window), chartPath_(chartPath), chartDiff_(chartDiff), chartGlobDiff_(chartGlobDiff),
      runState_(runState)
{
    // Gives the charts a description from the still empty digest, before the first run.
    DescribeCharts();
    progressTimer_.setInterval(kProgressMilliseconds);
    QObject::connect(&progressTimer_, &QTimer::timeout, &runState_, [this] { ShowProgress(); });
}

void TRunAnnouncement::RunStarted()
{
    // The digest starts over from the parameters last given to MeasureAgainst, so that call has to
    // come before the run starts.
    digest_ = TRunDigest::Of(params_);
    progress_ = TRunProgress{};
    charts_.RunStarted();
    const QString started = QString::fromStdString(RunStartAnnouncement());
    runState_.setText(started);
    Announce(window_, started, kStartVoice);
    // The first tick comes 250 ms later; until then the line keeps the start's words, and a
    // shorter run goes straight to its end's words.
    progressTimer_.start();
}

void TRunAnnouncement::StepAccepted(const TStepReport& report)
{
    digest_.Add(report);
    progress_.T = report.T;
    // Taken from the digest after Add, so the line and the descriptions share one count.
    progress_.Accepted = digest_.Steps;
    charts_.StepAccepted(report);
}

void TRunAnnouncement::AttemptMade(const TAttemptReport& attempt)
{
    progress_.Step = attempt.Step;
    if (attempt.Decision == sdReject)
        ++progress_.Rejected;
    charts_.AttemptMade(attempt);
}

void TRunAnnouncement::Progressed(int rejected, double step)
{
    // A total since the run's start, so it replaces the count: 3 and then 5 leave 5, not 8.
    progress_.Rejected = rejected;
    progress_.Step = step;
}

void TRunAnnouncement::RunEnded(const TRunSummary& summary)
{
    DescribeCharts();
    Ended(QString::fromStdString(RunEndAnnouncement(digest_, summary, UserSymbols())));
}

void TRunAnnouncement::RunStopped(const TRunSummary& summary)
{
    DescribeCharts();
    Ended(QString::fromStdString(RunStoppedAnnouncement(digest_, summary, UserSymbols())));
}

void TRunAnnouncement::ShowProgress()
{
    runState_.setText(QString::fromStdString(RunProgressLine(progress_, UserSymbols())));
}

void TRunAnnouncement::Ended(const QString& words)
{
    progressTimer_.stop();
    // What the screen reader hears stays on the screen.
    runState_.setText(words);
    Announce(window_, words);
}

void TRunAnnouncement::AttemptPaused(const TAttemptReport& attempt)
{
    progressTimer_.stop();
    const QString words = QString::fromStdString(AttemptCommentary(attempt, UserSymbols()));
    runState_.setText(words);
    Announce(window_, words);
}

void TRunAnnouncement::GoingOn()
{
    // Shown at once, or the paused attempt's words would stay until the first tick.
    ShowProgress();
    progressTimer_.start();
}

void TRunAnnouncement::DescribeCharts()
{
    const TNumberSymbols symbols = UserSymbols();
    chartPath_.setAccessibleDescription(QString::fromStdString(PathDescription(digest_, symbols)));
    chartDiff_.setAccessibleDescription(QString::fromStdString(LocalErrorDescription(digest_, symbols)));
    chartGlobDiff_.setAccessibleDescription(QString::fromStdString(GlobalErrorDescription(digest_, symbols)));
}
