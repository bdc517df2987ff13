#pragma once
// The context menu of a chart, opened by a right click without a drag, or by
// the menu key or Shift+F10 on the focused chart, with the items of the table
// every front end shares (rules/ChartMenu.*).

#include <QString>

#include <functional>

class QWidget;
class TChart;

// What the menu does with the run rather than the picture.
struct TChartRunData
{
    std::function<bool()> Available;       // whether there is data to save now
    std::function<void(QWidget*)> Save;    // asks for a file and saves, dialogs over the given widget
    std::function<void(QWidget*)> SaveAttempts;  // the same for the run's attempts
    std::function<void()> CopyLink;        // hands out the entries as they are now
    std::function<bool()> PreciseExact;          // the one choice of the precise exact solution
    std::function<void(bool)> ChoosePreciseExact;
    // The error charts' logarithmic scale: whether it is on, and switching it
    // (both empty for a chart without it).
    std::function<bool()> LogScale;
    std::function<void(bool)> SetLogScale;
};

// Gives the chart its menu. fileStem names the picture the save dialog offers.
void AttachChartContextMenu(TChart& chart, const QString& fileStem, const TChartRunData& data);

// Asks for a file name in a save dialog with the given filters; the first
// filter's extension is added to a name that has none of its selected filter.
// An empty text when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QStringList& filters);

// The message box for a file that could not be written.
void ShowCannotWrite(const QString& path, const QString& reason);
