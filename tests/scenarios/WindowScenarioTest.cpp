// The table of scenarios (scenarios.json) played on the window through its
// real widgets: entries typed, Start pressed, Esc at a known step, charts
// dragged, keys pressed on a chart, splitters dragged, items chosen from a
// chart's menu, message boxes shown and closed by a key or their button. What
// the user got must be the row's: the boxes' texts, the entry focused after
// them, every announcement, the charts' descriptions, where every part is,
// the saved data to the byte and the charts' pictures to the pixel. The page plays the same rows
// (web/tests/scenarios.test.mjs), against the same expected files.
//
// RK2_SCENARIOS_WRITE=FILE writes what the window gave instead of comparing:
// the pictures and data into expected/, the texts into FILE.

#include "Chart.h"
#include "FormLayout.h"
#include "MainForm.h"
#include "Splitter.h"
#include "WindowRun.h"
#include "MainFormCharts.h"
#include "MainFormExport.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

// A row is named by its name in the test's messages.
void PrintTo(const QJsonObject& row, std::ostream* out)
{
    *out << row[QStringLiteral("name")].toString().toStdString();
}

namespace
{

const QString ScenarioDir = QStringLiteral(SCENARIO_DIR);

QJsonObject Table()
{
    QFile file(ScenarioDir + QStringLiteral("/scenarios.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString WriteFile()
{
    return qEnvironmentVariable("RK2_SCENARIOS_WRITE");
}

// The rows the window plays (a row may be the page's alone: the window has no «Стоп» button).
std::vector<QJsonObject> WindowRows()
{
    std::vector<QJsonObject> rows;
    for (const QJsonValue row : Table().value(QStringLiteral("rows")).toArray()) {
        const QJsonArray editions = row[QStringLiteral("editions")].toArray();
        if (editions.isEmpty() || editions.contains(QStringLiteral("window")))
            rows.push_back(row.toObject());
    }
    return rows;
}

// Announcements as a screen reader gets them: the window's hidden notification
// part shows itself with each one.
class TAnnouncementListener : public QObject
{
public:
    TAnnouncementListener() { qApp->installEventFilter(this); }
    ~TAnnouncementListener() override { qApp->removeEventFilter(this); }

    QStringList Heard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->property("rk2Announcer").isValid())
            Heard << static_cast<QWidget*>(watched)->accessibleName();
        return false;
    }
};

QByteArray Rk2trace(const QJsonArray& arguments)
{
    QStringList list;
    for (const QJsonValue argument : arguments)
        list << argument.toString();
    QProcess trace;
    trace.start(QStringLiteral(RK2TRACE_PATH), list);
    trace.waitForFinished();
    return trace.readAllStandardOutput();
}

QImage Picture(QWidget& chart)
{
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QJsonArray BoxOf(const QRect& box)
{
    return {box.left(), box.top(), box.width(), box.height()};
}

// The names of a table of the layout's parts.
template <typename TPart>
std::vector<const char*> PartNames(std::span<const TPart> table)
{
    std::vector<const char*> names;
    for (const TPart& part : table)
        names.push_back(part.Name);
    return names;
}

// Where the chart put its parts: the plot, the legend and each label drawn
// (its text and box). The page must put them at the same pixels: its
// pictures may differ from the window's by antialiasing, its layout not at all.
QJsonObject LayoutOf(const TChart& chart)
{
    QJsonObject labels;
    const std::pair<const char*, const TChartAxis*> axes[] = {
        {"left", &chart.LeftAxis()}, {"right", &chart.RightAxis()}, {"top", &chart.TopAxis()}, {"bottom", &chart.BottomAxis()}};
    for (const auto& [name, axis] : axes) {
        QJsonArray drawn;
        for (const TChart::TDrawnLabel& label : chart.DrawnLabels(*axis))
            drawn.append(QJsonArray{label.Text, label.Box.left(), label.Box.top(), label.Box.width(), label.Box.height()});
        if (!drawn.isEmpty())
            labels[QString::fromLatin1(name)] = drawn;
    }
    return {{QStringLiteral("plot"), BoxOf(chart.PlotRect())}, {QStringLiteral("legend"), BoxOf(chart.LegendRect())},
            {QStringLiteral("labels"), labels}};
}

// The file of a picture's layout, beside the picture.
QString LayoutFile(const QString& picture)
{
    return ScenarioDir + QStringLiteral("/expected/") + QString(picture).replace(QStringLiteral(".png"), QStringLiteral(".layout.json"));
}

class WindowScenario : public testing::TestWithParam<QJsonObject>
{
protected:
    WindowScenario()
        : previousPresenter(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { BoxShown(r); }))
    {
        CurrentRunParams() = TRunParams{};
        ShownRunParams().reset();
        const QJsonArray size = Table().value(QStringLiteral("window")).toArray();
        form.resize(size[0].toInt(), size[1].toInt());
        form.show();
    }

    ~WindowScenario() override
    {
        TWindowRun::SetPauseAfter(0, nullptr);
        SetMessageBoxPresenter(previousPresenter);
        CurrentRunParams() = TRunParams{};
        ShownRunParams().reset();
    }

    TChart& Chart(const QJsonValue& name)
    {
        const QString chart = name.toString();
        return chart == QStringLiteral("chartPath") ? *form.chartPath
               : chart == QStringLiteral("chartDiff") ? *form.chartDiff
                                                      : *form.chartGlobDiff;
    }

    void Type(const QString& entry, const QString& text)
    {
        if (entry == QStringLiteral("cspedStepsNum"))
            form.cspedStepsNum->SetText(text);
        else
            form.findChild<QLineEdit*>(entry)->setText(text);
    }

    void Drag(TChart& chart, Qt::MouseButton button, const QJsonArray& from, const QJsonArray& to)
    {
        const QPoint a(from[0].toInt(), from[1].toInt()), b(to[0].toInt(), to[1].toInt());
        QTest::mousePress(&chart, button, {}, a);
        QTest::mouseMove(&chart, (a + b) / 2);
        QTest::mouseMove(&chart, b);
        QTest::mouseRelease(&chart, button, {}, b);
    }

    // A key pressed on a chart, by the page's name of it.
    void PressKey(TChart& chart, const QString& key)
    {
        const std::pair<const char*, Qt::Key> keys[] = {
            {"ArrowLeft", Qt::Key_Left}, {"ArrowRight", Qt::Key_Right}, {"ArrowUp", Qt::Key_Up},
            {"ArrowDown", Qt::Key_Down}, {"+", Qt::Key_Plus}, {"-", Qt::Key_Minus}, {"Home", Qt::Key_Home}};
        for (const auto& [name, code] : keys)
            if (key == QLatin1String(name))
                return QTest::keyClick(&chart, code);
        ADD_FAILURE() << "a key the window cannot press: " << key.toStdString();
    }

    // A splitter dragged from its middle by (dx, dy).
    void DragSplitter(const QString& name, const QJsonArray& by)
    {
        TSplitter* splitter = name == QStringLiteral("Splitter1") ? form.Splitter1 : form.Splitter2;
        const QPoint from = splitter->rect().center(), to = from + QPoint(by[0].toInt(), by[1].toInt());
        QTest::mousePress(splitter, Qt::LeftButton, {}, from);
        QTest::mouseMove(splitter, (from + to) / 2);
        QTest::mouseMove(splitter, to);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, to);
    }

    // An item of the chart's menu, opened by a right click in the middle of
    // the plot and chosen as a user would; a disabled item does nothing.
    void ChooseFromMenu(TChart& chart, const QString& item)
    {
        bool found = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            look.stop();
            for (QAction* action : menu->actions())
                if (action->text() == item) {
                    found = true;
                    action->trigger();
                }
            menu->close();
        });
        look.start(5);
        QTest::mouseClick(&chart, Qt::RightButton, {}, chart.PlotRect().center());
        EXPECT_TRUE(found) << "no item " << item.toStdString() << " in the chart's menu";
    }

    // A box the row asked for: kept, shown as the window shows it, and closed
    // as the row's next action says.
    void BoxShown(const TMessageBoxRequest& request)
    {
        messages.append(QJsonObject{{QStringLiteral("text"), request.Text},
                                    {QStringLiteral("error"), request.Kind == TMessageBoxKind::mbError}});
        const QJsonObject next = next_ < actions_.size() ? actions_[next_].toObject() : QJsonObject{};
        if (next[QStringLiteral("do")] != QStringLiteral("closeMessage")) {
            ADD_FAILURE() << "a box the row does not close: " << request.Text.toStdString();
            return;
        }
        ++next_;
        const bool byEsc = next[QStringLiteral("by")] == QStringLiteral("Esc");
        QPointer<QWidget> shown;
        QTimer::singleShot(0, [byEsc, &shown] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            shown = box;
            if (byEsc)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->findChild<QPushButton*>()->click();
        });
        // This box, if it does not close as asked, is closed here after saying so: a
        // guard against a hang, not a measure (the key or the click closes it at once).
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this, &shown] {
            if (shown && shown->isVisible()) {
                messages.append(QStringLiteral("a box stayed open"));
                shown->close();
            }
        });
        guard.start(20000);
        previousPresenter(request);
    }

    // A chart's menu opened (as ChooseFromMenu opens it) and closed by Esc, as a user would.
    void EscInMenu(TChart& chart)
    {
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (!menu)
                return;
            look.stop();
            QTest::keyClick(menu, Qt::Key_Escape);
            if (QApplication::activePopupWidget() != nullptr) {
                messages.append(QStringLiteral("a menu stayed open"));
                menu->close();
            }
        });
        look.start(5);
        QTest::mouseClick(&chart, Qt::RightButton, {}, chart.PlotRect().center());
    }

    // About opened by F1: Esc leaves it open, Enter closes it.
    void AboutByKeys()
    {
        bool opened = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* about = QApplication::activeModalWidget();
            if (!about)
                return;
            look.stop();
            opened = true;
            QTest::keyClick(about, Qt::Key_Escape);
            if (!about->isVisible()) {
                messages.append(QStringLiteral("Esc closed About"));
                return;
            }
            QTest::keyClick(about, Qt::Key_Return);
            if (about->isVisible()) {
                messages.append(QStringLiteral("About stayed open"));
                about->close();
            }
        });
        look.start(5);
        // F1 is the window's shortcut: it acts in the active window.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(form.windowHandle(), Qt::Key_F1);
        EXPECT_TRUE(opened) << "F1 did not open About";
    }

    // A key of a run, F8 or F9, pressed on the window; "heard": the words it
    // brings are waited for (the engine answers it on its own thread).
    void RunKey(const QJsonObject& step)
    {
        const QString name = step[QStringLiteral("key")].toString();
        const Qt::Key key = name == QStringLiteral("F8") ? Qt::Key_F8 : name == QStringLiteral("F9") ? Qt::Key_F9 : Qt::Key_unknown;
        ASSERT_NE(key, Qt::Key_unknown) << name.toStdString();
        const qsizetype before = heard_->Heard.size();
        QTest::keyClick(form.windowHandle(), key);
        // The bound only guards against a hang.
        if (step[QStringLiteral("heard")].toBool()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return heard_->Heard.size() > before; }, 20000))
                << name.toStdString() << " brought no words";
            // and the line under the charts shows them
            if (!heard_->Heard.isEmpty() && form.labRunState->text() != heard_->Heard.last())
                messages.append(QStringLiteral("the line shows: ") + form.labRunState->text());
        }
    }

    // Starts a run; an Esc or the actions of "during" at a known step come
    // while the run waits there.
    void Start(const QJsonObject& action)
    {
        const int escAfter = action[QStringLiteral("escAfter")].toInt();
        const int after = action[QStringLiteral("after")].toInt();
        if (escAfter > 0)
            TWindowRun::SetPauseAfter(escAfter, [this] { QTest::keyClick(form.windowHandle(), Qt::Key_Escape); });
        if (after > 0)
            TWindowRun::SetPauseAfter(after, [this, during = action[QStringLiteral("during")].toArray()] {
                PlayActions(during);
            });
        QTest::mouseClick(form.bbtnCalcStart, Qt::LeftButton);
        TWindowRun::SetPauseAfter(0, nullptr);
    }

    // Actions in turn; a box an action shows is closed as the next one says (BoxShown).
    void PlayActions(const QJsonArray& actions)
    {
        const QJsonArray outer = actions_;
        const qsizetype outerNext = next_;
        actions_ = actions;
        for (next_ = 0; next_ < actions_.size();) {
            const QJsonObject action = actions_[next_++].toObject();
            const QString what = action[QStringLiteral("do")].toString();
            if (what == QStringLiteral("start"))
                Start(action);
            else if (what == QStringLiteral("type"))
                Type(action[QStringLiteral("entry")].toString(), action[QStringLiteral("text")].toString());
            else if (what == QStringLiteral("zoom") || what == QStringLiteral("unzoom"))
                Drag(Chart(action[QStringLiteral("chart")]), Qt::LeftButton, action[QStringLiteral("from")].toArray(),
                     action[QStringLiteral("to")].toArray());
            else if (what == QStringLiteral("pan"))
                Drag(Chart(action[QStringLiteral("chart")]), Qt::RightButton, action[QStringLiteral("from")].toArray(),
                     action[QStringLiteral("to")].toArray());
            else if (what == QStringLiteral("key"))
                PressKey(Chart(action[QStringLiteral("chart")]), action[QStringLiteral("key")].toString());
            else if (what == QStringLiteral("splitter"))
                DragSplitter(action[QStringLiteral("name")].toString(), action[QStringLiteral("by")].toArray());
            else if (what == QStringLiteral("menu"))
                ChooseFromMenu(Chart(action[QStringLiteral("chart")]), action[QStringLiteral("item")].toString());
            else if (what == QStringLiteral("menuEsc"))
                EscInMenu(Chart(action[QStringLiteral("chart")]));
            else if (what == QStringLiteral("about"))
                AboutByKeys();
            else if (what == QStringLiteral("runKey"))
                RunKey(action);
            else
                ADD_FAILURE() << "an action the window cannot play: " << what.toStdString();
        }
        actions_ = outer;
        next_ = outerNext;
    }

    void Play(const QJsonObject& row)
    {
        for (const QString& entry : row[QStringLiteral("entries")].toObject().keys())
            Type(entry, row[QStringLiteral("entries")][entry].toString());
        if (row.contains(QStringLiteral("method")))
            form.rgrMetChoose->SetItemIndex(row[QStringLiteral("method")].toInt());
        PlayActions(row[QStringLiteral("actions")].toArray());
    }

    QByteArray SavedData()
    {
        const QString path = folder.filePath(QStringLiteral("run.csv"));
        const QString failure = WriteShownRunCsv(form, path);
        if (!failure.isEmpty())
            return failure.toUtf8();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir folder;
    QJsonArray messages;
    TMessageBoxPresenter previousPresenter;
    TMForm form;
    QJsonArray actions_;
    qsizetype next_ = 0;
    TAnnouncementListener* heard_ = nullptr;
};

