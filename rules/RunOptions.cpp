/*
 * Carries the settings of a run between the forms they travel in: command line arguments, a page
 * address's query, the texts of the window's entries, and the link and lines handed out to others.
 * One table ties each option to its field, entry and label, and lookup, usage text and output go
 * through it in its order. Parsing tests a value by reading it as a number but keeps the text,
 * because the entries show what was written. On the way out the values pass the same fitness test
 * first, and one that fails turns the whole handout into a refusal message.
 */
#include "RunOptions.h"

#include "FormLayout.h"
#include "RunFields.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{

// Which option feeds which field and fills which entry; the order is the window's.
constexpr TRunOption kRunOptions[] = {
    {"--a", rfParamA, "edParamA", "V", "labParamA"},
    {"--xmin", rfXmin, "edXmin", "V", "labXmin"},
    {"--xmax", rfXmax, "edXmax", "V", "labXmax"},
    {"--ymin", rfYmin, "edYmin", "V", "labYmin"},
    {"--ymax", rfYmax, "edYmax", "V", "labYmax"},
    {"--time", rfTime, "edTime", "V", "labTime"},
    {"--x0", rfX0, "edX0", "V", "labX0"},
    {"--y0", rfY0, "edY0", "V", "labY0"},
    {"--tol", rfLocDifParam, "edLocDifParam", "V", "labLocDifParam"},
    {"--steps", rfStepsNum, "cspedStepsNum", "N", "labIterNum"},
    {"--h0", rfStartStep, "edStartStep", "V", "labStartStep"},
    {"--border", rfBordAqq, "edBordAqq", "V", "labBordAqq"},
};

// The texts of a link's problems and of a refused handout (rules/UiTexts.cpp has them in English).
constexpr const char* kLinkProblemsHeading = "Эти значения ссылки не читаются, расчёт по ней не запущен:";
constexpr const char* kLinkNeedsNumber = "«{1}»: нужно число с точкой, например 0.5";
// {1} is the item as the link wrote it, {2} and {3} are the spin edit's bounds;
// LinkProblemsMessage passes them in that order.
constexpr const char* kLinkNeedsSteps = "«{1}»: нужно целое число от {2} до {3}";
constexpr const char* kLinkNeedsMethod = "«{1}»: нужно method=midpoint или method=heun";
constexpr const char* kLinkNeedsRun = "«{1}»: нужно run=1 или run=0";
constexpr const char* kLinkNeedsExact = "«{1}»: нужно exact=precise или exact=single";
constexpr const char* kLinkNeedsLog = "«{1}»: нужно log=1 или log=0";
// {1} takes the link names separated by commas, {2} one line for each refused entry with its label
// and text, as HandOutRun collects them.
constexpr const char* kHandOutRefused =
    "Ссылка не дана: эти поля не читаются ({1}):\n{2}\nИсправьте их и выберите «Ссылка на эти данные» снова.";
constexpr const char* kLocalFileNote =
    "Эта ссылка ведёт к файлу на этом компьютере и откроется только на нём. Чтобы дать её другим, "
    "выложите папку страницы на веб-сервер и дайте ссылку оттуда.";

// The order matters twice: the usage text lists the methods in it, and OptionValueOfMethod falls
// back to the first row.
constexpr std::pair<const char*, TMethodKind> kMethodValues[] = {{"midpoint", mkMidpoint}, {"heun", mkHeun}};

// strtod follows LC_NUMERIC, which none of the programs changes from "C", so
// the decimal separator is always the point. A number too small for a
// normal double is taken as strtod rounds it (subnormal, or zero), as the
// window's entries take it; only a number too large for a double is refused.
bool ReadDoubleText(const std::string& text, double& value)
{
    // strtod would leave end at the terminator of an empty text, and the test below would then
    // pass it as zero.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE has
    // to go first.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "5x" stops at the x and is refused. "1e400" gives infinity
    // with ERANGE and is refused too, but the word "inf" gives infinity without ERANGE and passes,
    // as does "nan", so callers that need a finite number test for it themselves.
    if (*end != '\0' || (errno == ERANGE && std::isinf(parsed)))
        return false;
    value = parsed;
    return true;
}

