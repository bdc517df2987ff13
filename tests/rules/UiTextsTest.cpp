// The table of texts: every text the program shows is in it, in both
// languages, and Russian stays the default.

#include "AccessibleNames.h"
#include "ChartMenu.h"
#include "ChartSettings.h"
#include "FormLayout.h"
#include "RunWords.h"
#include "StartReading.h"
#include "UiTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Works on bytes, not characters. The cast matters where char is signed: there 0xD0 would read as
// -48 and never equal 208. In UTF-8 neither value can be a continuation byte, so signs such as “,
// → or ≤ (led by 0xE2) do not count as Cyrillic. The view must not be built from a null pointer,
// so the tests below assert on that first.
bool HasCyrillic(std::string_view text)
{
    // Every Cyrillic letter of the table is a two-byte UTF-8 sequence led by 0xD0 or 0xD1.
    for (const char c : text)
        if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1)
            return true;
    return false;
}

// Every text the rules' tables hold for the user to see.
std::vector<const char*> TableTexts()
{
    // Collects the pointers as they stand, with no filtering: a null left in a layout reaches the
    // caller, which asserts on it. A text used in two places is simply listed twice.
    std::vector<const char*> texts;
    const TMainFormLayout& main = MainFormLayout();
    texts.push_back(main.Caption);
    for (const TTextPart& label : main.Labels)
        texts.push_back(label.Text);
    texts.insert(texts.end(), {main.RadioGroup.Caption, main.RadioGroup.Items[0], main.RadioGroup.Items[1],
                               main.StartButton.Text, main.LogoHint});
    const TAboutFormLayout& about = AboutFormLayout();
    texts.push_back(about.Caption);
    for (const TTextPart& label : about.Labels)
        texts.push_back(label.Text);
    texts.push_back(about.OkButton.Text);
    for (const TChartSettings& chart : ResultChartSettings())
    {
        texts.push_back(chart.Title);
        for (const TSeriesSettings& series : chart.Series)
            texts.push_back(series.Title);
    }
    const TAccessibleNames& names = AccessibleNames();
    texts.insert(texts.end(), {names.Splitter, names.Logo, kSyntaxErrorMessage, kSenselessMessage});
    for (const TChartMenuItem& item : ChartMenuItems())
        texts.push_back(item.Text);
    for (const TPictureFormat& format : PictureFormats())
        texts.push_back(format.Filter);
    texts.insert(texts.end(), {kSavePictureCaption, kSaveDataCaption, kSaveAttemptsCaption, kDataFilter, kNoClipboardMessage,
                               kPageLinkCopiedMessage, kPageLinkNotCopiedMessage, kWindowLineCopiedMessage});
    return texts;
}

TEST(UiTexts, EveryTextHasBothLanguagesAndTheEnglishIsEnglish)
{
    // Keyed by the characters, not by the address, so two equal texts stored in different places
    // still collide.
    std::set<std::string_view> seen;
    for (const TUiText& text : UiTexts())
    {
        // Both pointers need ASSERT rather than EXPECT: the lines below build string views from
        // them, which is undefined for null. Russian goes first because the next check prints it.
        ASSERT_NE(text.Russian, nullptr);
        ASSERT_NE(text.English, nullptr) << text.Russian;
        EXPECT_NE(std::string_view(text.Russian), "");
        EXPECT_NE(std::string_view(text.English), "") << text.Russian;
        EXPECT_FALSE(HasCyrillic(text.English)) << text.English;
        // The Russian text is the key by which UiText finds a translation, so a second row with
        // the same key would leave two answers for one question. The second member of insert's
        // result is false when the key was already there.
        EXPECT_TRUE(seen.insert(text.Russian).second) << "twice: " << text.Russian;
        // A template's places are the same in both.
        for (const char* place : {"{1}", "{2}", "{3}", "{4}", "{5}"})
            EXPECT_EQ(std::string_view(text.Russian).find(place) == std::string_view::npos,
                      std::string_view(text.English).find(place) == std::string_view::npos)
                << text.Russian << " " << place;
    }
}

