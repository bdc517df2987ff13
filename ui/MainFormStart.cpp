// The Start command of the main window.

#include "MainForm.h"

#include "IntegrationRun.h"
#include "MainFormExport.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"

TRunParams& CurrentRunParams()
{
    static TRunParams params;
    return params;
}

namespace
{

// Reads the entries into the parameter set one at a time, in this order
// (not the order on the screen); a field changes only when its own entry
// converts, and the reading stops at the first entry that does not. The
// method is taken only when all twelve have been read.
void ReadEntries(TMForm& form, TRunParams& params)
{
    params.ParamA = StrToFloat(form.edParamA->text());
    params.Xmin = StrToFloat(form.edXmin->text());
    params.Xmax = StrToFloat(form.edXmax->text());
    params.Ymin = StrToFloat(form.edYmin->text());
    params.Ymax = StrToFloat(form.edYmax->text());
    params.X0 = StrToFloat(form.edX0->text());
    params.Y0 = StrToFloat(form.edY0->text());
    params.LocDifParam = StrToFloat(form.edLocDifParam->text());
    params.StepsNum = form.cspedStepsNum->GetValue();
    params.Time = StrToFloat(form.edTime->text());
    params.StartStep = StrToFloat(form.edStartStep->text());
    params.BordAqq = StrToFloat(form.edBordAqq->text());
    params.MetChoose = form.rgrMetChoose->ItemIndex() == 1 ? mkHeun : mkMidpoint;
}

} // namespace

void TMForm::bbtnCalcStartClick(QObject*)
{
    // The window handles no input during a run, but whatever else it handles
    // between steps must not start a second run inside the first; nor may a
    // click that was held back start one in a window that has closed.
    if (TKeptAliveRun::Running() || !isVisible())
        return;
    TRunParams& params = CurrentRunParams();
    try
    {
        ReadEntries(*this, params);
    }
    catch (...)
    {
        // The command ends here: running, or even judging, a set that mixes
        // this press's values with older ones would only mislead.
        ShowMessage(QStringLiteral("Синтаксические ошибки во введённых данных!!!"));
        return;
    }

    if (!ValidateRunParams(params))
    {
        ShowMessage(QStringLiteral("Введённые данные не имеют смысла!!!"));
        return;
    }

    // A floating-point fault leaves the run uncaught; the handler boundary
    // shows it in the standard error box, and the charts keep what was drawn.
    // A request to close the window ends the run after the current step, and
    // then the window closes as it was asked to.
    bool closeRequested = false;
    ShownRunParams() = params;
    {
        TKeptAliveRun run(*ResultCharts, *this);
        try
        {
            RunIntegration(params, run);
        }
        catch (const TRunClosed&)
        {
        }
        // Also when the request came with the last step and the run ended as usual.
        closeRequested = run.CloseRequested();
    }
    if (closeRequested)
        close();
}
