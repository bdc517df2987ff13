// The Start command of the main window.

#include "MainForm.h"

#include "FloatingPointFault.h"
#include "IntegrationRun.h"
#include "MainFormExport.h"
#include "MainFormOptions.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"
#include "StartReading.h"
#include "RunInput.h"
#include "UiTexts.h"
#include "WindowRun.h"

TRunParams& CurrentRunParams()
{
    static TRunParams params;
    return params;
}

void TMForm::FocusFailingEntry(const char* entryName)
{
    // The student goes straight to what to put right, its text ready to be typed over.
    if (!entryName)
        return;
    if (QLineEdit* edit = findChild<QLineEdit*>(entryName))
    {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
    else if (cspedStepsNum->objectName() == QLatin1String(entryName))
    {
        cspedStepsNum->setFocus(Qt::OtherFocusReason);
        cspedStepsNum->selectAll();
    }
}

void TMForm::bbtnCalcStartClick(QObject*)
{
    // The window handles no input during a run, but whatever else it handles
    // between steps must not start a second run inside the first; nor may a
    // click that was held back start one in a window that has closed.
    if (TWindowRun::Running() || !isVisible())
        return;
    TRunParams& params = CurrentRunParams();
    const char* entryRead = nullptr;
    try
    {
        ReadStartEntries(params, {
            [this, &entryRead](const char* editName) {
                entryRead = editName;
                return StrToFloat(findChild<QLineEdit*>(editName)->text());
            },
            [this] { return cspedStepsNum->GetValue(); },
            [this] { return rgrMetChoose->ItemIndex(); },
        });
    }
    catch (...)
    {
        // The command ends here: running, or even judging, a set that mixes
        // this press's values with older ones would only mislead.
        ShowMessage(QString::fromUtf8(UiText(kSyntaxErrorMessage)));
        // The entry that did not convert is the one being read.
        FocusFailingEntry(entryRead);
        return;
    }

    if (!ValidateRunParams(params))
    {
        ShowMessage(QString::fromUtf8(UiText(kSenselessMessage)));
        FocusFailingEntry(FirstFailingEntry(params));
        return;
    }

    // A new run is shown whole: every chart leaves its zoom for its automatic
    // axes before the run draws, or a zoom kept from the last run could show
    // nothing of this one.
    for (TChart* chart : {chartPath, chartDiff, chartGlobDiff})
        chart->UndoZoom();

    // A floating-point fault leaves the run uncaught; the handler boundary
    // shows it in the standard error box, and the charts keep what was drawn.
    // A request to close the window ends the run after the current step, and
    // then the window closes as it was asked to. Esc ends it the same way, and
    // the window stays.
    bool closeRequested = false;
    params.Exact = ChosenExact();
    RunAnnouncement->MeasureAgainst(params);
    ShownRunParams() = params;
    ShownRunStopped() = false;
    {
        ResultCharts->PrepareRun(params);
        TWindowRun run(*RunAnnouncement, [this] { ResultCharts->RefreshCharts(); }, *this, PartsHeldDuringARun());
        run.WhenPaused([this](const TAttemptReport& attempt) { RunAnnouncement->AttemptPaused(attempt); },
                       [this] { RunAnnouncement->GoingOn(); });
        run.SetProgressWatcher([this](std::int32_t rejected, double step) { RunAnnouncement->Progressed(rejected, step); });
        try
        {
            const TRunSummary summary = run.Run(params);
            closeRequested = run.CloseRequested();
            if (summary.End != reInterrupted)
                RunAnnouncement->RunEnded(summary);
            else
            {
                // The charts keep its picture, and its data end where they do.
                ShownRunStopped() = true;
                ShownRunAttempts() = summary.Attempts;
                if (!closeRequested)
                    RunAnnouncement->RunStopped(summary);
            }
        }
        catch (const TFloatingPointFault& fault)
        {
            RunAnnouncement->RunEnded(fault.Summary());
            throw;
        }
    }
    if (closeRequested)
        close();
}

std::vector<QWidget*> TMForm::PartsHeldDuringARun()
{
    std::vector<QWidget*> parts;
    for (const std::string& name : PartsHeldDuringRun())
        if (QWidget* part = findChild<QWidget*>(QString::fromStdString(name)))
            parts.push_back(part);
    parts.push_back(bbtnCalcStart);  // the window's Start is held too
    return parts;
}