// Value is written only on success, so a caller's earlier number survives a text that does not
// read.
bool ReadInt32Text(const std::string& text, std::int32_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // Two range tests are needed: ERANGE catches what overflows long long, where strtoll returns
    // the nearest limit, and the comparisons catch the rest. "2147483648" reads as a long long and
    // is refused here, being one above the 32-bit maximum.
    if (*end != '\0' || errno == ERANGE || parsed < std::numeric_limits<std::int32_t>::min()
        || parsed > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The entry's label as the screen shows it, in the program's language.
std::string LabelText(const TRunOption& option)
{
    for (const TTextPart& label : MainFormLayout().Labels)
        if (std::string_view(label.Name) == option.Label)
            return SimplifiedText(UiText(label.Text));
    // Without a matching label in the layout, the entry's own name still tells the reader which
    // entry is meant.
    return option.Entry;
}

// The digit's value from 0 to 15, in either letter case, or -1 for another character; Decoded
// relies on the sign to tell an escape from a plain percent sign.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A query's name or value as written before percent-encoding; '+' is a blank
// there. A control character becomes a blank: no entry can hold one.
std::string Decoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        // Tested on the raw character, before any escape is resolved, so that "%2B" still yields a
        // real plus: "1e%2B5" becomes "1e+5", while "1e+5" becomes "1e 5". A percent sign without
        // two hex digits after it is kept as it stands.
        if (c == '+')
            c = ' ';
        else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0)
        {
            // For "%2B" the digits are 2 and 11, and 2 * 16 + 11 = 43 is the code of '+'. The
            // loop's own increment then steps over the last of the three characters.
            c = static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        }
        // Compared as unsigned: where char is signed, the bytes of a UTF-8 letter are negative and
        // would otherwise be taken for control characters.
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

bool IsUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

// The counterpart of Decoded. A plus sign is not among the unreserved characters, so "1e+5" goes
// out as "1e%2B5" and does not come back with a blank in it.
std::string PercentEncoded(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text)
    {
        if (IsUnreserved(c))
            out += c;
        else
        {
            // Made unsigned before the shift, since a negative char would give a negative index
            // into digits. For '+', 0x2B, the halves are 2 and 11, written "2B".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

// A value as a shell reads it back: as it is where it holds nothing the
// shell would take apart, in single quotes otherwise.
std::string ShellWord(std::string_view text)
{
    // An empty text is not plain: written bare it would vanish from the line, and the option
    // before it would take the next word as its value. It goes out as ''.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return IsUnreserved(c) || c == '+' || c == ',' || c == ':' || c == '/';
    });
    if (plain)
        return std::string(text);
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::span<const TRunOption> RunOptions()
{
    return kRunOptions;
}

// Both spellings match here, and a caller that accepts only one of them has to look at the dashes
// itself, as the two parsers do. Null means that no row has the name.
const TRunOption* RunOptionNamed(std::string_view name)
{
    for (const TRunOption& option : kRunOptions)
        if (name == option.Name || name == option.LinkName())
            return &option;
    return nullptr;
}

const TRunOption& RunOptionOf(TRunField field)
{
    // The result is dereferenced without a test for the end, so a field passed here must have a
    // row in kRunOptions. A new field needs its row before its option is asked for.
    return *std::find_if(std::begin(kRunOptions), std::end(kRunOptions),
                         [field](const TRunOption& option) { return option.Field == field; });
}

// The match is exact and minds the letter case: "heun" is found, "Heun" gives an empty result,
// which the parsers report as a bad value.
std::optional<TMethodKind> MethodOfOptionValue(std::string_view value)
{
    for (const auto& [name, method] : kMethodValues)
        if (value == name)
            return method;
    return std::nullopt;
}

const char* OptionValueOfMethod(TMethodKind method)
{
    for (const auto& [name, kind] : kMethodValues)
        if (kind == method)
            return name;
    return kMethodValues[0].first;
}

const char* OptionName(TRunField field)
{
    return RunOptionOf(field).Name;
}

std::optional<TExactKind> ExactOfOptionValue(std::string_view value)
{
    if (value == "precise")
        return exPrecise;
    if (value == "single")
        return exSingle;
    return std::nullopt;
}

const char* OptionValueOfExact(TExactKind exact)
{
    // Whatever is not exPrecise is written as "single", the default.
    return exact == exPrecise ? "precise" : "single";
}

bool ReadOptionNumber(const std::string& text, double& value)
{
    return ReadDoubleText(text, value);
}

bool ReadOptionInteger(const std::string& text, std::int32_t& value)
{
    return ReadInt32Text(text, value);
}

bool ReadRunOption(const TRunOption& option, const std::string& value, TRunParams& params)
{
    // A field without a Number member is taken to be the step count. The others are reached
    // through the pointer to member, so one line serves every floating-point option.
    const TRunFieldInfo& field = RunFieldInfo(option.Field);
    if (!field.Number)
        return ReadInt32Text(value, params.StepsNum);
    return ReadDoubleText(value, params.*field.Number);
}

bool OptionValueFitsEntry(const TRunOption& option, const std::string& value)
{
    // The bounds come from the form's layout, so the test follows the spin edit if its limits are
    // changed there.
    if (option.Field == rfStepsNum)
    {
        const TSpinEditPart& spin = MainFormLayout().SpinEdit;
        std::int32_t steps = 0;
        return ReadInt32Text(value, steps) && steps >= spin.Minimum && steps <= spin.Maximum;
    }
    double number = 0;
    // Reading alone is not enough, because ReadDoubleText lets the words "nan" and "inf" through.
    return ReadDoubleText(value, number) && std::isfinite(number);
}

std::string RunOptionsSynopsis(std::size_t indent, std::initializer_list<std::string_view> extra)
{
    std::vector<std::string> items;
    for (const TRunOption& option : kRunOptions)
        items.push_back(std::string("[") + option.Name + " " + option.Placeholder + "]");
    std::string methods;
    for (const auto& [name, method] : kMethodValues)
    {
        if (!methods.empty())
            methods += '|';
        methods += name;
    }
    items.push_back(std::string("[") + kMethodOption + " " + methods + "]");
    for (const std::string_view item : extra)
        items.emplace_back(item);
    std::string text;
    // The first line gets no indent of its own: the caller has already written that many
    // characters in front of it. Counting starts at indent so that the first line breaks at the
    // same width as the rest.
    std::size_t column = indent;
    for (const std::string& item : items)
    {
        // The 1 is the blank between two items. With an indent of 15, "[--a V]" brings the column
        // to 22 and "[--xmin V]" to 22 + 1 + 10 = 33. An item that opens a line is not tested, so
        // an overlong one stands on its own line instead of causing endless breaks.
        if (column != indent && column + 1 + item.size() > 100)
        {
            text += '\n';
            text.append(indent, ' ');
            column = indent;
        }
        if (column != indent)
        {
            text += ' ';
            ++column;
        }
        text += item;
        column += item.size();
    }
    return text;
}

std::string WindowUsage()
{
    // 15 is the length of "usage: rk2demo ", which puts the continuation lines under the first
    // option. It has to change together with that text.
    return "usage: rk2demo " + RunOptionsSynopsis(15, {kExactSynopsis, "[--start]", "[--log-errors]", kLanguageSynopsis})
           + "\n"
    "       rk2demo -h|--help\n"
    "Opens the window with these values in its entries (the others keep their defaults);\n"
    "--start presses Start once the window shows; --lang en shows it in English; --exact precise\n"
    "measures the errors against the high-precision exact solution; --log-errors shows the error\n"
    "charts on a logarithmic scale. The options are rk2trace's: numbers use a point as decimal\n"
    "separator, and the entries show them in your locale.\n";
}

// Goes through the arguments once, left to right, and stops at the first error. After a false
// result commandLine may hold the options read so far, so only error is of use then.
bool ParseWindowCommandLine(const std::vector<std::string>& args, TWindowCommandLine& commandLine, std::string& error)
{
    commandLine = TWindowCommandLine{};
    TEntrySettings& settings = commandLine.Settings;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h")
        {
            // Parsing goes on after a request for help, so a bad option further along still makes
            // the call fail.
            commandLine.Help = true;
            continue;
        }
        if (option == kStartOption)
        {
            settings.Start = true;
            continue;
        }
        if (option == kLogErrorsOption)
        {
            settings.LogErrors = true;
            continue;
        }
        if (option == kLanguageOption)
        {
            const std::optional<TLanguage> language =
                i + 1 < args.size() ? LanguageNamed(args[i + 1]) : std::nullopt;
            // A missing value and an unknown one both leave language empty; the index tells which
            // message applies.
            if (i + 1 >= args.size())
                error = "option '" + option + "' needs a value";
            else if (!language)
                error = "bad value '" + args[i + 1] + "' for option '" + option + "'";
            if (!language)
                return false;
            commandLine.Language = *language;
            ++i;
            continue;
        }
        // Only the dashed names: "tol" alone is no option.
        const TRunOption* runOption = option.starts_with("--") ? RunOptionNamed(option) : nullptr;
        if (option == kExactOption)
        {
            const std::optional<TExactKind> exact = i + 1 < args.size() ? ExactOfOptionValue(args[i + 1]) : std::nullopt;
            if (i + 1 >= args.size())
                error = "option '" + option + "' needs a value";
            else if (!exact)
                error = "bad value '" + args[i + 1] + "' for option '" + option + "'";
            if (!exact)
                return false;
            settings.Exact = exact;
            ++i;
            continue;
        }
        // Past this point the option is either a row of the table or --method, and both need a
        // value.
        if (!runOption && option != kMethodOption)
        {
            error = "unknown option '" + option + "'";
            return false;
        }
        if (i + 1 >= args.size())
        {
            error = "option '" + option + "' needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, which is what lets
        // "--xmin -5" work.
        const std::string& value = args[++i];
        // Filled only to test the value. The settings keep the text, so the entry can show "1e-6"
        // as it was written.
        TRunParams scratch;
        const std::optional<TMethodKind> method = runOption ? std::nullopt : MethodOfOptionValue(value);
        // "--steps 3.5" stops here, since the integer reading ends at the point; "--steps -5"
        // reads and is left to the bounds test further down.
        if (runOption ? !ReadRunOption(*runOption, value, scratch) : !method)
        {
            error = "bad value '" + value + "' for option '" + option + "'";
            return false;
        }
        // An entry could show "nan" or "inf", but Start would refuse them as
        // typed text: the window never opens with an entry that cannot run.
        if (runOption && !std::isfinite(RunFieldValue(scratch, runOption->Field)))
        {
            error = RuleText(TBrokenRule{TBrokenRule::kFinite, runOption->Field}, OptionName);
            return false;
        }
        // Nor with a budget the spin edit would bring into its bounds: -5 would run one step.
        if (runOption && runOption->Field == rfStepsNum && !OptionValueFitsEntry(*runOption, value))
        {
            const TSpinEditPart& spin = MainFormLayout().SpinEdit;
            error = option + " must be a whole number from " + std::to_string(spin.Minimum) + " to "
                + std::to_string(spin.Maximum);
            return false;
        }
        if (runOption)
            settings.Entries.emplace_back(runOption, value);
        else
            settings.Method = method;
    }
    return true;
}

// Problems are appended and the settings are returned all the same, with Start set if the link
// asked for it. The caller has to look at problems before it starts a run.
TEntrySettings ParseLinkQuery(std::string_view query, std::vector<TLinkProblem>& problems,
                              std::span<const std::string_view> ignored)
{
    TEntrySettings settings;
    if (query.starts_with('?'))
        query.remove_prefix(1);
    while (!query.empty())
    {
        // The query is cut at '&' and '=' before anything is decoded, so an escaped "%26" or "%3D"
        // stays part of its name or value.
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (item.empty())
            continue;
        const std::size_t equals = item.find('=');
        const std::string name = Decoded(item.substr(0, equals));
        // The value runs from the first '=' to the end of the item, so "a=1=2" has the value
        // "1=2". An item without '=' has an empty value, which is then listed as a problem if the
        // key is known.
        const std::string value = equals == std::string_view::npos ? std::string() : Decoded(item.substr(equals + 1));
        // Compared after decoding, so a key written with escapes is also left to the caller.
        if (std::find(ignored.begin(), ignored.end(), name) != ignored.end())
            continue;
        // Only the bare names: "--tol=" is not how a link names an option.
        const TRunOption* option = name.starts_with("--") ? nullptr : RunOptionNamed(name);
        if (option)
        {
            // Filled even when it does not fit: the entry then shows what
            // the link said, as if it had been typed there.
            settings.Entries.emplace_back(option, value);
            if (!OptionValueFitsEntry(*option, value))
                problems.push_back({std::string(item), option, name});
        }
        else if (name == std::string_view(kMethodOption).substr(2))
        {
            // Assigns and tests at once. With a repeated key the last one counts, and a value that
            // does not fit clears what an earlier item had set.
            if (!(settings.Method = MethodOfOptionValue(value)))
                problems.push_back({std::string(item), nullptr, name});
        }
        else if (name == std::string_view(kExactOption).substr(2))
        {
            if (!(settings.Exact = ExactOfOptionValue(value)))
                problems.push_back({std::string(item), nullptr, name});
        }
        else if (name == kStartLinkName)
        {
            // A value other than 1 or 0 leaves Start as it was and is listed.
            if (value == "1" || value == "0")
                settings.Start = value == "1";
            else
                problems.push_back({std::string(item), nullptr, name});
        }
        else if (name == kLogErrorsLinkName)
        {
            if (value == "1" || value == "0")
                settings.LogErrors = value == "1";
            else
                problems.push_back({std::string(item), nullptr, name});
        }
    }
    return settings;
}

std::string LinkProblemsMessage(std::span<const TLinkProblem> problems)
{
    std::string text = UiText(kLinkProblemsHeading);
    const TSpinEditPart& spin = MainFormLayout().SpinEdit;
    // A problem without an option is told apart by its decoded Key, as Item may still hold
    // escapes. The method's text is the last branch, so another key without an entry needs a test
    // of its own before it.
    for (const TLinkProblem& problem : problems)
    {
        text += '\n';
        if (!problem.Option)
            text += UiFormat(problem.Key == kStartLinkName                                ? kLinkNeedsRun
                             : problem.Key == std::string_view(kExactOption).substr(2) ? kLinkNeedsExact
                             : problem.Key == kLogErrorsLinkName                       ? kLinkNeedsLog
                                                                                       : kLinkNeedsMethod,
                             {problem.Item});
        else if (problem.Option->Field == rfStepsNum)
            text += UiFormat(kLinkNeedsSteps, {problem.Item, std::to_string(spin.Minimum), std::to_string(spin.Maximum)});
        else
            text += UiFormat(kLinkNeedsNumber, {problem.Item});
    }
    return text;
}

std::string EntryTextOfOptionValue(std::string_view value, const TNumberSymbols& entrySymbols)
{
    return WithDecimalSeparator(value, '.', entrySymbols.DecimalPoint);
}

std::string OptionValueOfEntryText(std::string_view text, const TNumberSymbols& entrySymbols)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    // Blanks go from the ends only; one inside the text stays and makes the number unreadable
    // later.
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string out;
    const std::string_view separator = entrySymbols.DecimalPoint;
    for (std::size_t i = 0; i < text.size();)
    {
        // An empty separator would match everywhere and advance by nothing, so the loop would not
        // end. The separator may be longer than one byte, hence the step by its size. With a
        // comma, " 0,5 " becomes "0.5".
        if (!separator.empty() && text.substr(i).starts_with(separator))
        {
            out += '.';
            i += separator.size();
        }
        else
            out += text[i++];
    }
    return out;
}

// Values are matched to the options by position alone. A shorter list leaves out the last options
// and surplus values are dropped. The method comes last in any case, so the result is never empty
// and more items can be joined to it with '&'.
std::string LinkQuery(std::span<const std::string> values, TMethodKind method)
{
    std::string query;
    const auto add = [&query](std::string_view name, std::string_view value) {
        query += query.empty() ? '?' : '&';
        query += name;
        query += '=';
        query += value;
    };
    for (std::size_t i = 0; i < values.size() && i < std::size(kRunOptions); ++i)
        add(kRunOptions[i].LinkName(), PercentEncoded(values[i]));
    add(std::string_view(kMethodOption).substr(2), OptionValueOfMethod(method));
    return query;
}

// Takes its values by position, like LinkQuery, but quotes them for a shell instead of
// percent-encoding them. The program's name goes in unquoted.
std::string CommandLine(std::string_view program, std::span<const std::string> values, TMethodKind method)
{
    std::string line(program);
    for (std::size_t i = 0; i < values.size() && i < std::size(kRunOptions); ++i)
        line += std::string(" ") + kRunOptions[i].Name + " " + ShellWord(values[i]);
    return line + " " + kMethodOption + " " + OptionValueOfMethod(method);
}

TRunHandout HandOutRun(std::span<const std::string> values, TMethodKind method, TLanguage language,
                       TExactKind exact, bool logErrors)
{
    // Russian, the single exact solution and the linear scale are the
    // defaults everywhere: only the others are named.
    const bool english = language == lgEnglish;
    const std::string languageItem = std::string("&lang=") + LanguageName(lgEnglish);
    const std::string languageOption = std::string(" ") + kLanguageOption + " " + LanguageName(lgEnglish);
    std::string unfit, names;
    // Goes through all the values before refusing, so the message names every entry to correct at
    // once.
    for (std::size_t i = 0; i < values.size() && i < std::size(kRunOptions); ++i)
        if (!OptionValueFitsEntry(kRunOptions[i], values[i]))
        {
            unfit += (unfit.empty() ? "" : "\n") + LabelText(kRunOptions[i]) + " " + values[i];
            names += (names.empty() ? "" : ", ") + std::string(kRunOptions[i].LinkName());
        }
    // One unfit entry empties all three texts; only Refusal is filled.
    if (!unfit.empty())
        return {"", "", "", UiFormat(kHandOutRefused, {names, unfit})};
    const bool precise = exact == exPrecise;
    const std::string exactItem = std::string("&") + (kExactOption + 2) + "=" + OptionValueOfExact(exPrecise);
    const std::string exactOption = std::string(" ") + kExactOption + " " + OptionValueOfExact(exPrecise);
    const std::string logItem = std::string("&") + kLogErrorsLinkName + "=1";
    const std::string logOption = std::string(" ") + kLogErrorsOption;
    // The fields are filled in the order link, window, trace, refusal. The link and the window's
    // line ask for a start and may name the logarithmic scale; the rk2trace line has neither.
    return {LinkQuery(values, method) + (precise ? exactItem : "") + "&" + kStartLinkName + "=1"
                + (logErrors ? logItem : "") + (english ? languageItem : ""),
            CommandLine("rk2demo", values, method) + (precise ? exactOption : "") + " " + kStartOption
                + (logErrors ? logOption : "") + (english ? languageOption : ""),
            CommandLine("rk2trace", values, method) + (precise ? exactOption : "") + (english ? languageOption : ""),
            ""};
}

std::string HandOutAddressNote(std::string_view address)
{
    // A scheme is case-blind.
    const std::string_view scheme = "file:";
    // The length is tested first because std::equal reads as many characters of the address as the
    // scheme has. Only the address's letters are folded, so "FILE:" matches while "http:" does
    // not.
    const bool local = address.size() >= scheme.size()
        && std::equal(scheme.begin(), scheme.end(), address.begin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); });
    return local ? UiText(kLocalFileNote) : "";
}