// Goes from the windows to the table, where the test above looks at the table alone. A text the
// table lacks comes back from UiText unchanged, so a forgotten translation shows up as Cyrillic in
// the English answer. The language is passed with each call, so the current one stays as it was.
TEST(UiTexts, EveryTextOfTheWindowsChartsAndMessagesIsInTheTable)
{
    for (const char* text : TableTexts())
    {
        ASSERT_NE(text, nullptr);
        // The view on the right makes this a comparison of characters; two plain pointers would be
        // compared by address.
        EXPECT_EQ(UiText(text, lgRussian), std::string_view(text));
        // A text with nothing Russian in it ("Xmin = ", the equation) is the same in English.
        if (HasCyrillic(text))
        {
            EXPECT_FALSE(HasCyrillic(UiText(text, lgEnglish))) << "no English for: " << text;
        }
    }
}

TEST(UiTexts, RussianIsTheDefaultAndEnglishIsChosen)
{
    // The language is state shared by the whole test program. This holds only while each test that
    // switches to English switches back before it ends.
    ASSERT_EQ(UiLanguage(), lgRussian);
    EXPECT_STREQ(UiText("Старт!"), "Старт!");
    EXPECT_EQ(LanguageNamed("en"), lgEnglish);
    EXPECT_EQ(LanguageNamed("ru"), lgRussian);
    // An unknown name gives no language at all rather than the default, and the match is
    // case-sensitive, so "EN" is unknown too.
    EXPECT_EQ(LanguageNamed("de"), std::nullopt);
    EXPECT_EQ(LanguageNamed("EN"), std::nullopt);
    SetUiLanguage(lgEnglish);
    EXPECT_STREQ(UiText("Старт!"), "Start!");
    EXPECT_STREQ(UiText(kSyntaxErrorMessage), "Syntax errors in the data entered!!!");
    EXPECT_STREQ(UiText("Xmin = "), "Xmin = ");  // not in the table: as it is
    // The Russian template is the key here as well: it is translated first, then {1} takes the
    // first value, {2} the second and so on, giving "x", "12" and "3" in their places.
    EXPECT_EQ(UiFormat("Расчёт окончен: {1}. Шагов принято: {2}, отвергнуто: {3}.", {"x", "12", "3"}),
              "Run finished: x. Steps accepted: 12, rejected: 3.");
    SetUiLanguage(lgRussian);
    EXPECT_EQ(UiFormat("Расчёт окончен: {1}. Шагов принято: {2}, отвергнуто: {3}.", {"x", "12", "3"}),
              "Расчёт окончен: x. Шагов принято: 12, отвергнуто: 3.");
}

