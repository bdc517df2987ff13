#include "RunAnnouncement.h"

#include "AccessibleParts.h"
#include "NumberConversion.h"
#include "RunWords.h"

#include <QWidget>

namespace
{

TNumberSymbols UserSymbols()
{
    return EntrySymbolsOf(UserNumberLocale());
}

} // namespace

TRunAnnouncement::TRunAnnouncement(TRunSink& charts, QWidget& window, QWidget& chartPath, QWidget& chartDiff,
                                   QWidget& chartGlobDiff)
    : charts_(charts), window_(window), chartPath_(chartPath), chartDiff_(chartDiff), chartGlobDiff_(chartGlobDiff)
{
    DescribeCharts();
}

void TRunAnnouncement::RunStarted()
{
    digest_ = TRunDigest{};
    digest_.Exact = exact_;
    charts_.RunStarted();
}

void TRunAnnouncement::StepAccepted(const TStepReport& report)
{
    digest_.Add(report);
    charts_.StepAccepted(report);
}

void TRunAnnouncement::RunEnded(const TRunSummary& summary)
{
    DescribeCharts();
    Announce(window_, QString::fromStdString(RunEndAnnouncement(digest_, summary, UserSymbols())));
}

void TRunAnnouncement::RunStopped(const TRunSummary& summary)
{
    DescribeCharts();
    Announce(window_, QString::fromStdString(RunStoppedAnnouncement(digest_, summary, UserSymbols())));
}

void TRunAnnouncement::AttemptPaused(const TAttemptReport& attempt)
{
    Announce(window_, QString::fromStdString(AttemptCommentary(attempt, UserSymbols())));
}

void TRunAnnouncement::DescribeCharts()
{
    const TNumberSymbols symbols = UserSymbols();
    chartPath_.setAccessibleDescription(QString::fromStdString(PathDescription(digest_, symbols)));
    chartDiff_.setAccessibleDescription(QString::fromStdString(LocalErrorDescription(digest_, symbols)));
    chartGlobDiff_.setAccessibleDescription(QString::fromStdString(GlobalErrorDescription(digest_, symbols)));
}
