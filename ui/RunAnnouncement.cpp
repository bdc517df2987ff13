#include "RunAnnouncement.h"

#include "AccessibleParts.h"
#include "NumberConversion.h"

#include <QWidget>

#include <algorithm>

namespace
{

// Three significant digits: enough to hear, short enough to listen to.
QString Spoken(double value)
{
    return UserNumberLocale().toString(value, 'g', 3);
}

QString EndText(TRunEnd end)
{
    switch (end)
    {
    case reStopRule:
        return QStringLiteral("траектория дошла до границы области или до времени T");
    case reBudget:
        return QStringLiteral("исчерпано число шагов метода");
    case reFault:
        return QStringLiteral("ошибка вычислений с плавающей точкой");
    }
    return QString();
}

} // namespace

void TRunDigest::Add(const TStepReport& report)
{
    if (Steps == 0)
    {
        XMin = XMax = report.XPrev;
        YMin = YMax = report.YPrev;
    }
    ++Steps;
    XMin = std::min({XMin, report.XPrev, report.XNew});
    XMax = std::max({XMax, report.XPrev, report.XNew});
    YMin = std::min({YMin, report.YPrev, report.YNew});
    YMax = std::max({YMax, report.YPrev, report.YNew});
    LocErrMax = std::max(LocErrMax, report.LocErr);
    LocErrEstMax = std::max(LocErrEstMax, report.LocErrEst);
    GlobErrMax = std::max(GlobErrMax, report.GlobErr);
    GlobErrLast = report.GlobErr;
}

QString PathDescription(const TRunDigest& digest)
{
    if (digest.Steps == 0)
        return QStringLiteral("траектория: шагов нет");
    return QStringLiteral("траектория: шагов %1, X от %2 до %3, Y от %4 до %5")
        .arg(digest.Steps)
        .arg(Spoken(digest.XMin), Spoken(digest.XMax), Spoken(digest.YMin), Spoken(digest.YMax));
}

QString LocalErrorDescription(const TRunDigest& digest)
{
    if (digest.Steps == 0)
        return QStringLiteral("локальная погрешность: шагов нет");
    return QStringLiteral("наибольшая локальная погрешность %1, оценка %2")
        .arg(Spoken(digest.LocErrMax), Spoken(digest.LocErrEstMax));
}

QString GlobalErrorDescription(const TRunDigest& digest)
{
    if (digest.Steps == 0)
        return QStringLiteral("глобальная погрешность: шагов нет");
    return QStringLiteral("глобальная погрешность в конце %1, наибольшая %2")
        .arg(Spoken(digest.GlobErrLast), Spoken(digest.GlobErrMax));
}

QString RunEndAnnouncement(const TRunDigest& digest, const TRunSummary& summary)
{
    QString text = QStringLiteral("Расчёт окончен: %1. Шагов принято: %2, отвергнуто: %3.")
                       .arg(EndText(summary.End))
                       .arg(summary.Accepted)
                       .arg(summary.Rejected);
    if (digest.Steps > 0)
        text += QStringLiteral(" Глобальная погрешность в конце: %1.").arg(Spoken(digest.GlobErrLast));
    return text;
}

QString RunStoppedAnnouncement(const TRunDigest& digest)
{
    QString text = QStringLiteral("Расчёт остановлен клавишей Esc. Шагов принято: %1.").arg(digest.Steps);
    if (digest.Steps > 0)
        text += QStringLiteral(" Глобальная погрешность в конце: %1.").arg(Spoken(digest.GlobErrLast));
    return text;
}

TRunAnnouncement::TRunAnnouncement(TRunSink& charts, QWidget& window, QWidget& chartPath, QWidget& chartDiff,
                                   QWidget& chartGlobDiff)
    : charts_(charts), window_(window), chartPath_(chartPath), chartDiff_(chartDiff), chartGlobDiff_(chartGlobDiff)
{
    DescribeCharts();
}

void TRunAnnouncement::RunStarted()
{
    digest_ = TRunDigest{};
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
    Announce(window_, RunEndAnnouncement(digest_, summary));
}

void TRunAnnouncement::RunStopped()
{
    DescribeCharts();
    Announce(window_, RunStoppedAnnouncement(digest_));
}

void TRunAnnouncement::DescribeCharts()
{
    chartPath_.setAccessibleDescription(PathDescription(digest_));
    chartDiff_.setAccessibleDescription(LocalErrorDescription(digest_));
    chartGlobDiff_.setAccessibleDescription(GlobalErrorDescription(digest_));
}
