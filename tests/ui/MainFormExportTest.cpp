// What leaves the main window: the charts' context menu and the data of the
// shown run, which must be rk2trace's output for the same entries.

#include "Chart.h"
#include "ChartContextMenu.h"
#include "MainForm.h"
#include "WindowRun.h"
#include "MainFormExport.h"
#include "MainFormOptions.h"
#include "MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

class MainFormExportTest : public testing::Test
{
protected:
    MainFormExportTest()
        : previousPresenter(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown.push_back(r); }))
    {
        CurrentRunParams() = TRunParams{};
        ShownRunParams().reset();
        form.show();
    }

    ~MainFormExportTest() override
    {
        SetMessageBoxPresenter(previousPresenter);
        ChosenExact() = exSingle;
        CurrentRunParams() = TRunParams{};
        ShownRunParams().reset();
    }

    QByteArray SavedData()
    {
        const QString path = folder.filePath(QStringLiteral("run.csv"));
        const QString failure = WriteShownRunCsv(form, path);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QByteArray SavedAttempts()
    {
        const QString path = folder.filePath(QStringLiteral("attempts.csv"));
        const QString failure = WriteShownAttemptsCsv(path);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    static QByteArray Rk2trace(const QStringList& arguments)
    {
        QProcess trace;
        trace.start(QStringLiteral(RK2TRACE_PATH), arguments);
        trace.waitForFinished();
        return trace.readAllStandardOutput();
    }

    struct TItem
    {
        QString Text;
        bool Enabled;
        bool Checkable = false;
        bool Checked = false;
    };

    // The items of the menu a right click on the chart opens, as they are when
    // it opens; chosen is then triggered (or the menu just closed).
    std::vector<TItem> RightClickMenu(TChart& chart, const QString& chosen = QString())
    {
        std::vector<TItem> items;
        QTimer::singleShot(0, [&] {
            QMenu* menu = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shownMenu = qobject_cast<QMenu*>(widget); shownMenu && shownMenu->isVisible())
                    menu = shownMenu;
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    items.push_back(TItem{action->text(), action->isEnabled(), action->isCheckable(), action->isChecked()});
            for (QAction* action : menu->actions())
                if (action->text() == chosen) {
                    action->trigger();
                    menu->close();
                    return;
                }
            menu->close();
        });
        const QPoint at = chart.PlotRect().center();
        QTest::mousePress(&chart, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(&chart, Qt::RightButton, Qt::NoModifier, at);
        return items;
    }

    QTemporaryDir folder;
    std::vector<TMessageBoxRequest> shown;
    TMessageBoxPresenter previousPresenter;
    TMForm form;
};

TEST_F(MainFormExportTest, SavedDataIsRk2traceOutputForTheSameEntries)
{
    const struct
    {
        const char* what;
        QString paramA;
        int method;
        QStringList arguments;
    } cases[] = {
        {"defaults", QStringLiteral("1,0"), 0, {}},
        {"Heun", QStringLiteral("1,0"), 1, {QStringLiteral("--method"), QStringLiteral("heun")}},
        {"a fault at the first step", QStringLiteral("0"), 0, {QStringLiteral("--a"), QStringLiteral("0")}},
        {"a negative", QStringLiteral("-0,5"), 1,
         {QStringLiteral("--a"), QStringLiteral("-0.5"), QStringLiteral("--method"), QStringLiteral("heun")}},
    };
    for (const auto& c : cases) {
        form.edParamA->setText(c.paramA);
        form.rgrMetChoose->SetItemIndex(c.method);
        form.bbtnCalcStart->click();
        const QByteArray expected = Rk2trace(c.arguments);
        ASSERT_FALSE(expected.isEmpty()) << c.what;
        EXPECT_EQ(SavedData(), expected) << c.what;
        const QByteArray attempts = Rk2trace(QStringList{QStringLiteral("--attempts")} + c.arguments);
        ASSERT_TRUE(attempts.startsWith("Attempt,T,Step,")) << c.what;
        EXPECT_EQ(SavedAttempts(), attempts) << c.what;
    }
}

// After Esc the saved data are the run as far as the charts show it: rk2trace's
// lines for the same entries up to the last step drawn, not one step more,
// then the line that says the run was cut short. Stopped early and late. The
// saved attempts are rk2trace --attempts' lines up to the last attempt made,
// with the same line after them.
TEST_F(MainFormExportTest, DataSavedAfterEscEndAtTheLastStepShown)
{
    form.edLocDifParam->setText(QStringLiteral("1E-13"));
    form.cspedStepsNum->SetValue(1000000000);
    const QList<QByteArray> full =
        Rk2trace({QStringLiteral("--tol"), QStringLiteral("1e-13"), QStringLiteral("--steps"),
                  QStringLiteral("1000000000")})
            .split('\n');
    const QList<QByteArray> fullAttempts =
        Rk2trace({QStringLiteral("--attempts"), QStringLiteral("--tol"), QStringLiteral("1e-13"), QStringLiteral("--steps"),
                  QStringLiteral("1000000000")})
            .split('\n');
    for (const int after : {60, 4000}) {
        SCOPED_TRACE(after);
        TWindowRun::SetPauseAfter(after, [this] { QTest::keyClick(form.windowHandle(), Qt::Key_Escape); });
        form.bbtnCalcStart->click();
        TWindowRun::SetPauseAfter(0, nullptr);
        const int shownSteps = form.Series1->Count();
        ASSERT_EQ(shownSteps, after);
        ASSERT_LT(shownSteps + 2, full.size()) << "the run ended before Esc";
        QByteArray expected = full.mid(0, 1 + shownSteps).join('\n');
        // Its attempts: the fewest with which rk2trace's budget lets as many reports through.
        const auto accepted = [](int budget) {
            const QByteArray summary = Rk2trace({QStringLiteral("--tol"), QStringLiteral("1e-13"), QStringLiteral("--summary"),
                                                 QStringLiteral("--steps"), QString::number(budget)});
            const qsizetype at = summary.indexOf("accepted=") + 9;
            return summary.mid(at, summary.indexOf(' ', at) - at).toInt();
        };
        int low = shownSteps, high = 2 * shownSteps + 100;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (accepted(middle) < shownSteps)
                low = middle + 1;
            else
                high = middle;
        }
        const QByteArray interrupted = "\n# attempts=" + QByteArray::number(low) + " accepted=" + QByteArray::number(shownSteps)
                                       + " rejected=" + QByteArray::number(low - shownSteps) + " end=interrupted\n";
        EXPECT_EQ(SavedData(), expected + interrupted);
        ASSERT_LT(low + 2, fullAttempts.size());
        EXPECT_EQ(SavedAttempts(), fullAttempts.mid(0, 1 + low).join('\n') + interrupted);
    }
    EXPECT_TRUE(shown.empty());
}

