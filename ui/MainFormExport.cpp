#include "MainFormExport.h"

#include "ChartContextMenu.h"
#include "ChartMenu.h"
#include "CsvReport.h"
#include "UiTexts.h"
#include "MainForm.h"
#include "MainFormOptions.h"
#include "MessageBoxes.h"
#include "WindowRun.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QSaveFile>

#include <functional>
#include <limits>
#include <ostream>
#include <streambuf>
#include <utility>

std::optional<TRunParams>& ShownRunParams()
{
    static std::optional<TRunParams> params;
    return params;
}

bool& ShownRunStopped()
{
    static bool stopped = false;
    return stopped;
}

std::int32_t& ShownRunAttempts()
{
    static std::int32_t attempts = 0;
    return attempts;
}

namespace {

// An output stream buffer over a Qt file, so the engine's CSV writer can fill it.
class TDeviceBuffer : public std::streambuf
{
public:
    explicit TDeviceBuffer(QIODevice& device) : device_(device) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        return device_.write(text, count) == count ? count : 0;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char character = traits_type::to_char_type(c);
        return device_.write(&character, 1) == 1 ? c : traits_type::eof();
    }

private:
    QIODevice& device_;
};

}  // namespace

namespace {

// Writes what write puts out to the file at path, or not at all.
template <class TWrite>
QString WriteShown(const QString& path, TWrite write)
{
    const std::optional<TRunParams>& params = ShownRunParams();
    if (!params)
        return QString::fromUtf8(UiText("нет расчёта"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    TDeviceBuffer buffer(file);
    std::ostream out(&buffer);
    write(*params, out);
    if (!out || !file.commit())
        return file.errorString();
    return QString();
}

}  // namespace

// The run is computed again: the engine gives the same bits every time. A run
// the user ended stopped right after as many reports as its chart has arrows.
QString WriteShownRunCsv(TMForm& form, const QString& path)
{
    return WriteShown(path, [&form](const TRunParams& params, std::ostream& out) {
        if (ShownRunStopped())
            WriteRunCsv(params, out, false, form.Series1->Count(), ShownRunAttempts());
        else
            WriteRunCsv(params, out);
    });
}

QString WriteShownAttemptsCsv(const QString& path)
{
    return WriteShown(path, [](const TRunParams& params, std::ostream& out) {
        WriteAttemptsCsv(params, out, ShownRunStopped() ? ShownRunAttempts() : std::numeric_limits<std::int32_t>::max());
    });
}

namespace {

void SaveShown(QWidget* parent, const char* caption, const char* fileName, const std::function<QString(const QString&)>& write)
{
    const QString path = AskSaveFileName(parent, QString::fromUtf8(UiText(caption)), QString::fromUtf8(fileName),
                                         {QString::fromUtf8(UiText(kDataFilter))});
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = write(path);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        ShowCannotWrite(path, failure);
}

// The window's "link" is its own command line: it opens the window with these
// entries and runs them; rk2trace's line goes with it for a report.
void CopyEntriesCommandLine(TMForm& form)
{
    const TRunHandout handout = HandOutRun(EntryOptionValues(form), ChosenMethod(form), UiLanguage(), ChosenExact(),
                                           form.chartDiff->Logarithmic());
    // Entries that do not read are named instead: such a line would not give the run.
    if (!handout.Refusal.empty()) {
        ShowMessage(QString::fromStdString(handout.Refusal));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(handout.WindowLine));
    ShowMessage(QString::fromStdString(UiFormat(kWindowLineCopiedMessage, {handout.WindowLine, handout.TraceLine})));
}

}  // namespace

void SetErrorChartsLogarithmic(TMForm& form, bool logarithmic)
{
    // One scale for both error charts, as the option and the link name it.
    for (TChart* chart : {form.chartDiff, form.chartGlobDiff})
        chart->SetLogarithmic(logarithmic);
}

void AttachResultChartMenus(TMForm& form)
{
    // Not during a run: what it would save is still growing.
    const TChartRunData data{[] { return ShownRunParams().has_value() && !TWindowRun::Running(); },
                             [&form](QWidget* parent) {
                                 SaveShown(parent, kSaveDataCaption, kDataFileName,
                                           [&form](const QString& path) { return WriteShownRunCsv(form, path); });
                             },
                             [](QWidget* parent) { SaveShown(parent, kSaveAttemptsCaption, kAttemptsFileName, WriteShownAttemptsCsv); },
                             [&form] { CopyEntriesCommandLine(form); },
                             [] { return ChosenExact() == exPrecise; },
                             [](bool precise) { ChosenExact() = precise ? exPrecise : exSingle; },
                             {}, {}};
    const std::pair<TChart*, const char*> charts[] = {
        {form.chartPath, "chartPath"}, {form.chartDiff, "chartDiff"}, {form.chartGlobDiff, "chartGlobDiff"}};
    TChartRunData errors = data;
    errors.LogScale = [&form] { return form.chartDiff->Logarithmic(); };
    errors.SetLogScale = [&form](bool on) { SetErrorChartsLogarithmic(form, on); };
    for (const auto& [chart, name] : charts)
        AttachChartContextMenu(*chart, QString::fromUtf8(ChartFileStem(name)), ChartHasLogScale(name) ? errors : data);
}
