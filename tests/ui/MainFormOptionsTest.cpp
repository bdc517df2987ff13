// The window filled from its command line: every entry and the method, in
// the locale's decimal separator, and --start pressing Start.

#include "Chart.h"
#include "MainForm.h"
#include "MainFormOptions.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Checks that command line options reach the window's entries and, through a press of Start, the
// run's parameters. Parsed turns arguments into settings, FillEntries writes them into a form, and
// the tests read the widgets back or run the form and look at CurrentRunParams. The message
// presenter, the number locale and the run parameters are shared by the whole process, so the
// fixture replaces or resets them and puts them back afterwards.
class MainFormOptionsTest : public testing::Test
{
protected:
    // Messages are collected in shown instead of opening a box that would wait for a click.
    MainFormOptionsTest()
        : previousPresenter(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown.push_back(r.Text); }))
    {
        CurrentRunParams() = TRunParams{};
    }

    ~MainFormOptionsTest() override
    {
        // The presenter set in the constructor holds this fixture's address, so it must be gone
        // before the fixture is.
        SetMessageBoxPresenter(previousPresenter);
        SetUserNumberLocale(std::nullopt);
        CurrentRunParams() = TRunParams{};
    }

    // EXPECT_TRUE is used because GoogleTest's ASSERT macros can't stand in a function that
    // returns a value. After a failed parse the test goes on with whatever settings were read.
    static TEntrySettings Parsed(const std::vector<std::string>& args)
    {
        TWindowCommandLine line;
        std::string error;
        EXPECT_TRUE(ParseWindowCommandLine(args, line, error)) << error;
        return line.Settings;
    }

    // Finds the entry by its object name. The result is dereferenced at once, so the name must be
    // that of an existing QLineEdit.
    static QString Entry(const TMForm& form, const char* name)
    {
        return form.findChild<QLineEdit*>(QString::fromUtf8(name))->text();
    }

    // Declared before previousPresenter, so it is already built when the presenter that writes to
    // it is installed.
    std::vector<QString> shown;
    TMessageBoxPresenter previousPresenter;
};

// Each value differs from the window's default and from the other values, so an entry left
// unfilled or filled from the wrong option shows up.
const std::vector<std::string> EveryOption = {
    "--a", "2.5", "--xmin", "-7", "--xmax", "7.25", "--ymin", "-8", "--ymax", "9", "--time", "3.5",
    "--x0", "0.125", "--y0", "-4.75", "--tol", "1e-6", "--steps", "250", "--h0", "0.002", "--border", "1E-5",
    "--method", "heun"};

