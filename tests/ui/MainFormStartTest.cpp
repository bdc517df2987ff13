// The Start command: reading the entries in the user's locale, the two
// messages, the run drawn into the charts and a fault during the run.

#include "MainForm.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"
#include "WindowRun.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{

const char* const SyntaxError = "Синтаксические ошибки во введённых данных!!!";
const char* const Senseless = "Введённые данные не имеют смысла!!!";

class MainFormStartTest : public testing::Test
{
protected:
    MainFormStartTest()
        : previousPresenter(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown.push_back(r); }))
    {
        CurrentRunParams() = TRunParams{};
        form.show();
    }

    ~MainFormStartTest() override
    {
        SetMessageBoxPresenter(previousPresenter);
        SetUserNumberLocale(std::nullopt);
        CurrentRunParams() = TRunParams{};
    }

    void PressStart() { form.bbtnCalcStart->click(); }

    // Points in Series1, Series2 (arrows), Series3, Series5 and Series4.
    std::vector<int> Counts() const
    {
        return {form.Series1->Count(), form.Series2->Count(), form.Series3->Count(),
                form.Series5->Count(), form.Series4->Count()};
    }

    static std::vector<int> AfterSteps(int accepted)
    {
        // Each error curve starts with its seed point at the origin.
        return {accepted, accepted, accepted + 1, accepted + 1, accepted + 1};
    }

    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const TMessageBoxRequest& request : shown)
            texts.push_back(request.Text);
        return texts;
    }

    std::vector<TMessageBoxRequest> shown;
    TMessageBoxPresenter previousPresenter;
    TMForm form;
};

TEST_F(MainFormStartTest, DefaultsInACommaLocaleRunWithTheChosenMethodAndNoMessage)
{
    // The test program runs with LC_ALL=ru_RU.UTF-8: QLocale::system() itself.
    PressStart();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Counts(), AfterSteps(70));
    EXPECT_EQ(CurrentRunParams().MetChoose, mkMidpoint);

    form.rgrMetChoose->SetItemIndex(1);
    PressStart();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Counts(), AfterSteps(67));
    EXPECT_EQ(CurrentRunParams().MetChoose, mkHeun);

    const TRunParams& p = CurrentRunParams();
    EXPECT_EQ(p.ParamA, 1.0);
    EXPECT_EQ(p.Xmin, -5.0);
    EXPECT_EQ(p.Xmax, 5.0);
    EXPECT_EQ(p.Ymin, -6.0);
    EXPECT_EQ(p.Ymax, 6.0);
    EXPECT_EQ(p.Time, 8.0);
    EXPECT_EQ(p.X0, 0.0);
    EXPECT_EQ(p.Y0, -5.5);
    EXPECT_EQ(p.LocDifParam, 0.0001);
    EXPECT_EQ(p.StepsNum, 100);
    EXPECT_EQ(p.StartStep, 0.001);
    EXPECT_EQ(p.BordAqq, 0.0001);
}

// The default texts are written for the locale the numbers are read in: a
// window made in any of these locales runs its defaults as they are.
TEST_F(MainFormStartTest, DefaultsRunInEveryLocaleTheWindowIsMadeIn)
{
    PressStart();
    const TRunParams inRussian = CurrentRunParams();
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                                 QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Arabic, QLocale::Egypt),
                                 QLocale::c()})
    {
        SCOPED_TRACE(locale.name().toStdString());
        SetUserNumberLocale(locale);
        TMForm other;
        other.show();
        CurrentRunParams() = TRunParams{};
        shown.clear();
        other.bbtnCalcStart->click();
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(other.Series1->Count(), 70);
        for (double TRunParams::*field : {&TRunParams::ParamA, &TRunParams::Xmin, &TRunParams::Xmax, &TRunParams::Ymin,
                                          &TRunParams::Ymax, &TRunParams::Time, &TRunParams::X0, &TRunParams::Y0,
                                          &TRunParams::LocDifParam, &TRunParams::StartStep, &TRunParams::BordAqq})
            EXPECT_EQ(CurrentRunParams().*field, inRussian.*field);
        // Written for one locale and read in another, they would not convert.
        if (locale.decimalPoint() != QStringLiteral(","))
        {
            SetUserNumberLocale(QLocale(QLocale::Russian, QLocale::Russia));
            other.bbtnCalcStart->click();
            EXPECT_EQ(Texts(), std::vector<QString>{QString::fromUtf8(SyntaxError)});
        }
    }
}

