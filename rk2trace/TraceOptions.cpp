#include "TraceOptions.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

const char* const kTraceUsage =
    "usage: rk2trace [--a V] [--xmin V] [--xmax V] [--ymin V] [--ymax V] [--time V] [--x0 V] [--y0 V]\n"
    "                [--tol V] [--steps N] [--h0 V] [--border V] [--method midpoint|heun] [--summary]\n"
    "Runs one adaptive integration and prints one CSV line per accepted step,\n"
    "then a summary line. Numbers use a point as decimal separator.\n";

namespace {

// strtod follows LC_NUMERIC; the driver never changes it from "C", so the
// decimal separator is always the point. A number too small for a normal
// double is taken as strtod rounds it (subnormal, or zero), as the window's
// entries take it; only a number too large for a double is refused.
bool ParseDouble(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (*end != '\0' || (errno == ERANGE && std::isinf(parsed)))
        return false;
    value = parsed;
    return true;
}

bool ParseInt32(const std::string& text, std::int32_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < std::numeric_limits<std::int32_t>::min()
        || parsed > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

double* DoubleField(TRunParams& p, const std::string& option)
{
    if (option == "--a") return &p.ParamA;
    if (option == "--xmin") return &p.Xmin;
    if (option == "--xmax") return &p.Xmax;
    if (option == "--ymin") return &p.Ymin;
    if (option == "--ymax") return &p.Ymax;
    if (option == "--time") return &p.Time;
    if (option == "--x0") return &p.X0;
    if (option == "--y0") return &p.Y0;
    if (option == "--tol") return &p.LocDifParam;
    if (option == "--h0") return &p.StartStep;
    if (option == "--border") return &p.BordAqq;
    return nullptr;
}

}  // namespace

bool ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options, std::string& error)
{
    options = TTraceOptions{};
    options.Params = DefaultRunParams();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            options.Help = true;
            continue;
        }
        if (option == "--summary") {
            options.SummaryOnly = true;
            continue;
        }
        const bool takesValue = option == "--steps" || option == "--method"
                             || DoubleField(options.Params, option) != nullptr;
        if (!takesValue) {
            error = "unknown option '" + option + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + option + "' needs a value";
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (option == "--steps") {
            ok = ParseInt32(value, options.Params.StepsNum);
        } else if (option == "--method") {
            if (value == "midpoint")
                options.Params.MetChoose = mkMidpoint;
            else if (value == "heun")
                options.Params.MetChoose = mkHeun;
            else
                ok = false;
        } else {
            ok = ParseDouble(value, *DoubleField(options.Params, option));
        }
        if (!ok) {
            error = "bad value '" + value + "' for option '" + option + "'";
            return false;
        }
    }
    return true;
}
