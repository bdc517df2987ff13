/*
 * Carries run settings between command-line options and the main window's entries, in both
 * directions. FillEntries writes option values into the entries and EntryOptionValues reads them
 * back, both converting by the user's number locale. The choice of exact solution has no entry:
 * ChosenExact holds it for the whole program.
 */
#include "MainFormOptions.h"

#include "MainFormExport.h"

#include "FormLayout.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"
#include "NumberText.h"

#include <QTimer>

void FillEntries(TMForm& form, const TEntrySettings& settings)
{
    const TNumberSymbols symbols = EntrySymbolsOf(UserNumberLocale());
    for (const auto& [option, value] : settings.Entries)
    {
        std::int32_t steps = 0;
        // The spin edit holds its value within its bounds, as it does once
        // the focus leaves it after typing.
        if (option->Entry == std::string_view(MainFormLayout().SpinEdit.Name) && ReadOptionInteger(value, steps))
            form.cspedStepsNum->SetValue(steps);
        else if (QLineEdit* edit = form.findChild<QLineEdit*>(QString::fromUtf8(option->Entry)))
            edit->setText(QString::fromStdString(EntryTextOfOptionValue(value, symbols)));
    }
    if (settings.Method)
        form.rgrMetChoose->SetItemIndex(*settings.Method == mkHeun ? 1 : 0);
    if (settings.Exact)
        ChosenExact() = *settings.Exact;
    // Only switches the logarithmic scale on; without the option the charts keep the scale they
    // have.
    if (settings.LogErrors)
        SetErrorChartsLogarithmic(form, true);
}

TExactKind& ChosenExact()
{
    static TExactKind exact = exSingle;
    return exact;
}

std::vector<std::string> EntryOptionValues(TMForm& form)
{
    const TNumberSymbols symbols = EntrySymbolsOf(UserNumberLocale());
    std::vector<std::string> values;
    for (const TRunOption& option : RunOptions())
    {
        // The step count is not a QLineEdit, so the search gives null for it and the spin edit's
        // text is taken.
        const QLineEdit* edit = form.findChild<QLineEdit*>(QString::fromUtf8(option.Entry));
        const QString text = edit ? edit->text() : form.cspedStepsNum->text();
        values.push_back(OptionValueOfEntryText(text.toStdString(), symbols));
    }
    return values;
}

// Index 1 is Heun, as FillEntries sets it; another index, even none chosen, counts as midpoint.
TMethodKind ChosenMethod(TMForm& form)
{
    return form.rgrMetChoose->ItemIndex() == 1 ? mkHeun : mkMidpoint;
}

// The Start command returns at once while the window is not visible, so a direct call before
// showing would do nothing.
void PressStartWhenShown(TMForm& form)
{
    // Queued: the message loop takes it once the window has been shown.
    QTimer::singleShot(0, &form, [&form] { CallHandler([&form] { form.bbtnCalcStartClick(&form); }); });
}