TEST_F(MainFormStartTest, ARejectedSetShowsOneMessageAndKeepsThePreviousCharts)
{
    PressStart();
    ASSERT_EQ(Counts(), AfterSteps(70));

    struct
    {
        QLineEdit* TMForm::*Entry;
        const char* Text;
    } const rejected[] = {
        {&TMForm::edXmax, "-5"},      // Xmin = Xmax
        {&TMForm::edY0, "7"},         // outside the region
        {&TMForm::edTime, "0"},
        {&TMForm::edBordAqq, "-1"},
    };
    for (const auto& r : rejected)
    {
        QLineEdit* entry = form.*r.Entry;
        const QString previous = entry->text();
        entry->setText(QString::fromUtf8(r.Text));
        shown.clear();
        PressStart();
        EXPECT_EQ(Texts(), std::vector<QString>{QString::fromUtf8(Senseless)}) << r.Text;
        EXPECT_EQ(Counts(), AfterSteps(70)) << r.Text;
        entry->setText(previous);
    }

    // A budget read as 0 (an integer outside the bounds that never lost the focus).
    form.cspedStepsNum->SetText(QStringLiteral("0"));
    shown.clear();
    PressStart();
    EXPECT_EQ(Texts(), std::vector<QString>{QString::fromUtf8(Senseless)});
    EXPECT_EQ(CurrentRunParams().StepsNum, 0);
    EXPECT_EQ(Counts(), AfterSteps(70));
}

// A press in which one entry does not convert: the entries read before it
// take their new values, it and every later one keep theirs, and so does the
// method; nothing else follows the message.
TEST_F(MainFormStartTest, AFailingEntryStopsTheReadingThereAndTheCommand)
{
    struct TEntry
    {
        QLineEdit* TMForm::*Edit;  // null for the spin edit
        double TRunParams::*Field;
        const char* NewText;
        double NewValue;
    };
    const TEntry readingOrder[] = {
        {&TMForm::edParamA, &TRunParams::ParamA, "2,5", 2.5},
        {&TMForm::edXmin, &TRunParams::Xmin, "-4", -4.0},
        {&TMForm::edXmax, &TRunParams::Xmax, "4", 4.0},
        {&TMForm::edYmin, &TRunParams::Ymin, "-7", -7.0},
        {&TMForm::edYmax, &TRunParams::Ymax, "7", 7.0},
        {&TMForm::edX0, &TRunParams::X0, "0,5", 0.5},
        {&TMForm::edY0, &TRunParams::Y0, "-1", -1.0},
        {&TMForm::edLocDifParam, &TRunParams::LocDifParam, "1e-3", 0.001},
        {nullptr, nullptr, "50", 50.0},
        {&TMForm::edTime, &TRunParams::Time, "3", 3.0},
        {&TMForm::edStartStep, &TRunParams::StartStep, "0,01", 0.01},
        {&TMForm::edBordAqq, &TRunParams::BordAqq, "0,5", 0.5},
    };
    auto fieldValue = [](const TRunParams& p, const TEntry& e) {
        return e.Field ? p.*e.Field : double(p.StepsNum);
    };

    PressStart();  // a complete press with the defaults
    ASSERT_TRUE(shown.empty());
    const TRunParams defaults = CurrentRunParams();
    const std::vector<int> chartsAfterDefaults = Counts();

    for (size_t failing = 0; failing < std::size(readingOrder); ++failing)
    {
        if (!readingOrder[failing].Edit)
            continue;  // the spin edit always reads
        SCOPED_TRACE(failing);
        CurrentRunParams() = defaults;
        for (size_t i = 0; i < std::size(readingOrder); ++i)
        {
            const TEntry& e = readingOrder[i];
            const QString text = i == failing ? QStringLiteral("1.5") : QString::fromUtf8(e.NewText);
            if (e.Edit)
                (form.*e.Edit)->setText(text);
            else
                form.cspedStepsNum->SetText(text);
        }
        form.rgrMetChoose->SetItemIndex(1);
        shown.clear();

        PressStart();

        EXPECT_EQ(Texts(), std::vector<QString>{QString::fromUtf8(SyntaxError)});
        for (size_t i = 0; i < std::size(readingOrder); ++i)
            EXPECT_EQ(fieldValue(CurrentRunParams(), readingOrder[i]),
                      i < failing ? readingOrder[i].NewValue : fieldValue(defaults, readingOrder[i]))
                << "field " << i;
        EXPECT_EQ(CurrentRunParams().MetChoose, mkMidpoint);
        EXPECT_EQ(Counts(), chartsAfterDefaults);
        // Once the box is closed the student is on the entry to put right, its text selected.
        QLineEdit* wrong = form.*readingOrder[failing].Edit;
        EXPECT_EQ(form.focusWidget(), wrong);
        EXPECT_EQ(wrong->selectedText(), QStringLiteral("1.5"));
    }
}