// Each save item asks by its own caption under its own name, and writes what
// rk2trace prints for the run shown.
TEST_F(MainFormExportTest, EachSaveItemAsksForItsOwnFileAndWritesIt)
{
    form.rgrMetChoose->SetItemIndex(1);
    form.bbtnCalcStart->click();
    const struct
    {
        QString Item, Caption, Name;
        QStringList Arguments;
    } cases[] = {
        {QStringLiteral("Сохранить данные…"), QStringLiteral("Сохранить данные"), QStringLiteral("run.csv"),
         {QStringLiteral("--method"), QStringLiteral("heun")}},
        {QStringLiteral("Сохранить попытки…"), QStringLiteral("Сохранить попытки"), QStringLiteral("attempts.csv"),
         {QStringLiteral("--attempts"), QStringLiteral("--method"), QStringLiteral("heun")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item.toStdString());
        QString caption, offered;
        const QString path = folder.filePath(QStringLiteral("saved-") + c.Name);
        QTimer dialogs;
        QObject::connect(&dialogs, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogs.stop();
            caption = dialog->windowTitle();
            offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        dialogs.start(5);
        RightClickMenu(*form.chartDiff, c.Item);
        EXPECT_EQ(caption, c.Caption);
        EXPECT_EQ(offered, c.Name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), Rk2trace(c.Arguments));
    }
    EXPECT_TRUE(shown.empty());
}

// Paused after 43 reports, one attempt made (F9, rejected) and then Esc: the
// attempts end with that rejected one, and the last line of both files counts
// it, as the window's words at the stop do.
TEST_F(MainFormExportTest, AttemptsSavedAfterAPausedStepEndAtTheLastAttemptMade)
{
    struct TListener : QObject
    {
        QStringList Heard;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->property("rk2Announcer").isValid())
                Heard << static_cast<QWidget*>(watched)->accessibleName();
            return false;
        }
    } listener;
    qApp->installEventFilter(&listener);
    const auto press = [&](Qt::Key key) {
        const qsizetype before = listener.Heard.size();
        QTest::keyClick(form.windowHandle(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return listener.Heard.size() > before; }, 20000)) << key;
    };
    TWindowRun::SetPauseAfter(43, [&] {
        press(Qt::Key_F8);
        press(Qt::Key_F9);
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    });
    form.bbtnCalcStart->click();
    TWindowRun::SetPauseAfter(0, nullptr);
    qApp->removeEventFilter(&listener);
    ASSERT_EQ(form.Series1->Count(), 43);
    ASSERT_GE(listener.Heard.size(), 3);
    ASSERT_NE(listener.Heard[listener.Heard.size() - 2].indexOf(QStringLiteral("отвергнут")), -1) << "the step was not rejected";

    const QList<QByteArray> full = Rk2trace({QStringLiteral("--attempts")}).split('\n');
    int made = 0;
    for (int accepted = 0; accepted < 43; ++made)
        accepted += !full[1 + made].endsWith(",rejected");
    ++made;  // the rejected one after the pause
    ASSERT_TRUE(full[made].endsWith(",rejected"));
    const QByteArray interrupted = "\n# attempts=" + QByteArray::number(made) + " accepted=43 rejected="
                                   + QByteArray::number(made - 43) + " end=interrupted\n";
    EXPECT_EQ(SavedAttempts(), full.mid(0, 1 + made).join('\n') + interrupted);
    EXPECT_EQ(SavedData(), Rk2trace({}).split('\n').mid(0, 44).join('\n') + interrupted);
    EXPECT_NE(listener.Heard.back().indexOf(QStringLiteral("отвергнуто: ") + QString::number(made - 43)), -1)
        << listener.Heard.back().toStdString();
}