TEST_F(MainFormOptionsTest, EveryOptionFillsItsEntryInTheLocalesDecimalSeparator)
{
    // Only the decimal point changes with the locale: 2.5 becomes "2,5" for ru_RU, while 1e-6 and
    // 1E-5 keep their spelling, even the case of the letter.
    const struct
    {
        const char* Locale;
        std::vector<std::pair<const char*, const char*>> Entries;
    } cases[] = {
        {"ru_RU", {{"edParamA", "2,5"}, {"edXmin", "-7"}, {"edXmax", "7,25"}, {"edYmin", "-8"}, {"edYmax", "9"},
                   {"edTime", "3,5"}, {"edX0", "0,125"}, {"edY0", "-4,75"}, {"edLocDifParam", "1e-6"},
                   {"edStartStep", "0,002"}, {"edBordAqq", "1E-5"}}},
        {"en_US", {{"edParamA", "2.5"}, {"edXmin", "-7"}, {"edXmax", "7.25"}, {"edYmin", "-8"}, {"edYmax", "9"},
                   {"edTime", "3.5"}, {"edX0", "0.125"}, {"edY0", "-4.75"}, {"edLocDifParam", "1e-6"},
                   {"edStartStep", "0.002"}, {"edBordAqq", "1E-5"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Locale);
        // Set before the form is built and filled, and still in force when Start reads the entries
        // back.
        SetUserNumberLocale(QLocale(QString::fromUtf8(c.Locale)));
        TMForm form;
        FillEntries(form, Parsed(EveryOption));
        for (const auto& [name, text] : c.Entries)
            EXPECT_EQ(Entry(form, name), QString::fromUtf8(text)) << name;
        EXPECT_EQ(form.cspedStepsNum->GetValue(), 250);
        EXPECT_EQ(form.rgrMetChoose->ItemIndex(), 1);

        // What the entries then hold runs as the options say.
        form.show();
        form.bbtnCalcStart->click();
        EXPECT_TRUE(shown.empty());
        const TRunParams& p = CurrentRunParams();
        // Both lists must keep the same order. StepsNum is cast because a braced list of doubles
        // doesn't accept an integer variable without it.
        EXPECT_EQ(std::vector<double>({p.ParamA, p.Xmin, p.Xmax, p.Ymin, p.Ymax, p.Time, p.X0, p.Y0, p.LocDifParam,
                                       double(p.StepsNum), p.StartStep, p.BordAqq}),
                  std::vector<double>({2.5, -7, 7.25, -8, 9, 3.5, 0.125, -4.75, 1e-6, 250, 0.002, 1e-5}));
        EXPECT_EQ(p.MetChoose, mkHeun);
    }
}

TEST_F(MainFormOptionsTest, OptionsNotGivenKeepTheDefaultsAndMidpointCanBeChosenBack)
{
    TMForm form;
    // Chooses the other method first, so index 0 below can only come from the midpoint option and
    // not from the default.
    form.rgrMetChoose->SetItemIndex(1);
    FillEntries(form, Parsed({"--tol", "0.5", "--method", "midpoint", "--steps", "7"}));
    EXPECT_EQ(Entry(form, "edLocDifParam"), QStringLiteral("0,5"));
    EXPECT_EQ(Entry(form, "edParamA"), QStringLiteral("1,0"));
    EXPECT_EQ(Entry(form, "edBordAqq"), QStringLiteral("0,0001"));
    EXPECT_EQ(form.rgrMetChoose->ItemIndex(), 0);
    EXPECT_EQ(form.cspedStepsNum->GetValue(), 7);
    // The command line refuses a budget beyond the spin edit's bounds; given
    // one all the same, the spin edit keeps its bounds, as when the focus
    // leaves it after typing.
    TWindowCommandLine refused;
    std::string error;
    EXPECT_FALSE(ParseWindowCommandLine({"--steps", "0"}, refused, error));
    // Builds the settings by hand to get past the parser: 0 is raised to 1, and 2000000000 is
    // lowered to 1000000000.
    for (const auto& [steps, kept] : {std::pair{"0", 1}, std::pair{"2000000000", 1000000000}}) {
        TEntrySettings settings;
        settings.Entries.emplace_back(RunOptionNamed("--steps"), steps);
        FillEntries(form, settings);
        EXPECT_EQ(form.cspedStepsNum->GetValue(), kept) << steps;
    }
    // The charts keep their linear scale unless --log-errors asks, and then only the error charts take it.
    EXPECT_FALSE(form.chartDiff->Logarithmic() || form.chartGlobDiff->Logarithmic());
    FillEntries(form, Parsed({"--log-errors"}));
    EXPECT_TRUE(form.chartDiff->Logarithmic() && form.chartGlobDiff->Logarithmic());
    EXPECT_FALSE(form.chartPath->Logarithmic());
}

TEST_F(MainFormOptionsTest, StartIsPressedOnceWhenTheWindowShows)
{
    TMForm form;
    FillEntries(form, Parsed({"--a", "2", "--method", "heun"}));
    form.show();
    PressStartWhenShown(form);
    // The press waits for the event loop, so the series is still empty right after the call.
    EXPECT_EQ(form.Series1->Count(), 0);  // not before the message loop runs
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(CurrentRunParams().ParamA, 2.0);
    EXPECT_EQ(CurrentRunParams().MetChoose, mkHeun);
    const int steps = form.Series1->Count();
    EXPECT_GT(steps, 0);

    // A bad entry gives the window's own message, as a press does.
    TMForm other;
    FillEntries(other, Parsed({"--time", "8"}));
    // Spoils the entry after filling it, since the test needs a text that is no number when Start
    // is pressed.
    other.findChild<QLineEdit*>(QStringLiteral("edTime"))->setText(QStringLiteral("x"));
    other.show();
    PressStartWhenShown(other);
    QCoreApplication::processEvents();
    // Exactly one message: the first form's run left the list empty.
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Синтаксические ошибки во введённых данных!!!")});
}

} // namespace