// The run in words in both languages: the numbers in the locale's symbols
// either way, the words in the language.
TEST(UiTexts, TheRunInWordsSpeaksEitherLanguage)
{
    // One accepted step is enough for the digest: its start and end give the ranges of X and Y,
    // and its global error is both the last and the largest, hence 0,00025 twice in the expected
    // words.
    TRunDigest digest;
    // The braces zero the fields that are not set below.
    TStepReport report{};
    report.XPrev = 0;
    report.YPrev = -5.5;
    report.XNew = 0.25;
    report.YNew = -5.25;
    report.LocErr = 1.5e-5;
    report.LocErrEst = 1.25e-5;
    report.GlobErr = 2.5e-4;
    digest.Add(report);
    TRunSummary summary;
    summary.End = reStopRule;
    summary.Accepted = 1;
    summary.Rejected = 2;
    // The rejected count differs from the finished run's (3 against 2), so words built from the
    // wrong summary would be noticed.
    TRunSummary stopped = summary;
    stopped.End = reInterrupted;
    stopped.Rejected = 3;
    // The comma shows in 0,25, the minus in -5,5 and the E in 1,5E-05. The same symbols serve the
    // English pass, which is why its numbers keep the comma.
    const TNumberSymbols russian{",", "-", "+", "E"};
    const auto words = [&] {
        return std::vector<std::string>{PathDescription(digest, russian), LocalErrorDescription(digest, russian),
                                        GlobalErrorDescription(digest, russian),
                                        RunEndAnnouncement(digest, summary, russian),
                                        RunStoppedAnnouncement(digest, stopped, russian),
                                        RunStoppedAnnouncement(digest, stopped, russian, scStopButton),
                                        PathDescription(TRunDigest{}, russian),
                                        RunStartAnnouncement(),
                                        RunProgressLine(TRunProgress{1.663, 41, 17, 0.128}, russian)};
    };
    EXPECT_EQ(words(), (std::vector<std::string>{
                           "траектория: шагов 1, X от 0 до 0,25, Y от -5,5 до -5,25",
                           "наибольшая локальная погрешность 1,5E-05, оценка 1,25E-05",
                           "глобальная погрешность в конце 0,00025, наибольшая 0,00025",
                           "Расчёт окончен: траектория дошла до границы области или до времени T. Шагов принято: 1, "
                           "отвергнуто: 2. Глобальная погрешность в конце: 0,00025.",
                           "Расчёт остановлен клавишей Esc. Шагов принято: 1, отвергнуто: 3. Глобальная погрешность в конце: 0,00025.",
                           "Расчёт остановлен кнопкой «Стоп». Шагов принято: 1, отвергнуто: 3. Глобальная погрешность в конце: 0,00025.",
                           "траектория: шагов нет",
                           "Расчёт начат.",
                           "Идёт расчёт: t = 1,66, шагов принято: 41, отвергнуто: 17, текущий шаг 0,128."}));
    SetUiLanguage(lgEnglish);
    EXPECT_EQ(words(), (std::vector<std::string>{
                           "path: step count 1, X from 0 to 0,25, Y from -5,5 to -5,25",
                           "largest local error 1,5E-05, estimate 1,25E-05",
                           "global error at the end 0,00025, largest 0,00025",
                           "Run finished: the path reached the edge of the region or the time T. Steps accepted: 1, "
                           "rejected: 2. Global error at the end: 0,00025.",
                           "Run stopped with the Esc key. Steps accepted: 1, rejected: 3. Global error at the end: 0,00025.",
                           "Run stopped with the “Stop” button. Steps accepted: 1, rejected: 3. Global error at the end: 0,00025.",
                           "path: no steps",
                           "Run started.",
                           "Running: t = 1,66, steps accepted: 41, rejected: 17, current step 0,128."}));
    // Reached even after a mismatch above, since EXPECT_EQ does not leave the test.
    SetUiLanguage(lgRussian);
}

// A run measured against the single exact solution at a tolerance below that
// solution's own error says so at its end, however it ends, and names the
// precise one; above the floor, or with the precise one, it says nothing more.
TEST(UiTexts, TheRunsEndSaysWhenTheToleranceIsBelowTheExactSolutionsOwnError)
{
    // Feeds accepted steps to the digest as the run goes. RunStarted stays empty because the
    // digest is prepared before the run.
    struct TDigesting : TRunSink
    {
        TRunDigest Digest;
        void RunStarted() override {}
        void StepAccepted(const TStepReport& report) override { Digest.Add(report); }
    };
    const TNumberSymbols russian{",", "-", "+", "E"};
    const std::string warning = "меньше собственной погрешности точного решения";
    // The first row meets both conditions for the warning; each of the others breaks one of them:
    // a tolerance of 1e-4 is above the floor, and exPrecise is not the single solution.
    const struct
    {
        double Tolerance;
        TExactKind Exact;
        bool Warned;
    } cases[] = {{1e-9, exSingle, true}, {1e-4, exSingle, false}, {1e-9, exPrecise, false}};
    for (const auto& c : cases)
    {
        TRunParams params = DefaultRunParams();
        params.LocDifParam = c.Tolerance;
        params.Exact = c.Exact;
        params.StepsNum = 400;
        TDigesting sink;
        // Must come before the run: assigned afterwards, it would throw away the steps gathered.
        // The announcements below are not given the parameters, only the digest and the summary.
        sink.Digest = TRunDigest::Of(params);
        TRunSummary summary = RunIntegration(params, sink);
        const TRunDigest& digest = sink.Digest;
        ASSERT_GT(digest.Steps, 0);
        // The same run with its end relabelled, so no real interruption is needed to get the other
        // wording.
        TRunSummary stopped = summary;
        stopped.End = reInterrupted;
        const std::string ended = RunEndAnnouncement(digest, summary, russian);
        const std::string stoppedWords = RunStoppedAnnouncement(digest, stopped, russian);
        SCOPED_TRACE(ended);
        EXPECT_EQ(ended.find(warning) != std::string::npos, c.Warned);
        EXPECT_EQ(stoppedWords.find(warning) != std::string::npos, c.Warned);
        // Only the 1e-9 row with exSingle goes on, so the sentences below can spell out 1E-09.
        if (!c.Warned)
            continue;
        // The single solution's error on the default curve, as mpmath measures it, is 3-8e-7.
        EXPECT_GT(digest.ExactFloor, 1e-7);
        EXPECT_LT(digest.ExactFloor, 1e-6);
        // Starts with a space because it follows the announcement's other sentences. The floor is
        // formatted from the digest, so its exact digits are not fixed here.
        const std::string said = " Допуск 1E-09 меньше собственной погрешности точного решения (" +
                                 SpokenNumber(digest.ExactFloor, russian) +
                                 "): погрешности меньше неё не измерить. Точнее мерит «Точное решение: повышенной "
                                 "точности» в меню графика.";
        // Comparing the tails also proves that the warning comes last, whatever the different
        // beginnings say.
        EXPECT_EQ(ended.substr(ended.size() - said.size()), said);
        EXPECT_EQ(stoppedWords.substr(stoppedWords.size() - said.size()), said);
        // Only the words are made again, not the run. Russian returns at once, as the next row is
        // compared in it.
        SetUiLanguage(lgEnglish);
        const std::string english = RunEndAnnouncement(digest, summary, russian);
        SetUiLanguage(lgRussian);
        const std::string saidInEnglish = " The tolerance 1E-09 is below the exact solution's own error (" +
                                          SpokenNumber(digest.ExactFloor, russian) +
                                          "): smaller errors cannot be measured against it. “Exact solution: high "
                                          "precision” in a chart's menu measures them.";
        EXPECT_EQ(english.substr(english.size() - saidInEnglish.size()), saidInEnglish);
    }
}