// The menu key and Shift+F10 on a focused chart open the menu a right click
// opens, its first item current so that the arrows and Enter go on from there.
TEST_F(MainFormExportTest, TheMenuKeyOpensTheChartsMenuAtItsFirstItem)
{
    form.bbtnCalcStart->click();
    for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff}) {
        const std::vector<TItem> byMouse = RightClickMenu(*chart);
        for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)}) {
            SCOPED_TRACE(keys.toCombined());
            std::vector<TItem> byKey;
            QString current;
            int looks = 0;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || (!menu->activeAction() && ++looks < 20))
                    return;  // the current item is set once the menu shows
                look.stop();
                for (QAction* action : menu->actions())
                    if (!action->isSeparator())
                        byKey.push_back(TItem{action->text(), action->isEnabled()});
                current = menu->activeAction() ? menu->activeAction()->text() : QString();
                menu->close();
            });
            look.start(5);
            chart->setFocus();
            QTest::keyClick(chart, keys.key(), keys.keyboardModifiers());
            ASSERT_EQ(byKey.size(), byMouse.size());
            for (std::size_t i = 0; i < byKey.size(); ++i) {
                EXPECT_EQ(byKey[i].Text, byMouse[i].Text);
                EXPECT_EQ(byKey[i].Enabled, byMouse[i].Enabled);
            }
            EXPECT_EQ(current, QStringLiteral("Копировать рисунок"));
        }
    }
}