TEST_P(WindowScenario, GivesTheTablesResults)
{
    const QJsonObject row = GetParam();
    const QJsonObject expect = row[QStringLiteral("expect")].toObject();
    TAnnouncementListener announcements;
    heard_ = &announcements;
    Play(row);
    QTest::qWait(20);

    QJsonObject descriptions;
    for (const char* name : {"chartPath", "chartDiff", "chartGlobDiff"})
        descriptions[QString::fromLatin1(name)] = Chart(QString::fromLatin1(name)).accessibleDescription();
    QJsonObject entries;
    for (const QString& entry : expect[QStringLiteral("entries")].toObject().keys())
        entries[entry] = entry == QStringLiteral("cspedStepsNum") ? form.cspedStepsNum->text()
                                                                  : form.findChild<QLineEdit*>(entry)->text();
    // Where every part of the layout's table is in the window's client area.
    QJsonObject parts;
    const TMainFormLayout& layout = MainFormLayout();
    std::vector<const char*> names;
    for (const auto& table : {PartNames(layout.Areas), PartNames(layout.Splitters), PartNames(layout.Labels),
                              PartNames(layout.Edits), PartNames(layout.Pictures)})
        names.insert(names.end(), table.begin(), table.end());
    names.insert(names.end(), {layout.SpinEdit.Name, layout.RadioGroup.Name, layout.StartButton.Name});
    for (const char* name : names) {
        const QWidget* part = form.findChild<QWidget*>(QString::fromLatin1(name));
        if (!part) {
            ADD_FAILURE() << "no part " << name;
            continue;
        }
        parts[QString::fromLatin1(name)] = BoxOf(QRect(part->mapTo(&form, QPoint(0, 0)), part->size()));
    }
    const QWidget* focused = form.focusWidget();
    const QJsonObject seen{{QStringLiteral("messages"), messages},
                           {QStringLiteral("focus"), focused ? focused->objectName() : QString()},
                           {QStringLiteral("announcements"), QJsonArray::fromStringList(announcements.Heard)},
                           {QStringLiteral("descriptions"), descriptions},
                           {QStringLiteral("entries"), entries},
                           {QStringLiteral("parts"), parts}};
    const QJsonObject csv = expect[QStringLiteral("csv")].toObject();
    const QJsonObject pictures = expect[QStringLiteral("pictures")].toObject();

    if (!WriteFile().isEmpty()) {
        QFile out(WriteFile());
        out.open(QIODevice::Append);
        out.write(QJsonDocument(QJsonObject{{row[QStringLiteral("name")].toString(), seen}}).toJson(QJsonDocument::Compact)
                  + "\n");
        if (!csv.isEmpty()) {
            QFile file(ScenarioDir + QStringLiteral("/expected/") + csv[QStringLiteral("file")].toString());
            file.open(QIODevice::WriteOnly);
            file.write(SavedData());
        }
        for (const QString& chart : pictures.keys()) {
            Picture(Chart(chart)).save(ScenarioDir + QStringLiteral("/expected/") + pictures[chart].toString());
            QFile layout(LayoutFile(pictures[chart].toString()));
            layout.open(QIODevice::WriteOnly);
            layout.write(QJsonDocument(LayoutOf(Chart(chart))).toJson(QJsonDocument::Compact) + "\n");
        }
        return;
    }

    for (const char* part : {"messages", "focus", "announcements", "descriptions", "entries", "parts"}) {
        const QString key = QString::fromLatin1(part);
        EXPECT_EQ(QJsonDocument(QJsonObject{{key, seen[key]}}).toJson().toStdString(),
                  QJsonDocument(QJsonObject{{key, expect[key].isUndefined() ? seen[key] : expect[key]}}).toJson().toStdString());
    }
    if (!csv.isEmpty()) {
        QFile file(ScenarioDir + QStringLiteral("/expected/") + csv[QStringLiteral("file")].toString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray expected = file.readAll();
        EXPECT_EQ(SavedData().toStdString(), expected.toStdString());
        // The expected data itself is rk2trace's, whole or up to where the run was stopped.
        const QByteArray trace = Rk2trace(csv[QStringLiteral("rk2trace")].toArray());
        if (const int steps = csv[QStringLiteral("steps")].toInt(); steps > 0) {
            const QList<QByteArray> lines = trace.split('\n');
            EXPECT_TRUE(expected.startsWith(lines.mid(0, steps + 1).join('\n') + '\n'));
        } else {
            EXPECT_EQ(expected.toStdString(), trace.toStdString());
        }
    }
    for (const QString& chart : pictures.keys()) {
        const QString path = ScenarioDir + QStringLiteral("/expected/") + pictures[chart].toString();
        const QImage expected(path);
        ASSERT_FALSE(expected.isNull()) << path.toStdString();
        EXPECT_TRUE(Picture(Chart(chart)) == expected.convertToFormat(QImage::Format_RGB32)) << chart.toStdString();
        QFile layout(LayoutFile(pictures[chart].toString()));
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly)) << layout.fileName().toStdString();
        EXPECT_EQ(QJsonDocument(LayoutOf(Chart(chart))).toJson().toStdString(),
                  QJsonDocument::fromJson(layout.readAll()).toJson().toStdString())
            << chart.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WindowScenario, testing::ValuesIn(WindowRows()),
                         [](const testing::TestParamInfo<QJsonObject>& info) {
                             return info.param[QStringLiteral("name")].toString().toStdString();
                         });

} // namespace
