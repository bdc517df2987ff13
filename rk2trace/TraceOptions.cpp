/*
 * Turns rk2trace's arguments into one TTraceOptions and judges a picture's file name before a run
 * is spent on it. ParseTraceOptions walks the arguments once from left to right, passing values to
 * the shared option readers or to the local parsers of sweep and size, and checks combinations
 * after the walk. It stops at the first problem and leaves its wording in error. PlotNameProblem
 * stands apart because it asks the file system; main calls it once parsing has succeeded.
 */
#include "TraceOptions.h"

#include "RunOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// The text ends with a newline, so main can print it as it stands, to stdout for help and to
// stderr after an error.
std::string TraceUsage()
{
    return "usage: rk2trace " + RunOptionsSynopsis(16, {kExactSynopsis, "[--summary]", "[--attempts]", "[--plot FILE.png|FILE.svg]", "[--size WxH]",
                                                       kLanguageSynopsis})
         + "\n"
    "       rk2trace --sweep TOL1:TOL2:N [--method midpoint|heun|both] [other options] [--plot FILE]\n"
    "       rk2trace -h|--help\n"
    "Runs one adaptive integration and prints one CSV line per accepted step,\n"
    "then a summary line; --attempts prints one line per attempt, rejected ones\n"
    "included; --plot draws the window's three charts of the run instead.\n"
    "--sweep runs N tolerances from TOL1 to TOL2 and prints a work-precision table;\n"
    "with --plot it draws the work-precision diagram. Numbers use a point as decimal separator.\n";
}

namespace {

// "TOL1:TOL2:N" with positive finite tolerances and 1 <= N <= 10000.
bool ParseSweep(const std::string& text, TSweepRange& sweep)
{
    const auto first = text.find(':');
    // Without a first colon the second search is skipped: npos + 1 wraps to 0 and would search
    // from the start again.
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    std::int32_t count = 0;
    // In "1e-2:1e-10:9" the colons are at 4 and 10, so the middle part is the 10 - 4 - 1 = 5
    // characters from position 5.
    if (!ReadOptionNumber(text.substr(0, first), sweep.From) || !ReadOptionNumber(text.substr(first + 1, second - first - 1), sweep.To)
        || !ReadOptionInteger(text.substr(second + 1), count))
        return false;
    sweep.Count = count;
    // The two ends may come in either order. By now sweep is already filled, so its contents count
    // only when the result is true.
    return std::isfinite(sweep.From) && std::isfinite(sweep.To) && sweep.From > 0 && sweep.To > 0 && count >= 1
        && count <= 10000;
}

// "WxH", each from 16 to 10000 pixels.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    std::int32_t w = 0, h = 0;
    if (x == std::string::npos || !ReadOptionInteger(text.substr(0, x), w) || !ReadOptionInteger(text.substr(x + 1), h))
        return false;
    if (w < 16 || h < 16 || w > 10000 || h > 10000)
        return false;
    // Written after both numbers have passed, so a refused size leaves the caller's width and
    // height as they were.
    width = w;
    height = h;
    return true;
}

}  // namespace

std::string PlotNameProblem(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    // The extension is sought in the last path component alone: "out.png/plot" has none, although
    // its folder's name contains a dot.
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, which a plain char from a UTF-8
    // name can be, hence the unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != "png" && extension != "svg")
        return "the name must end in .png or .svg";
    struct stat status;
    // A failing stat is no obstacle here, since the picture need not exist yet.
    if (stat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return "it is a folder";
    // A bare name goes into the current folder. For "/plot.svg" the part before the slash is
    // empty, so the root is named explicitly.
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/")
                                                                                            : file.substr(0, slash);
    if (access(folder.c_str(), W_OK) != 0)
        return "cannot write into '" + folder + "': " + std::strerror(errno);
    return std::string();
}

// When an option is repeated, the later value replaces the earlier one. After a false result
// options may be partly filled and should not be used.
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
        if (option == "--attempts") {
            options.Attempts = true;
            continue;
        }
        const TRunOption* field = option.starts_with("--") ? RunOptionNamed(option) : nullptr;
        const bool takesValue = field || option == kMethodOption || option == kExactOption || option == kLanguageOption || option == "--sweep" || option == "--plot"
                             || option == "--size";
        // Tested before the value is asked for, so a misspelt option at the end is reported as
        // unknown, not as lacking a value.
        if (!takesValue) {
            error = "unknown option '" + option + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + option + "' needs a value";
            return false;
        }
        // The next argument is taken as the value even if it starts with a dash, which lets
        // negative numbers through. The increment keeps the loop from reading it again as an
        // option.
        const std::string& value = args[++i];
        bool ok = true;
        if (field) {
            ok = ReadRunOption(*field, value, options.Params);
            options.StepsGiven = options.StepsGiven || field->Field == rfStepsNum;
        } else if (option == kMethodOption) {
            // "both" is rk2trace's own: a sweep of each method.
            options.BothMethods = value == "both";
            // For "both" the midpoint keeps MetChoose a valid method; RunSweep then puts its own
            // list in its place. A later --method with a single scheme clears BothMethods again.
            const std::optional<TMethodKind> method = options.BothMethods ? mkMidpoint : MethodOfOptionValue(value);
            ok = method.has_value();
            options.Params.MetChoose = method.value_or(options.Params.MetChoose);
        } else if (option == kExactOption) {
            const std::optional<TExactKind> exact = ExactOfOptionValue(value);
            ok = exact.has_value();
            options.Params.Exact = exact.value_or(options.Params.Exact);
        } else if (option == kLanguageOption) {
            const std::optional<TLanguage> language = LanguageNamed(value);
            ok = language.has_value();
            options.Language = language.value_or(options.Language);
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
    // Checked after the loop so that the order of the options does not matter: --attempts may
    // stand before or after --sweep.
    if (options.Attempts && (options.Sweep || !options.PlotFile.empty())) {
        error = options.Sweep ? "'--attempts' does not go with --sweep" : "'--attempts' does not go with --plot";
        return false;
    }
    if (options.BothMethods && !options.Sweep) {
        error = "'--method both' needs --sweep";
        return false;
    }
    return true;
}
