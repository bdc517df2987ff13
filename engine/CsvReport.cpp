#include "CsvReport.h"

#include "FloatingPointFault.h"

#include "PlainNumber.h"

const char* const kCsvHeader = "T,Step,XPrev,YPrev,XNew,YNew,XExPrev,YExPrev,XEx,YEx,GlobErr,LocErr,LocErrEst";

char* WriteCsvNumber(char* out, double value)
{
    return WritePlainG(out, value, 17);
}

void TCsvSink::RunStarted()
{
    out_ << kCsvHeader << '\n';
}

void TCsvSink::StepAccepted(const TStepReport& r)
{
    const double values[] = {r.T,       r.Step,    r.XPrev, r.YPrev, r.XNew,    r.YNew,     r.XExPrev,
                             r.YExPrev, r.XEx,     r.YEx,   r.GlobErr, r.LocErr, r.LocErrEst};
    // 13 values of at most 24 characters and their separators.
    char line[13 * 25 + 1];
    char* end = line;
    for (double v : values) {
        end = WriteCsvNumber(end, v);
        *end++ = ',';
    }
    end[-1] = '\n';
    out_.write(line, end - line);
}

void WriteCsvSummary(std::ostream& out, const TRunSummary& s)
{
    out << "# attempts=" << s.Attempts << " accepted=" << s.Accepted << " rejected=" << s.Rejected
        << " end=" << RunEndName(s.End) << '\n';
}

namespace {

// Passes reports on up to a count; the next one ends the run.
class TLimitedSink : public TRunSink
{
public:
    struct TLimitReached
    {
    };

    TLimitedSink(TRunSink& sink, std::int32_t limit) : sink_(sink), left_(limit) {}
    void RunStarted() override { sink_.RunStarted(); }
    void StepAccepted(const TStepReport& report) override
    {
        if (left_ == 0)
            throw TLimitReached{};
        --left_;
        sink_.StepAccepted(report);
    }

private:
    TRunSink& sink_;
    std::int32_t left_;
};

// Takes the reports and writes nothing: the summary-only form of the output.
class TSilentSink : public TRunSink
{
public:
    void RunStarted() override {}
    void StepAccepted(const TStepReport&) override {}
};

}  // namespace

TCsvRunEnd WriteRunCsv(const TRunParams& params, std::ostream& out, bool summaryOnly, std::int32_t acceptedSteps)
{
    TCsvSink lines(out);
    TSilentSink nothing;
    TLimitedSink sink(summaryOnly ? static_cast<TRunSink&>(nothing) : lines, acceptedSteps);
    TCsvRunEnd end;
    try {
        end.Summary = RunIntegration(params, sink);
    } catch (const TFloatingPointFault& fault) {
        end.Summary = fault.Summary();
        end.FaultText = fault.what();
    } catch (const TLimitedSink::TLimitReached&) {
        end.Cut = true;
        out << "# accepted=" << acceptedSteps << " end=interrupted\n";
        return end;
    }
    WriteCsvSummary(out, end.Summary);
    return end;
}