// A paused run's last attempt in words: each decision with its own
// comparison and outcome, t, h and E each in its place, in either language.
TEST(UiTexts, TheAttemptCommentarySaysEachDecision)
{
    const TNumberSymbols russian{",", "-", "+", "E"};
    const struct
    {
        TStepDecision Decision;
        const char *Russian, *English;
    } cases[] = {
        {sdReject, "t = 1,66, h = 0,128: E = 3,2E-05 > tol → отвергнут, шаг уменьшен вдвое",
         "t = 1,66, h = 0,128: E = 3,2E-05 > tol → rejected, step halved"},
        {sdAcceptKept, "t = 1,66, h = 0,128: tol/3 ≤ E = 3,2E-05 ≤ tol → принят, шаг сохранён",
         "t = 1,66, h = 0,128: tol/3 ≤ E = 3,2E-05 ≤ tol → accepted, step kept"},
        {sdAcceptDoubled, "t = 1,66, h = 0,128: E = 3,2E-05 < tol/3 → принят, шаг удвоен",
         "t = 1,66, h = 0,128: E = 3,2E-05 < tol/3 → accepted, step doubled"},
    };
    // E is the same 3,2E-05 in each row, yet it is said to be above tol, between the bounds or
    // below tol/3: the comparison in the words follows the decision, not the numbers.
    for (const auto& c : cases)
    {
        // The values 1.663, 0.128 and 3.2e-5 are the t, h and E of the words; 1 to 4 differ from
        // them, so a field taken from the wrong place would change the text.
        const TAttemptReport attempt{1.663, 0.128, 1, 2, 3, 4, 3.2e-5, c.Decision};
        EXPECT_EQ(AttemptCommentary(attempt, russian), c.Russian);
        SetUiLanguage(lgEnglish);
        EXPECT_EQ(AttemptCommentary(attempt, russian), c.English);
        SetUiLanguage(lgRussian);
    }
}

TEST(UiTexts, TheAboutWindowIsDescribedInTheLanguage)
{
    const std::string russian = AboutDescription();
    EXPECT_TRUE(HasCyrillic(russian));
    SetUiLanguage(lgEnglish);
    const std::string english = AboutDescription();
    // Both descriptions are already kept as strings, so the language can be restored before the
    // checks.
    SetUiLanguage(lgRussian);
    EXPECT_FALSE(HasCyrillic(english)) << english;
    EXPECT_EQ(english, "Tarvik Method Demonstration. Developer: The rk2demo team. Built with: C++20, Qt 6. "
                       "Completed on: 11 May 2005. Web site: none yet.");
}

} // namespace
