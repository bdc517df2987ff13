#include "TraceOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

const char* const kTraceUsage =
    "usage: rk2trace [--a V] [--xmin V] [--xmax V] [--ymin V] [--ymax V] [--time V] [--x0 V] [--y0 V]\n"
    "                [--tol V] [--steps N] [--h0 V] [--border V] [--method midpoint|heun] [--summary]\n"
    "                [--plot FILE.png|FILE.svg] [--size WxH]\n"
    "       rk2trace --sweep TOL1:TOL2:N [--method midpoint|heun|both] [other options] [--plot FILE]\n"
    "       rk2trace -h|--help\n"
    "Runs one adaptive integration and prints one CSV line per accepted step,\n"
    "then a summary line; --plot draws the window's three charts of the run instead.\n"
    "--sweep runs N tolerances from TOL1 to TOL2 and prints a work-precision table;\n"
    "with --plot it draws the work-precision diagram. Numbers use a point as decimal separator.\n";

namespace {

// Which option feeds which field; the order is the window's.
const struct
{
    const char* Option;
    TRunField Field;
} kFieldOptions[] = {
    {"--a", rfParamA},  {"--xmin", rfXmin}, {"--xmax", rfXmax},   {"--ymin", rfYmin},
    {"--ymax", rfYmax}, {"--time", rfTime}, {"--x0", rfX0},       {"--y0", rfY0},
    {"--tol", rfLocDifParam}, {"--steps", rfStepsNum}, {"--h0", rfStartStep}, {"--border", rfBordAqq},
};

std::optional<TRunField> FieldOfOption(const std::string& option)
{
    for (const auto& entry : kFieldOptions)
        if (option == entry.Option)
            return entry.Field;
    return std::nullopt;
}

double& DoubleField(TRunParams& p, TRunField field)
{
    switch (field) {
    case rfXmin: return p.Xmin;
    case rfXmax: return p.Xmax;
    case rfYmin: return p.Ymin;
    case rfYmax: return p.Ymax;
    case rfTime: return p.Time;
    case rfX0: return p.X0;
    case rfY0: return p.Y0;
    case rfLocDifParam: return p.LocDifParam;
    case rfStartStep: return p.StartStep;
    case rfBordAqq: return p.BordAqq;
    case rfParamA:
    case rfStepsNum: break;  // ParamA is the first field; StepsNum is no double
    }
    return p.ParamA;
}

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

// "TOL1:TOL2:N" with positive finite tolerances and 1 <= N <= 10000.
bool ParseSweep(const std::string& text, TSweepRange& sweep)
{
    const auto first = text.find(':');
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    std::int32_t count = 0;
    if (!ParseDouble(text.substr(0, first), sweep.From) || !ParseDouble(text.substr(first + 1, second - first - 1), sweep.To)
        || !ParseInt32(text.substr(second + 1), count))
        return false;
    sweep.Count = count;
    return std::isfinite(sweep.From) && std::isfinite(sweep.To) && sweep.From > 0 && sweep.To > 0 && count >= 1
        && count <= 10000;
}

// "WxH", each from 16 to 10000 pixels.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    std::int32_t w = 0, h = 0;
    if (x == std::string::npos || !ParseInt32(text.substr(0, x), w) || !ParseInt32(text.substr(x + 1), h))
        return false;
    if (w < 16 || h < 16 || w > 10000 || h > 10000)
        return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

std::string PlotNameProblem(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != "png" && extension != "svg")
        return "the name must end in .png or .svg";
    struct stat status;
    if (stat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return "it is a folder";
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/")
                                                                                            : file.substr(0, slash);
    if (access(folder.c_str(), W_OK) != 0)
        return "cannot write into '" + folder + "': " + std::strerror(errno);
    return std::string();
}

const char* OptionName(TRunField field)
{
    for (const auto& entry : kFieldOptions)
        if (entry.Field == field)
            return entry.Option;
    return "?";
}

bool ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options, std::string& error)
{
    options = TTraceOptions{};
    options.Params = DefaultRunParams();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            options.Help = true;
            continue;
        }
        if (option == "--summary") {
            options.SummaryOnly = true;
            continue;
        }
        const std::optional<TRunField> field = FieldOfOption(option);
        const bool takesValue = field || option == "--method" || option == "--sweep" || option == "--plot"
                             || option == "--size";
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
        if (field == rfStepsNum) {
            ok = ParseInt32(value, options.Params.StepsNum);
            options.StepsGiven = true;
        } else if (field) {
            ok = ParseDouble(value, DoubleField(options.Params, *field));
        } else if (option == "--method") {
            options.BothMethods = value == "both";
            if (value == "midpoint" || value == "both")
                options.Params.MetChoose = mkMidpoint;
            else if (value == "heun")
                options.Params.MetChoose = mkHeun;
            else
                ok = false;
        } else if (option == "--sweep") {
            TSweepRange sweep;
            ok = ParseSweep(value, sweep);
            options.Sweep = sweep;
        } else if (option == "--plot") {
            ok = !value.empty();
            options.PlotFile = value;
        } else if (option == "--size") {
            ok = ParseSize(value, options.PlotWidth, options.PlotHeight);
        }
        if (!ok) {
            error = "bad value '" + value + "' for option '" + option + "'";
            return false;
        }
    }
    if (options.BothMethods && !options.Sweep) {
        error = "'--method both' needs --sweep";
        return false;
    }
    return true;
}
