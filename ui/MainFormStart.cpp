// The Start command of the main window.

#include "MainForm.h"

#include "FloatingPointFault.h"
#include "IntegrationRun.h"
#include "MainFormExport.h"
#include "MainFormOptions.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"
#include "StartReading.h"
#include "UiTexts.h"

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
    if (TKeptAliveRun::Running() || !isVisible())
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
    RunAnnouncement->MeasureAgainst(params.Exact);
    ShownRunParams() = params;
    ShownRunStopped() = false;
    {
        ResultCharts->PrepareRun(params);
        TKeptAliveRun run(*RunAnnouncement, *this);
        try
        {
            RunAnnouncement->RunEnded(RunIntegration(params, run));
        }
        catch (const TRunClosed&)
        {
            ShownRunStopped() = true;
        }
        catch (const TRunStopped&)
        {
            ShownRunStopped() = true;
            // Esc: the run ends where it is, with no message; the charts keep its picture.
            RunAnnouncement->RunStopped();
        }
        catch (const TFloatingPointFault& fault)
        {
            RunAnnouncement->RunEnded(fault.Summary());
            throw;
        }
        // Also when the request came with the last step and the run ended as usual.
        closeRequested = run.CloseRequested();
    }
    if (closeRequested)
        close();
}