// After «Введённые данные не имеют смысла!!!» the focus is on the entry the
// Start command reads first among those whose rules the set breaks, its text
// selected; the message is the same whatever broke.
TEST_F(MainFormStartTest, ASenselessSetPutsTheFocusOnItsFirstFailingEntryInReadingOrder)
{
    const struct
    {
        const char* What;
        std::vector<std::pair<QLineEdit* TMForm::*, const char*>> Texts;
        QLineEdit* TMForm::*Expected;
    } cases[] = {
        {"Xmin not below Xmax", {{&TMForm::edXmin, "6"}}, &TMForm::edXmin},
        {"Xmax below Xmin", {{&TMForm::edXmax, "-6"}}, &TMForm::edXmin},
        {"X0 outside", {{&TMForm::edX0, "7"}}, &TMForm::edX0},
        {"Y0 outside", {{&TMForm::edY0, "-7"}}, &TMForm::edY0},
        {"T zero", {{&TMForm::edTime, "0"}}, &TMForm::edTime},
        // The rules test T first; the tolerance is read before it.
        {"T and the tolerance zero", {{&TMForm::edTime, "0"}, {&TMForm::edLocDifParam, "0"}}, &TMForm::edLocDifParam},
        // The rules test the boundary tolerance first; the initial step is read before it.
        {"the border and the step", {{&TMForm::edBordAqq, "0"}, {&TMForm::edStartStep, "-1"}}, &TMForm::edStartStep},
        {"the region and the step", {{&TMForm::edStartStep, "0"}, {&TMForm::edYmax, "-8"}}, &TMForm::edYmin},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        TMForm fresh;
        fresh.show();
        for (const auto& [edit, text] : c.Texts)
            (fresh.*edit)->setText(QString::fromUtf8(text));
        fresh.bbtnCalcStart->setFocus();
        shown.clear();
        fresh.bbtnCalcStart->click();
        EXPECT_EQ(Texts(), std::vector<QString>{QString::fromUtf8(Senseless)});
        QLineEdit* expected = fresh.*c.Expected;
        EXPECT_EQ(fresh.focusWidget(), expected) << (fresh.focusWidget() ? fresh.focusWidget()->accessibleName().toStdString() : "");
        EXPECT_EQ(expected->selectedText(), expected->text());
        EXPECT_FALSE(expected->text().isEmpty());
    }
}

TEST_F(MainFormStartTest, ABudgetThatIsNotAnIntegerReadsAsOneAndShowsIt)
{
    form.cspedStepsNum->SetText(QStringLiteral("99999999999"));
    PressStart();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(form.cspedStepsNum->text(), QStringLiteral("1"));
    EXPECT_EQ(CurrentRunParams().StepsNum, 1);
    EXPECT_EQ(Counts(), AfterSteps(1));  // one attempt, accepted
}

TEST_F(MainFormStartTest, AFaultDuringTheRunShowsTheErrorBoxAndTheWindowGoesOn)
{
    PressStart();
    ASSERT_EQ(Counts(), AfterSteps(70));

    form.edParamA->setText(QStringLiteral("0"));
    PressStart();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, TMessageBoxKind::mbError);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(shown[0].Caption, ApplicationTitle());
    EXPECT_EQ(Counts(), AfterSteps(0));  // the charts were reset, then only the seeds
    EXPECT_EQ(CurrentRunParams().ParamA, 0.0);

    form.edParamA->setText(QStringLiteral("1,0"));
    shown.clear();
    PressStart();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Counts(), AfterSteps(70));
}

TEST_F(MainFormStartTest, EnterInAnEntryStartsNothingButPressesTheFocusedButton)
{
    for (QLineEdit* entry : {form.edParamA, form.edTime, form.edBordAqq})
        QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(form.cspedStepsNum, Qt::Key_Return);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Counts(), std::vector<int>(5, 0));
    EXPECT_EQ(CurrentRunParams().BordAqq, 0.0);

    QTest::keyClick(form.bbtnCalcStart, Qt::Key_Return);
    EXPECT_EQ(Counts(), AfterSteps(70));
    form.rgrMetChoose->SetItemIndex(1);
    QTest::keyClick(form.bbtnCalcStart, Qt::Key_Space);
    EXPECT_EQ(Counts(), AfterSteps(67));
    EXPECT_TRUE(shown.empty());
}

