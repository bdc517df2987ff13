#pragma once
// The CSV text of a run, as rk2trace prints it and the window saves it: a
// header line, one line per accepted step with the thirteen values of its
// report, and a closing summary line that starts with '#'.

#include "IntegrationRun.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

// Writes value with 17 significant digits, as printf's "%.17g" does in the "C"
// locale whatever the program's locale (the window's decimal comma must not
// reach the file); returns the end of what it wrote. out needs room for 24 characters.
char* WriteCsvNumber(char* out, double value);

// The header line, without its line end.
const std::string& CsvHeader();

// Writes the header on RunStarted and one line per report, every value with 17
// significant digits, so that it reads back as the same double.
class TCsvSink : public TRunSink
{
public:
    explicit TCsvSink(std::ostream& out) : out_(out) {}
    void RunStarted() override;
    void StepAccepted(const TStepReport& report) override;

private:
    std::ostream& out_;
};

// The header of the attempts' CSV, without its line end.
extern const char* const kAttemptsCsvHeader;

// Writes the attempts' header on RunStarted and one line per attempt: its
// number from 1, T, Step, the full-step and two-half-step states, E and the
// decision's name; the numbers as TCsvSink writes them.
class TAttemptsCsvSink : public TRunSink
{
public:
    explicit TAttemptsCsvSink(std::ostream& out) : out_(out) {}
    void RunStarted() override;
    void StepAccepted(const TStepReport&) override {}
    void AttemptMade(const TAttemptReport& attempt) override;

private:
    std::ostream& out_;
    std::int64_t attempts_ = 0;
};

// "# attempts=98 accepted=70 rejected=28 end=stop", with its line end; a run
// measured against the precise exact solution adds " exact=precise".
void WriteCsvSummary(std::ostream& out, const TRunSummary& summary, TExactKind exact = exSingle);

// How the written run ended.
struct TCsvRunEnd
{
    TRunSummary Summary;
    std::string FaultText;  // the fault that ended the run, if one did (a copy: the fault is gone by then)
    bool Cut = false;                 // stopped after acceptedSteps reports (End is reInterrupted)
};

// Runs the parameter set (accepted by ValidateRunParams) and writes its CSV:
// the header, the report lines unless summaryOnly, and the summary line. A run
// the user ended after acceptedSteps reports is given that count: it ends
// there, as the run did right after its last report, and its summary line
// gives its attempts and rejections with "end=interrupted" (unless the run
// ended by itself there). Given the count of its attempts too, it ends after
// them: a run paused and stepped on ends with the attempts it rejected after
// its last report.
TCsvRunEnd WriteRunCsv(const TRunParams& params, std::ostream& out, bool summaryOnly = false,
                       std::int32_t acceptedSteps = std::numeric_limits<std::int32_t>::max(),
                       std::int32_t attempts = std::numeric_limits<std::int32_t>::max());

// Runs the parameter set and writes the attempts' CSV and the summary line.
// A run a fault ends has no line for the attempt that faulted. A run the user
// ended after attempts attempts is given that count: it ends there, and its
// summary line says "end=interrupted" (unless the run ended by itself there),
// as WriteRunCsv's does for the same run.
TCsvRunEnd WriteAttemptsCsv(const TRunParams& params, std::ostream& out,
                            std::int32_t attempts = std::numeric_limits<std::int32_t>::max());
