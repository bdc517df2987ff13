// The data a chart's menu saves («Сохранить данные…», «Сохранить попытки…»): the run as CSV,
// written by the engine's own writer (engine/CsvReport.*), byte for byte what
// rk2trace prints and the window saves for the same parameter set.

#include "CsvReport.h"
#include "RunFields.h"

#include <emscripten/emscripten.h>

#include <sstream>
#include <string>

namespace
{

std::string Csv;

} // namespace

extern "C" {

// The CSV of the run of the parameter set params (a parameter row, see engine/RunFields.h),
// computed again: the engine gives the same bits every time. steps >= 0: the run
// was ended by the user after that many reports, and the text ends as the
// window's does then ("# accepted=N end=interrupted"), after its attempts
// attempts (those rejected after a paused step included); -1 for a whole run.
// Its length is rk2_csv_length().
EMSCRIPTEN_KEEPALIVE const char* rk2_csv(const double* params, int steps, int attempts)
{
    std::ostringstream out;
    if (steps >= 0)
        WriteRunCsv(ReadParamsRow(params), out, false, steps, attempts);
    else
        WriteRunCsv(ReadParamsRow(params), out);
    Csv = std::move(out).str();
    return Csv.c_str();
}

// The attempts' CSV of the same run («Сохранить попытки…»), as rk2trace
// --attempts prints it; attempts >= 0: the user ended the run after that many
// attempts. Its length is rk2_csv_length() too.
EMSCRIPTEN_KEEPALIVE const char* rk2_attempts_csv(const double* params, int attempts)
{
    std::ostringstream out;
    if (attempts >= 0)
        WriteAttemptsCsv(ReadParamsRow(params), out, attempts);
    else
        WriteAttemptsCsv(ReadParamsRow(params), out);
    Csv = std::move(out).str();
    return Csv.c_str();
}

EMSCRIPTEN_KEEPALIVE int rk2_csv_length()
{
    return static_cast<int>(Csv.size());
}

} // extern "C"
