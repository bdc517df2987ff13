// The CSV of a run, as rk2trace prints it and the window saves it.

#include "CsvReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The header as the manual page and every CSV made so far have it.
constexpr const char* kReportHeader = "T,Step,XPrev,YPrev,XNew,YNew,XExPrev,YExPrev,XEx,YEx,GlobErr,LocErr,LocErrEst";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Csv(const TRunParams& params, bool summaryOnly, std::int32_t accepted)
{
    std::ostringstream out;
    WriteRunCsv(params, out, summaryOnly, accepted);
    return out.str();
}

// The attempts of a run stopped right after its `reports`-th report: the
// fewest with which the step budget (which counts attempts) lets that many through.
std::int32_t AttemptsForReports(TRunParams params, std::int32_t reports)
{
    for (params.StepsNum = reports;; ++params.StepsNum) {
        struct TNothing : TRunSink {
            void RunStarted() override {}
            void StepAccepted(const TStepReport&) override {}
        } nothing;
        if (RunIntegration(params, nothing).Accepted >= reports)
            return params.StepsNum;
    }
}

// A run stopped after N reports writes the first N lines of the whole run and
// says where it was stopped, with its attempts and rejections as every summary
// gives them; one allowed all its reports is the whole run.
TEST(WriteRunCsv, AStoppedRunIsTheStartOfTheWholeRun)
{
    for (TMethodKind method : {mkMidpoint, mkHeun}) {
        TRunParams p = DefaultRunParams();
        p.MetChoose = method;
        const std::vector<std::string> whole = Lines(Csv(p, false, INT32_MAX));
        const int accepted = static_cast<int>(whole.size()) - 2;
        ASSERT_EQ(accepted, method == mkHeun ? 67 : 70);
        EXPECT_EQ(whole.front(), kReportHeader);
        for (int limit : {0, 1, 5, accepted - 1, accepted, accepted + 1}) {
            const std::vector<std::string> lines = Lines(Csv(p, false, limit));
            if (limit >= accepted) {
                EXPECT_EQ(lines, whole) << limit;
                continue;
            }
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(limit) + 2) << limit;
            EXPECT_TRUE(std::equal(lines.begin(), lines.end() - 1, whole.begin())) << limit;
            const std::int32_t attempts = AttemptsForReports(p, limit);
            EXPECT_EQ(lines.back(), "# attempts=" + std::to_string(attempts) + " accepted=" + std::to_string(limit)
                                        + " rejected=" + std::to_string(attempts - limit) + " end=interrupted");
        }
        EXPECT_EQ(Lines(Csv(p, true, INT32_MAX)), std::vector<std::string>{whole.back()});
    }
}

// The attempts of a run stopped after N of them are the first N lines of the
// whole run's, and the summary counts what those lines decided; stopped right
// after an accepted attempt, it is the data's summary line to the byte. A
// stop before the first attempt leaves the header alone.
TEST(WriteAttemptsCsv, AStoppedRunIsTheStartOfTheWholeRun)
{
    for (TMethodKind method : {mkMidpoint, mkHeun}) {
        TRunParams p = DefaultRunParams();
        p.MetChoose = method;
        std::ostringstream wholeOut;
        WriteAttemptsCsv(p, wholeOut);
        const std::vector<std::string> whole = Lines(wholeOut.str());
        const int attempts = static_cast<int>(whole.size()) - 2;
        ASSERT_GT(attempts, 70);
        int firstRejected = 0;
        while (whole[1 + firstRejected].find(",rejected") == std::string::npos)
            ++firstRejected;
        for (int limit : {0, 1, firstRejected + 1, attempts - 1, attempts, attempts + 1}) {
            SCOPED_TRACE(limit);
            std::ostringstream out;
            WriteAttemptsCsv(p, out, limit);
            const std::vector<std::string> lines = Lines(out.str());
            if (limit >= attempts) {
                EXPECT_EQ(lines, whole);
                continue;
            }
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(limit) + 2);
            EXPECT_TRUE(std::equal(lines.begin(), lines.end() - 1, whole.begin()));
            int rejected = 0;
            for (int i = 1; i <= limit; ++i)
                rejected += lines[i].ends_with(",rejected");
            EXPECT_EQ(lines.back(), "# attempts=" + std::to_string(limit) + " accepted=" + std::to_string(limit - rejected)
                                        + " rejected=" + std::to_string(rejected) + " end=interrupted");
        }
        for (int reports : {1, 30}) {
            std::ostringstream out;
            WriteAttemptsCsv(p, out, AttemptsForReports(p, reports));
            EXPECT_EQ(Lines(out.str()).back(), Lines(Csv(p, false, reports)).back()) << reports;
        }
        // A run that spends its budget ended by itself, stopped there or not.
        p.StepsNum = 20;
        for (const std::int32_t limit : {20, INT32_MAX}) {
            std::ostringstream out;
            WriteAttemptsCsv(p, out, limit);
            const std::vector<std::string> lines = Lines(out.str());
            ASSERT_EQ(lines.size(), 22u) << limit;
            EXPECT_TRUE(lines.back().starts_with("# attempts=20 ") && lines.back().ends_with(" end=budget")) << lines.back();
        }
    }
}

TEST(WriteRunCsv, AFaultEndsTheTextWithItsSummaryAndIsReported)
{
    TRunParams p = DefaultRunParams();
    p.ParamA = 0;
    std::ostringstream out;
    const TCsvRunEnd end = WriteRunCsv(p, out);
    EXPECT_EQ(out.str(), std::string(kReportHeader) + "\n# attempts=1 accepted=0 rejected=0 end=fault\n");
    EXPECT_EQ(end.FaultText, "Floating point division by zero");
    EXPECT_EQ(end.Summary.End, reFault);
}

// Numbers are written as printf's "%.17g" writes them in the "C" locale.
TEST(WriteCsvNumber, SeventeenDigitsWithAPoint)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.001, "0.001"}, {0.003, "0.0030000000000000001"}, {-5.5, "-5.5"}, {0.0, "0"}, {-0.0, "-0"},
        {1e300, "1.0000000000000001e+300"}, {4.9406564584124654e-324, "4.9406564584124654e-324"},
        {123456789012345678.0, "1.2345678901234568e+17"}, {1e-5, "1.0000000000000001e-05"},
        {1.0 / 0.0, "inf"}, {-1.0 / 0.0, "-inf"},
    };
    for (const auto& c : cases) {
        char text[32];
        *WriteCsvNumber(text, c.value) = '\0';
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

}  // namespace