// A press that starts no run leaves the shown run, and its data, as they were.
TEST_F(MainFormExportTest, APressWithoutARunKeepsTheShownRunsData)
{
    form.bbtnCalcStart->click();
    form.edXmin->setText(QStringLiteral("6"));  // reads, but makes no sense
    form.bbtnCalcStart->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(CurrentRunParams().Xmin, 6.0);
    EXPECT_EQ(SavedData(), Rk2trace({}));
}

TEST_F(MainFormExportTest, TheMenuOffersWhatThereIsToDoAndUnzooms)
{
    for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff}) {
        const std::vector<TItem> items = RightClickMenu(*chart);
        // The error charts end with their scale.
        ASSERT_EQ(items.size(), chart == form.chartPath ? 7u : 8u);
        EXPECT_EQ(items[0].Text, QStringLiteral("Копировать рисунок"));
        EXPECT_EQ(items[1].Text, QStringLiteral("Сохранить рисунок…"));
        EXPECT_EQ(items[2].Text, QStringLiteral("Сохранить данные…"));
        EXPECT_EQ(items[3].Text, QStringLiteral("Сохранить попытки…"));
        EXPECT_EQ(items[4].Text, QStringLiteral("Ссылка на эти данные"));
        EXPECT_EQ(items[5].Text, QStringLiteral("Точное решение: повышенной точности"));
        EXPECT_EQ(items[6].Text, QStringLiteral("Исходный масштаб"));
        EXPECT_FALSE(items[2].Enabled || items[3].Enabled) << "no run yet";
        EXPECT_TRUE(items[4].Enabled) << "the entries are always there to hand out";
        EXPECT_TRUE(items[5].Enabled && items[5].Checkable && !items[5].Checked) << "single precision by default";
        EXPECT_FALSE(items[6].Enabled) << "not zoomed";
    }
    form.bbtnCalcStart->click();
    for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff}) {
        for (int round = 0; round < 3; ++round) {
            const QRect plot = chart->PlotRect();
            chart->ZoomToRect(QRect(plot.center(), plot.bottomRight()));
            ASSERT_TRUE(chart->Zoomed());
            const std::vector<TItem> items = RightClickMenu(*chart, QStringLiteral("Исходный масштаб"));
            ASSERT_EQ(items.size(), chart == form.chartPath ? 7u : 8u);
            EXPECT_TRUE(items[2].Enabled && items[3].Enabled);
            EXPECT_TRUE(items[6].Enabled);
            EXPECT_FALSE(chart->Zoomed());
        }
    }
}

// «Логарифмическая шкала» on either error chart puts both on the scale, checked
// in both menus after; chosen again, both are back, as they were drawn before.
TEST_F(MainFormExportTest, TheScaleItemSwitchesBothErrorChartsAndBack)
{
    const QString item = QStringLiteral("Логарифмическая шкала");
    form.bbtnCalcStart->click();
    const QImage linear = form.chartGlobDiff->grab().toImage();
    std::vector<TItem> items = RightClickMenu(*form.chartDiff, item);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items.back().Text, item);
    EXPECT_FALSE(items.back().Checked);
    EXPECT_TRUE(form.chartDiff->Logarithmic() && form.chartGlobDiff->Logarithmic());
    EXPECT_FALSE(form.chartPath->Logarithmic());
    EXPECT_NE(form.chartGlobDiff->grab().toImage(), linear);
    items = RightClickMenu(*form.chartGlobDiff, item);
    EXPECT_TRUE(items.back().Checked);
    EXPECT_FALSE(form.chartDiff->Logarithmic() || form.chartGlobDiff->Logarithmic());
    EXPECT_EQ(form.chartGlobDiff->grab().toImage(), linear);
}

