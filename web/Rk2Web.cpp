// The browser edition's entry points into the C++ program: the Start
// command's reading, validation and messages for the page, and the run for
// its worker. The page calls these through the module's ccall; nothing of
// these rules is written again in script.

#include "ErrorText.h"
#include "FloatingPointFault.h"
#include "FormLayout.h"
#include "IntegerText.h"
#include "IntegrationRun.h"
#include "NumberText.h"
#include "PageSymbols.h"
#include "ReportRow.h"
#include "RunParams.h"
#include "StartReading.h"

#include <emscripten/emscripten.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The program-wide parameter set: zero at start, written only by a press.
TRunParams CurrentParams;
std::map<std::string, std::string> EntryTexts;
int MethodIndex = 0;
bool SpinReset = false;
std::string LastText;
TRunSummary LastSummary;

class TEntryNotNumber : public std::runtime_error
{
public:
    TEntryNotNumber() : std::runtime_error("not a number") {}
};

} // namespace

// Hands a batch of reports to the page (the worker posts it).
EM_JS(void, rk2_post_batch, (const double* values, int count), {
    Module.onBatch(HEAPF64.slice(values >> 3, (values >> 3) + count * 12));
});

namespace
{

// Collects accepted steps and hands them over in batches: every 16 ms of
// running at most, so the page repaints while the run goes on.
class TBatchSink : public TRunSink
{
public:
    void RunStarted() override { lastPost_ = emscripten_get_now(); }

    void StepAccepted(const TStepReport& r) override
    {
        buffer_.resize(buffer_.size() + kReportFields);
        WriteReportRow(r, buffer_.data() + buffer_.size() - kReportFields);
        if ((buffer_.size() / kReportFields) % 64 == 0 && emscripten_get_now() - lastPost_ >= 16.0)
            Post();
    }

    void Post()
    {
        if (!buffer_.empty())
            rk2_post_batch(buffer_.data(), static_cast<int>(buffer_.size() / kReportFields));
        buffer_.clear();
        lastPost_ = emscripten_get_now();
    }

private:
    std::vector<double> buffer_;
    double lastPost_ = 0.0;
};

} // namespace

TNumberSymbols& PageSymbols()
{
    static TNumberSymbols symbols;
    return symbols;
}

extern "C" {

// The locale's symbols the entries are read with (the browser's language).
EMSCRIPTEN_KEEPALIVE void rk2_set_symbols(const char* decimalPoint, const char* negativeSign, const char* positiveSign,
                                          const char* exponential)
{
    PageSymbols() = {decimalPoint, negativeSign, positiveSign, exponential};
}

// The text of an entry by its name (the spin edit's too).
EMSCRIPTEN_KEEPALIVE void rk2_set_entry(const char* name, const char* text)
{
    EntryTexts[name] = text;
}

EMSCRIPTEN_KEEPALIVE void rk2_set_method(int index)
{
    MethodIndex = index;
}

// One press of Start up to the run: 0 when the run is to start with
// rk2_params(), otherwise the message to show is rk2_text().
EMSCRIPTEN_KEEPALIVE int rk2_press()
{
    SpinReset = false;
    const TSpinEditPart& spin = MainFormLayout().SpinEdit;
    try
    {
        ReadStartEntries(CurrentParams, {
            [](const char* editName) {
                if (const std::optional<double> value = ReadNumberText(EntryTexts[editName], PageSymbols()))
                    return *value;
                throw TEntryNotNumber();
            },
            [&spin] {
                if (const std::optional<std::int32_t> value = ReadIntegerText(EntryTexts[spin.Name]))
                    return *value;
                SpinReset = true;
                return std::int32_t(spin.Minimum);
            },
            [] { return MethodIndex; },
        });
    }
    catch (...)
    {
        LastText = kSyntaxErrorMessage;
        return 1;
    }
    if (!ValidateRunParams(CurrentParams))
    {
        LastText = kSenselessMessage;
        return 2;
    }
    return 0;
}

// Whether the last press read a spin edit text that is not an integer (it then shows the minimum).
EMSCRIPTEN_KEEPALIVE int rk2_spin_reset()
{
    return SpinReset;
}

// The spin edit's text as an integer, or whether it is one.
EMSCRIPTEN_KEEPALIVE int rk2_spin_is_integer(const char* text)
{
    return ReadIntegerText(text).has_value();
}

EMSCRIPTEN_KEEPALIVE int rk2_spin_value(const char* text)
{
    return ReadIntegerText(text).value_or(MainFormLayout().SpinEdit.Minimum);
}

EMSCRIPTEN_KEEPALIVE const char* rk2_text()
{
    return LastText.c_str();
}

// The current parameter set as 13 doubles, in the order of TRunParams.
EMSCRIPTEN_KEEPALIVE const double* rk2_params()
{
    static double values[13];
    const TRunParams& p = CurrentParams;
    const double fields[13] = {p.ParamA, p.Xmin, p.Xmax, p.Ymin, p.Ymax, p.Time, p.X0, p.Y0, p.LocDifParam,
                               double(p.StepsNum), p.StartStep, p.BordAqq, double(p.MetChoose)};
    std::copy(fields, fields + 13, values);
    return values;
}

// One run in the worker, over 13 doubles from rk2_params(). Returns 0 when it
// ended normally and 1 on a floating-point fault, whose error box text is
// then rk2_text(). The reports go out through Module.onBatch.
EMSCRIPTEN_KEEPALIVE int rk2_run(const double* v)
{
    TRunParams p;
    p.ParamA = v[0], p.Xmin = v[1], p.Xmax = v[2], p.Ymin = v[3], p.Ymax = v[4], p.Time = v[5];
    p.X0 = v[6], p.Y0 = v[7], p.LocDifParam = v[8], p.StepsNum = std::int32_t(v[9]);
    p.StartStep = v[10], p.BordAqq = v[11], p.MetChoose = v[12] == 1.0 ? mkHeun : mkMidpoint;
    TBatchSink sink;
    int outcome = 0;
    try
    {
        LastSummary = RunIntegration(p, sink);
    }
    catch (const TFloatingPointFault& fault)
    {
        LastSummary = fault.Summary();
        LastText = ErrorBoxTextOf(fault.what());
        outcome = 1;
    }
    sink.Post();
    return outcome;
}

// How the last run in this module ended: TRunEnd, steps accepted, steps rejected.
EMSCRIPTEN_KEEPALIVE const int* rk2_run_summary()
{
    static int values[3];
    values[0] = LastSummary.End, values[1] = LastSummary.Accepted, values[2] = LastSummary.Rejected;
    return values;
}

} // extern "C"