// Enter held on the focused button presses it once: its repeats start no run after the run.
TEST_F(MainFormStartTest, EnterHeldOnTheButtonPressesItOnce)
{
    form.bbtnCalcStart->setFocus();
    const auto enter = [this](bool repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(form.bbtnCalcStart, &press);
    };
    enter(false);
    EXPECT_EQ(Counts(), AfterSteps(70));
    form.cspedStepsNum->SetText(QStringLiteral("30"));  // a run now would end after 25 steps
    for (int i = 0; i < 5; ++i)
        enter(true);
    EXPECT_EQ(Counts(), AfterSteps(70));
    enter(false);
    EXPECT_EQ(Counts(), AfterSteps(25));
}

// A click that reaches a window not shown (held back, say, until after it
// closed) starts no run and shows nothing.
TEST_F(MainFormStartTest, StartOnAWindowNotShownStartsNoRun)
{
    TMForm hidden;
    hidden.bbtnCalcStart->click();
    form.hide();
    PressStart();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(hidden.Series1->Count(), 0);
    EXPECT_EQ(Counts(), std::vector<int>(5, 0));
    EXPECT_EQ(CurrentRunParams().BordAqq, 0.0);  // not even read
}

// Start puts every chart back to its automatic axes before the run draws:
// after zooms into the last run, the new run is in view whole.
TEST_F(MainFormStartTest, ANewRunStartsUnzoomedWhateverTheZoomBefore)
{
    PressStart();
    for (int round = 0; round < 3; ++round)
    {
        for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff})
            for (int zoom = 0; zoom < 5; ++zoom)
            {
                const QRect plot = chart->PlotRect();
                chart->ZoomToRect(QRect(plot.topLeft(), plot.size() / 4));
            }
        for (const TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff})
            ASSERT_TRUE(chart->Zoomed());

        form.edY0->setText(round == 1 ? QStringLiteral("-3") : QStringLiteral("2,5"));
        PressStart();
        ASSERT_TRUE(shown.empty());
        for (const TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff})
            EXPECT_FALSE(chart->Zoomed());
        // The whole trajectory, computed and exact, lies inside the drawn axes.
        for (const TChartSeries* series : {static_cast<const TChartSeries*>(form.Series1),
                                           static_cast<const TChartSeries*>(form.Series2)})
        {
            const TDataExtent x = series->HorizontalExtent();
            const TDataExtent y = series->VerticalExtent();
            ASSERT_TRUE(x.Any && y.Any);
            const TAxisRange top = form.chartPath->DrawnRange(form.chartPath->TopAxis());
            const TAxisRange left = form.chartPath->DrawnRange(form.chartPath->LeftAxis());
            EXPECT_TRUE(top.Min <= x.Min && x.Max <= top.Max);
            EXPECT_TRUE(left.Min <= y.Min && y.Max <= left.Max);
        }
    }
}

} // namespace

// The line under the charts: where the run stands a few times a second (time,
// counts, the current step), and at the end what the screen reader hears,
// however the run ended.
TEST_F(MainFormStartTest, TheLineUnderTheChartsFollowsTheRunAndKeepsItsEnd)
{
    form.edLocDifParam->setText(QStringLiteral("1E-16"));
    form.cspedStepsNum->SetValue(1000000000);
    QString progress;
    TWindowRun::SetPauseAfter(300, [&] {
        // The run waits at its 300th step: the line catches up with it (bounded only as a
        // guard against a hang; the check below says what it showed).
        (void)QTest::qWaitFor([&] { return form.labRunState->text().contains(QStringLiteral("шагов принято: 300,")); },
                        60000);
        progress = form.labRunState->text();
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    });
    PressStart();
    TWindowRun::SetPauseAfter(0, nullptr);
    const QRegularExpression line(QStringLiteral("^Идёт расчёт: t = [0-9,E+-]+, шагов принято: (\\d+), отвергнуто: (\\d+), "
                                                 "текущий шаг [0-9,E+-]+\\.$"));
    const QRegularExpressionMatch match = line.match(progress);
    ASSERT_TRUE(match.hasMatch()) << progress.toStdString();
    EXPECT_EQ(match.captured(1).toInt(), 300);
    EXPECT_GT(match.captured(2).toInt(), 0);  // the attempts before the first doubling back
    EXPECT_TRUE(form.labRunState->text().startsWith(QStringLiteral("Расчёт остановлен клавишей Esc. Шагов принято: 300, отвергнуто: %1.")
                                                        .arg(match.captured(2))))
        << form.labRunState->text().toStdString();

    form.edLocDifParam->setText(QStringLiteral("0,0001"));
    form.cspedStepsNum->SetValue(100);
    PressStart();
    EXPECT_EQ(form.labRunState->text(), QStringLiteral("Расчёт окончен: траектория дошла до границы области или до времени T. "
                                                       "Шагов принято: 70, отвергнуто: 28. Глобальная погрешность в конце: 0,0303."));
}