TEST_F(MainFormExportTest, CopyPutsTheChartAsShownOnTheClipboard)
{
    form.bbtnCalcStart->click();
    for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff}) {
        const QRect plot = chart->PlotRect();
        chart->ZoomToRect(QRect(plot.topLeft(), plot.center()));
        QGuiApplication::clipboard()->clear();
        RightClickMenu(*chart, QStringLiteral("Копировать рисунок"));
        const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(copied, chart->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// «Ссылка на эти данные» hands out the entries as they are now, not the shown
// run's: the window's command line goes on the clipboard, and it opens a
// window with the same entries and method; the box gives rk2trace's line too.
TEST_F(MainFormExportTest, TheLinkItemCopiesTheCommandLineThatOpensTheseEntries)
{
    form.bbtnCalcStart->click();
    form.edParamA->setText(QStringLiteral("-0,5"));
    form.edLocDifParam->setText(QStringLiteral("1E-6"));
    form.cspedStepsNum->SetText(QStringLiteral("250"));
    form.rgrMetChoose->SetItemIndex(1);
    shown.clear();
    QGuiApplication::clipboard()->clear();
    RightClickMenu(*form.chartDiff, QStringLiteral("Ссылка на эти данные"));
    const QString options = QStringLiteral("--a -0.5 --xmin -5 --xmax 5 --ymin -6 --ymax 6 --time 8 --x0 0.0 --y0 -5.5"
                                           " --tol 1E-6 --steps 250 --h0 0.001 --border 0.0001 --method heun");
    const QString line = QGuiApplication::clipboard()->text();
    EXPECT_EQ(line, QStringLiteral("rk2demo ") + options + QStringLiteral(" --start"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Команда, которая открывает окно с этими данными, скопирована в буфер обмена:\n")
                                 + line + QStringLiteral("\n\nТот же расчёт в rk2trace:\nrk2trace ") + options);

    std::vector<std::string> args;
    for (const QString& word : line.split(u' ').mid(1))
        args.push_back(word.toStdString());
    TWindowCommandLine parsed;
    std::string error;
    ASSERT_TRUE(ParseWindowCommandLine(args, parsed, error)) << error;
    TMForm opened;
    FillEntries(opened, parsed.Settings);
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        if (edit->objectName().isEmpty())
            continue;  // the spin edit's own line
        EXPECT_EQ(opened.findChild<QLineEdit*>(edit->objectName())->text(), edit->text()) << edit->objectName().toStdString();
    }
    EXPECT_EQ(opened.cspedStepsNum->GetValue(), 250);
    EXPECT_EQ(opened.rgrMetChoose->ItemIndex(), 1);
    EXPECT_TRUE(parsed.Settings.Start);
}

// Entries that would not give the run are named instead of handed out: the
// clipboard keeps what it had.
TEST_F(MainFormExportTest, TheLinkItemNamesTheEntriesThatDoNotReadInsteadOfCopying)
{
    form.edTime->setText(QStringLiteral("abc"));
    form.edY0->setText(QStringLiteral("1e999"));
    shown.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    RightClickMenu(*form.chartPath, QStringLiteral("Ссылка на эти данные"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Ссылка не дана: эти поля не читаются (time, y0):\n[0, T], где T = abc\n"
                                            "Y0 = 1e999\nИсправьте их и выберите «Ссылка на эти данные» снова."));
}

// The precise exact solution is one choice for the window, checked in every
// chart's menu once chosen in one; the runs started from then on are measured
// against it (their data are rk2trace's with --exact precise), the link hands
// it out, and the words of the run name it. Unchecked, all is as before.
TEST_F(MainFormExportTest, ThePreciseExactSolutionIsOneChoiceForTheWindow)
{
    const QString item = QStringLiteral("Точное решение: повышенной точности");
    RightClickMenu(*form.chartGlobDiff, item);
    for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff})
        EXPECT_TRUE(RightClickMenu(*chart)[5].Checked) << chart->objectName().toStdString();
    form.bbtnCalcStart->click();
    const QByteArray saved = SavedData();
    EXPECT_EQ(saved, Rk2trace({QStringLiteral("--exact"), QStringLiteral("precise")}));
    EXPECT_TRUE(saved.endsWith("end=stop exact=precise\n"));
    EXPECT_EQ(SavedAttempts(), Rk2trace({QStringLiteral("--attempts"), QStringLiteral("--exact"), QStringLiteral("precise")}));
    EXPECT_NE(form.chartDiff->accessibleDescription().indexOf(QStringLiteral("по точному решению повышенной точности")), -1);

    shown.clear();
    RightClickMenu(*form.chartDiff, QStringLiteral("Ссылка на эти данные"));
    const QString line = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" --method midpoint --exact precise --start"))) << line.toStdString();
    std::vector<std::string> args;
    for (const QString& word : line.split(u' ').mid(1))
        args.push_back(word.toStdString());
    TWindowCommandLine parsed;
    std::string error;
    ASSERT_TRUE(ParseWindowCommandLine(args, parsed, error)) << error;
    EXPECT_EQ(parsed.Settings.Exact, exPrecise);

    RightClickMenu(*form.chartPath, item);  // unchecked again
    EXPECT_FALSE(RightClickMenu(*form.chartDiff)[5].Checked);
    form.bbtnCalcStart->click();
    EXPECT_EQ(SavedData(), Rk2trace({}));
    EXPECT_EQ(form.chartDiff->accessibleDescription().indexOf(QStringLiteral("повышенной точности")), -1);
}

