#pragma once
// The run options: every entry of the main window, and the method, named as
// an option. rk2trace and the window take them on their command lines
// ("--tol 1e-6"), the page in its address ("?tol=1e-6"); the page gives them
// back as a link and as the matching command lines. An option's value writes
// its number with a point in every locale; an entry filled from it writes
// the locale's decimal separator.

#include "NumberText.h"  // TNumberSymbols
#include "RunParams.h"
#include "UiTexts.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One entry as an option: "--tol" on a command line, "tol=" in a link.
struct TRunOption
{
    const char* Name;  // with its dashes
    TRunField Field;
    const char* Entry;  // the entry it fills ("edLocDifParam", the spin edit "cspedStepsNum")
    const char* Placeholder;  // in the usage: "V", or "N" for an integer
    const char* Label;  // the label that names the entry on the screen

    std::string_view LinkName() const { return std::string_view(Name).substr(2); }
};

// The twelve entries, in the window's order.
std::span<const TRunOption> RunOptions();
// By its name with dashes ("--tol") or without them ("tol", as a link names it).
const TRunOption* RunOptionNamed(std::string_view name);
const TRunOption& RunOptionOf(TRunField field);
// The option that sets a field ("--tol" for LocDifParam), for messages.
const char* OptionName(TRunField field);

// The options in a usage text, "[--a V] [--xmin V] … [--method midpoint|heun]"
// and then the extra ones, in lines of at most 100 characters, each line
// after the first indented by indent blanks.
std::string RunOptionsSynopsis(std::size_t indent, std::initializer_list<std::string_view> extra = {});

// "--lang ru|en": the language of the texts (Russian unless chosen).
inline constexpr const char* kLanguageOption = "--lang";
inline constexpr const char* kLanguageSynopsis = "[--lang ru|en]";

// "--start" on the window's command line, "run=1" in a link: press Start once shown.
inline constexpr const char* kStartOption = "--start";
inline constexpr const char* kStartLinkName = "run";

// "--log-errors" on the window's command line, "log=1" in a link: the two
// error charts on their logarithmic scale (off unless asked).
inline constexpr const char* kLogErrorsOption = "--log-errors";
inline constexpr const char* kLogErrorsLinkName = "log";

// "--method midpoint|heun", "method=heun".
inline constexpr const char* kMethodOption = "--method";
std::optional<TMethodKind> MethodOfOptionValue(std::string_view value);
const char* OptionValueOfMethod(TMethodKind method);

// "--exact precise|single", "exact=precise": the exact solution the errors are
// measured against (single unless chosen).
inline constexpr const char* kExactOption = "--exact";
inline constexpr const char* kExactSynopsis = "[--exact precise|single]";
std::optional<TExactKind> ExactOfOptionValue(std::string_view value);
const char* OptionValueOfExact(TExactKind exact);

// Reads an option's value into the field it feeds: a number written with a
// point (anything strtod takes in the "C" locale, a double's range), for
// --steps a signed 32-bit integer. False, and the field unchanged, when the
// value does not read.
bool ReadRunOption(const TRunOption& option, const std::string& value, TRunParams& params);
// Whether a value fills its entry with what a press reads: it reads, as a
// finite number, and for --steps as an integer within the spin edit's bounds
// (a text it would bring into them is not what was handed out).
bool OptionValueFitsEntry(const TRunOption& option, const std::string& value);
// The two readings by themselves, for rk2trace's other options.
bool ReadOptionNumber(const std::string& text, double& value);
bool ReadOptionInteger(const std::string& text, std::int32_t& value);

// What a command line or a link hands the window or the page.
struct TEntrySettings
{
    // The entries to fill, in the order given (a later one wins), with the
    // option's value as it was written.
    std::vector<std::pair<const TRunOption*, std::string>> Entries;
    std::optional<TMethodKind> Method;
    std::optional<TExactKind> Exact;  // --exact, exact=
    bool Start = false;  // --start, run=1: press Start once the window shows
    bool LogErrors = false;  // --log-errors, log=1: the error charts on their logarithmic scale
};

