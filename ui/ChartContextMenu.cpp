/*
 * Builds a chart's context menu anew for each request and carries out the chosen item. Picture
 * items work on the chart itself, while data, link and scale items call the functions handed over
 * in TChartRunData. A picture save goes through the file dialog, then the writer, and a failure
 * ends in a message box.
 */
#include "ChartContextMenu.h"

#include "Chart.h"
#include "ChartMenu.h"
#include "ChartPicture.h"
#include "MessageBoxes.h"
#include "UiTexts.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>

namespace {

// A text of the table in the program's language.
QString Said(const char* russian)
{
    return QString::fromUtf8(UiText(russian));
}

void SavePicture(TChart& chart, const QString& fileStem)
{
    QStringList filters;
    for (const TPictureFormat& format : PictureFormats())
        filters << Said(format.Filter);
    // The first picture format supplies both the suggested extension and the preselected filter,
    // so the order of PictureFormats() matters here.
    const QString path = AskSaveFileName(&chart, Said(kSavePictureCaption),
                                         fileStem + u'.' + QString::fromUtf8(PictureFormats().front().Extension), filters);
    if (path.isEmpty())
        return;
    // An empty text means the picture was written; otherwise it is the reason shown to the user.
    const QString failure = SaveChartPicture(path, chart);
    if (!failure.isEmpty())
        ShowCannotWrite(path, failure);
}

void ShowMenu(TChart& chart, const QPoint& at, const QString& fileStem, const TChartRunData& data,
              bool fromKeyboard)
{
    QMenu menu(&chart);
    for (const TChartMenuItem& item : ChartMenuItems()) {
        if (item.SeparatorBefore)
            menu.addSeparator();
        const QString text = Said(item.Text);
        switch (item.Action) {
        case cmCopyPicture:
            menu.addAction(text, &chart, [&chart] { QGuiApplication::clipboard()->setImage(ChartImage(chart)); });
            break;
        case cmSavePicture:
            menu.addAction(text, &chart, [&chart, fileStem] { SavePicture(chart, fileStem); });
            break;
        case cmSaveData:
            menu.addAction(text, &chart, [&chart, data] { data.Save(&chart); })
                ->setEnabled(data.Available && data.Available());
            break;
        case cmSaveAttempts:
            menu.addAction(text, &chart, [&chart, data] { data.SaveAttempts(&chart); })
                ->setEnabled(data.Available && data.Available());
            break;
        case cmCopyLink:
            menu.addAction(text, &chart, [data] { data.CopyLink(); });
            break;
        case cmPreciseExact: {
            QAction* action = menu.addAction(text, &chart, [data](bool checked) { data.ChoosePreciseExact(checked); });
            action->setCheckable(true);
            // Called without a test, unlike LogScale below, so PreciseExact must be set for every
            // chart that gets this menu.
            action->setChecked(data.PreciseExact());
            break;
        }
        case cmUndoZoom:
            menu.addAction(text, &chart, [&chart] { chart.UndoZoom(); })->setEnabled(chart.Zoomed());
            break;
        case cmLogScale:
            // A chart without the scale gets no such item at all, rather than a disabled one.
            if (data.LogScale) {
                QAction* action = menu.addAction(text, &chart, [data] { data.SetLogScale(!data.LogScale()); });
                action->setCheckable(true);
                action->setChecked(data.LogScale());
            }
            break;
        }
    }
    // From the keyboard the first item is the current one, so that the arrow
    // keys and Enter go on from there and a screen reader reads it at once.
    if (fromKeyboard)
        QMetaObject::invokeMethod(&menu, [&menu] { menu.setActiveAction(menu.actions().constFirst()); },
                                  Qt::QueuedConnection);
    menu.exec(at);
}

}  // namespace

void AttachChartContextMenu(TChart& chart, const QString& fileStem, const TChartRunData& data)
{
    // The handlers keep their own copies of fileStem and data, so whatever those functions refer
    // to must last as long as the chart. Attaching twice would open two menus, one after the
    // other.
    QObject::connect(&chart, &TChart::RightClicked, &chart,
                     [&chart, fileStem, data](const QPoint& at) { ShowMenu(chart, at, fileStem, data, false); });
    QObject::connect(&chart, &TChart::MenuRequested, &chart,
                     [&chart, fileStem, data](const QPoint& at) { ShowMenu(chart, at, fileStem, data, true); });
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QStringList& filters)
{
    // Goes in as the preselected filter and comes back as the one the user left selected; filters
    // must not be empty.
    QString selected = filters.front();
    QString path = QFileDialog::getSaveFileName(parent, caption, QDir::current().filePath(suggestedName),
                                                filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return path;
    // "Рисунок SVG (*.svg)" gives "svg": a name with none of the offered
    // extensions gets the selected filter's.
    const QRegularExpression extensionOf(QStringLiteral("\\*\\.(\\w+)"));
    // Lower case lets "plot.SVG" count as having the svg extension.
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool offered = false;
    // Only the first extension in each filter is compared. With svg and png offered, "plot.v2" has
    // the suffix "v2", matches neither and becomes "plot.v2.svg" under the SVG filter.
    for (const QString& filter : filters)
        offered = offered || extensionOf.match(filter).captured(1) == suffix;
    const QRegularExpressionMatch selectedExtension = extensionOf.match(selected);
    if (!offered && selectedExtension.hasMatch())
        path += u'.' + selectedExtension.captured(1);
    return path;
}

void ShowCannotWrite(const QString& path, const QString& reason)
{
    ShowMessage(QString::fromStdString(UiFormat("Не удалось записать файл «{1}»:\n{2}",
                                                {QDir::toNativeSeparators(path).toStdString(), reason.toStdString()})));
}