// A run whose tolerance is below the single exact solution's own error says
// so at its end and names the precise one; measured against that, it does not.
TEST_F(MainFormExportTest, ARunBelowTheSingleExactSolutionsOwnErrorNamesThePreciseOne)
{
    const QString floor = QStringLiteral("Допуск 1E-09 меньше собственной погрешности точного решения");
    const QString item = QStringLiteral("«Точное решение: повышенной точности»");
    form.edLocDifParam->setText(QStringLiteral("1E-9"));
    form.cspedStepsNum->SetValue(400);
    form.bbtnCalcStart->click();
    const QString said = form.labRunState->text();
    EXPECT_NE(said.indexOf(floor), -1) << said.toStdString();
    EXPECT_NE(said.indexOf(item), -1) << said.toStdString();
    RightClickMenu(*form.chartDiff, QStringLiteral("Точное решение: повышенной точности"));
    form.bbtnCalcStart->click();
    EXPECT_EQ(form.labRunState->text().indexOf(floor), -1) << form.labRunState->text().toStdString();
    form.edLocDifParam->setText(QStringLiteral("0,0001"));
    RightClickMenu(*form.chartDiff, QStringLiteral("Точное решение: повышенной точности"));  // single again
    form.bbtnCalcStart->click();
    EXPECT_EQ(form.labRunState->text().indexOf(QStringLiteral("меньше собственной погрешности")), -1);
}

TEST_F(MainFormExportTest, AFileThatCannotBeWrittenGivesItsReason)
{
    form.bbtnCalcStart->click();
    const QString failure = WriteShownRunCsv(form, folder.filePath(QStringLiteral("no/such/folder/run.csv")));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("no/such/folder/run.csv"))));
}

} // namespace

// The name a save dialog gives: as typed where it ends in an offered
// extension (in any case), else with the chosen filter's extension added;
// "x.png" never becomes "x.png.png".
TEST(SaveDialog, ANameGetsTheChosenExtensionOnlyWhereItHasNoneOffered)
{
    QTemporaryDir folder;
    const QStringList filters = {QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("Рисунок SVG (*.svg)")};
    const struct
    {
        const char* Typed;
        int Filter;
        const char* Given;
    } cases[] = {
        {"x.png", 0, "x.png"},     {"x.PNG", 0, "x.PNG"},   {"x.svg", 0, "x.svg"},
        {"x.png", 1, "x.png"},     {"x", 1, "x.svg"},       {"x", 0, "x.png"},
        {"x.txt", 0, "x.txt.png"}, {"x.png.txt", 1, "x.png.txt.svg"},
    };
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(filters[c.Filter]);
            dialog->selectFile(QDir(folder.path()).filePath(QString::fromLatin1(c.Typed)));
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its Save button calls it
        });
        const QString given = AskSaveFileName(nullptr, QStringLiteral("Сохранить рисунок"), QStringLiteral("chart.png"), filters);
        EXPECT_EQ(given.toStdString(), QDir(folder.path()).filePath(QString::fromLatin1(c.Given)).toStdString())
            << c.Typed << " " << c.Filter;
    }
}