// The window's command line (the arguments after the program's name): the
// run options, --method, --start, --lang and -h/--help. False, with a one-line
// error naming the option, on an unknown option, a missing value or a value
// that does not read; a number that is not finite ("nan", "inf") does not
// read either, and is said as rk2trace says it ("--a must be a finite number").
struct TWindowCommandLine
{
    TEntrySettings Settings;
    TLanguage Language = lgRussian;  // --lang ru|en
    bool Help = false;
};
bool ParseWindowCommandLine(const std::vector<std::string>& args, TWindowCommandLine& commandLine, std::string& error);
std::string WindowUsage();

// An item of a page address that names a known key with a value that does
// not fit (OptionValueFitsEntry; method= other than midpoint or heun, run=
// other than 1 or 0), as it was written ("a=abc"). Option: the entry it
// fills, none for method= and run=.
struct TLinkProblem
{
    std::string Item;
    const TRunOption* Option = nullptr;
    std::string Key;  // the item's key as read ("run" for "%72un=yes")
};

// A page address's query ("a=2&method=heun&run=1", with or without its '?'),
// percent-encoded as browsers write it. Every item that fits is taken; an
// item of a known key whose value does not fit is listed in problems, and a
// number that does not read still fills its entry, as if it had been typed
// there. An unknown key is none of the link's business and is passed over
// (the utm_source=, fbclid= that sites and messengers add). Keys named in
// ignored are left to the caller (the page's lang=).
TEntrySettings ParseLinkQuery(std::string_view query, std::vector<TLinkProblem>& problems,
                              std::span<const std::string_view> ignored = {});
// The message that names each item that does not fit and what it needs, in
// the program's language; nothing starts then.
std::string LinkProblemsMessage(std::span<const TLinkProblem> problems);

// An option's value as an entry shows it, in the locale's symbols ("1e-6" as
// it is, "0.5" as "0,5" in Russian): the rule by which the default entries
// are written in the locale.
std::string EntryTextOfOptionValue(std::string_view value, const TNumberSymbols& entrySymbols);
// An entry's text as an option's value: blanks trimmed, the locale's
// decimal separator written as a point.
std::string OptionValueOfEntryText(std::string_view text, const TNumberSymbols& entrySymbols);

// The entries' values (in the order of RunOptions(), written as option
// values) and the method, handed out: as a page address's query
// ("?a=1.0&xmin=-5…&method=midpoint") and as a command line
// ("rk2trace --a 1.0 --xmin -5 … --method midpoint").
std::string LinkQuery(std::span<const std::string> values, TMethodKind method);
std::string CommandLine(std::string_view program, std::span<const std::string> values, TMethodKind method);

// A run as a teacher hands it out (the charts' «Ссылка на эти данные»): the
// page's query that fills the entries and presses Start ("?a=2…&method=heun&run=1"),
// and the command lines that do the same in the window ("rk2demo … --start")
// and in rk2trace; each in English too when that is the language chosen, and
// with the precise exact solution when that is the one chosen.
// An entry that does not fit (OptionValueFitsEntry) is not handed out: the
// link and the lines would not give the run the charts could show. Refusal
// then says which entries they are, in the program's language, and is shown
// instead; it is empty when every entry fits.
struct TRunHandout
{
    std::string LinkQuery;
    std::string WindowLine;
    std::string TraceLine;
    std::string Refusal;
};
// logErrors: the error charts are on their logarithmic scale, and the link
// and the window's line say so (rk2trace draws no charts).
TRunHandout HandOutRun(std::span<const std::string> values, TMethodKind method, TLanguage language,
                       TExactKind exact = exSingle, bool logErrors = false);

// What goes with a link to the page at address: for a file of this computer
// (file:), that the link opens only here; nothing (an empty text) for a
// page on the web.
std::string HandOutAddressNote(std::string_view address);
