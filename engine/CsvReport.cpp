#include "CsvReport.h"

#include "FloatingPointFault.h"

#include "PlainNumber.h"
#include "RunFields.h"

#include <algorithm>
#include <cstdio>

const std::string& CsvHeader()
{
    static const std::string header = [] {
        std::string names;
        for (const TReportColumn& column : kReportColumns) {
            if (!names.empty())
                names += ',';
            names += column.Name;
        }
        return names;
    }();
    return header;
}

const char* const kAttemptsCsvHeader = "Attempt,T,Step,XFull,YFull,XHalf,YHalf,E,Decision";

char* WriteCsvNumber(char* out, double value)
{
    return WritePlainG(out, value, 17);
}

void TCsvSink::RunStarted()
{
    out_ << CsvHeader() << '\n';
}

void TCsvSink::StepAccepted(const TStepReport& r)
{
    // The values of at most 24 characters and their separators.
    char line[kReportColumnCount * 25 + 1];
    char* end = line;
    for (const TReportColumn& column : kReportColumns) {
        end = WriteCsvNumber(end, r.*column.Member);
        *end++ = ',';
    }
    end[-1] = '\n';
    out_.write(line, end - line);
}

void TAttemptsCsvSink::RunStarted()
{
    attempts_ = 0;
    out_ << kAttemptsCsvHeader << '\n';
}

void TAttemptsCsvSink::AttemptMade(const TAttemptReport& a)
{
    const double values[] = {a.T, a.Step, a.XFull, a.YFull, a.XHalf, a.YHalf, a.E};
    // The number, 7 values of at most 24 characters, the decision and the separators.
    char line[24 + 7 * 25 + 16];
    char* end = line + std::snprintf(line, 24, "%lld,", static_cast<long long>(++attempts_));
    for (double v : values) {
        end = WriteCsvNumber(end, v);
        *end++ = ',';
    }
    for (const char* name = StepDecisionName(a.Decision); *name; ++name)
        *end++ = *name;
    *end++ = '\n';
    out_.write(line, end - line);
}

namespace {

const char* ExactMark(TExactKind exact)
{
    return exact == exPrecise ? " exact=precise" : "";
}

}  // namespace

void WriteCsvSummary(std::ostream& out, const TRunSummary& s, TExactKind exact)
{
    out << "# attempts=" << s.Attempts << " accepted=" << s.Accepted << " rejected=" << s.Rejected
        << " end=" << RunEndName(s.End) << ExactMark(exact) << '\n';
}

namespace {

// Takes the reports and writes nothing: the summary-only form of the output.
class TSilentSink : public TRunSink
{
public:
    void RunStarted() override {}
    void StepAccepted(const TStepReport&) override {}
};

}  // namespace

TCsvRunEnd WriteRunCsv(const TRunParams& params, std::ostream& out, bool summaryOnly, std::int32_t acceptedSteps,
                       std::int32_t attempts)
{
    TCsvSink lines(out);
    TSilentSink nothing;
    TRunSink& sink = summaryOnly ? static_cast<TRunSink&>(nothing) : lines;
    TCsvRunEnd end;
    try {
        // The engine stops right after the report that reaches the count, as
        // the stopped run did: its attempts and rejections are those of the run.
        TRunParams cut = params;
        cut.StepsNum = std::min(params.StepsNum, std::max<std::int32_t>(0, attempts));
        // Cut by its attempts, the run makes its reports and the attempts after the last.
        const std::int32_t reports = attempts < std::numeric_limits<std::int32_t>::max()
                                         ? std::numeric_limits<std::int32_t>::max() : std::max<std::int32_t>(0, acceptedSteps);
        end.Summary = ResumeIntegration(cut, StartPointOf(cut), sink, reports);
    } catch (const TFloatingPointFault& fault) {
        end.Summary = fault.Summary();
        end.FaultText = fault.what();
    }
    const TRunSummary& s = end.Summary;
    if (s.End == reBudget && (s.Accepted >= acceptedSteps || s.Attempts >= attempts) && s.Attempts < params.StepsNum) {
        end.Cut = true;
        end.Summary.End = reInterrupted;
    }
    WriteCsvSummary(out, end.Summary, params.Exact);
    return end;
}

TCsvRunEnd WriteAttemptsCsv(const TRunParams& params, std::ostream& out, std::int32_t attempts)
{
    TAttemptsCsvSink lines(out);
    TCsvRunEnd end;
    // The budget counts attempts: with the count of a stopped run it stops
    // right after that run's last attempt, rejected ones after a pause included.
    TRunParams cut = params;
    cut.StepsNum = std::min(params.StepsNum, std::max<std::int32_t>(0, attempts));
    try {
        if (cut.StepsNum > 0)
            end.Summary = RunIntegration(cut, lines);
        else
            lines.RunStarted();
    } catch (const TFloatingPointFault& fault) {
        end.Summary = fault.Summary();
        end.FaultText = fault.what();
    }
    if (end.Summary.End == reBudget && cut.StepsNum < params.StepsNum) {
        end.Cut = true;
        end.Summary.End = reInterrupted;
    }
    WriteCsvSummary(out, end.Summary, params.Exact);
    return end;
}
