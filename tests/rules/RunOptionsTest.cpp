// The run options: one table that a command line, a page's address and the
// link handed back all go through.

#include "RunOptions.h"

#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Written out by hand, decimal separator first, so the results do not depend on the locale of the
// machine.
const TNumberSymbols Russian{",", "-", "+", "E"};
const TNumberSymbols English{".", "-", "+", "E"};

// The field of the parameter set that an option feeds.
double FieldValue(const TRunParams& p, TRunField field)
{
    // StepsNum is a whole number and widens to double without loss, so one return type serves all
    // the fields.
    switch (field)
    {
    case rfParamA: return p.ParamA;
    case rfXmin: return p.Xmin;
    case rfXmax: return p.Xmax;
    case rfYmin: return p.Ymin;
    case rfYmax: return p.Ymax;
    case rfTime: return p.Time;
    case rfX0: return p.X0;
    case rfY0: return p.Y0;
    case rfLocDifParam: return p.LocDifParam;
    case rfStepsNum: return p.StepsNum;
    case rfStartStep: return p.StartStep;
    case rfBordAqq: return p.BordAqq;
    }
    // NaN is unequal to everything, itself included, so a field without a case above fails its
    // comparison instead of passing by chance.
    return NAN;
}

// Each option with a value of its own, different from every other one and
// from the defaults, and the field value it reads as.
struct TOptionCase
{
    // As on the command line; a link uses the same name without the two dashes.
    const char* Name;
    // The text as typed. Spellings such as "-8e0" and "1E-5" are there to show that it is carried
    // along unchanged and not written anew from the number.
    const char* Value;
    double Read;
    TRunField Field;
    // The name of the form's control that shows the option.
    const char* Entry;
};
// The order matters: it is the order in which links and command lines write the options, and later
// tests pass the values by position, so values[5] is --time and values[9] is --steps.
const TOptionCase OptionCases[] = {
    {"--a", "2.5", 2.5, rfParamA, "edParamA"},
    {"--xmin", "-7", -7, rfXmin, "edXmin"},
    {"--xmax", "7.25", 7.25, rfXmax, "edXmax"},
    {"--ymin", "-8e0", -8, rfYmin, "edYmin"},
    {"--ymax", "9", 9, rfYmax, "edYmax"},
    {"--time", "3.5", 3.5, rfTime, "edTime"},
    {"--x0", "0.125", 0.125, rfX0, "edX0"},
    {"--y0", "-4.75", -4.75, rfY0, "edY0"},
    {"--tol", "1e-6", 1e-6, rfLocDifParam, "edLocDifParam"},
    {"--steps", "250", 250, rfStepsNum, "cspedStepsNum"},
    {"--h0", "0.002", 0.002, rfStartStep, "edStartStep"},
    {"--border", "1E-5", 1e-5, rfBordAqq, "edBordAqq"},
};

TEST(RunOptions, EveryOptionFeedsItsOwnFieldAndNamesItsOwnEntry)
{
    // An option added to the program without a row here fails at once.
    ASSERT_EQ(RunOptions().size(), std::size(OptionCases));
    for (const TOptionCase& c : OptionCases)
    {
        SCOPED_TRACE(c.Name);
        const TRunOption* option = RunOptionNamed(c.Name);
        ASSERT_NE(option, nullptr);
        // The same pointer, not just an equal option: both spellings, "--a" and "a", must lead to
        // one row of the table.
        EXPECT_EQ(option, RunOptionNamed(std::string(c.Name).substr(2)));  // a link's name
        EXPECT_EQ(option->Field, c.Field);
        EXPECT_STREQ(option->Entry, c.Entry);
        EXPECT_EQ(&RunOptionOf(c.Field), option);
        TRunParams params = DefaultRunParams();
        ASSERT_TRUE(ReadRunOption(*option, c.Value, params));
        // Reads one option into a default set and then looks at all the fields, so an option that
        // writes to a neighbour's field is caught as well as one that misses its own.
        for (const TOptionCase& other : OptionCases)
            EXPECT_EQ(FieldValue(params, other.Field),
                      other.Field == c.Field ? c.Read : FieldValue(DefaultRunParams(), other.Field))
                << other.Name;
    }
}

TEST(RunOptions, ValuesThatDoNotReadLeaveTheFieldAsItWas)
{
    // A comma for the point, nothing at all, a number beyond a double, a trailing letter, a
    // fraction for a whole number, one more than the largest 32-bit integer, and a trailing blank:
    // the whole text has to read, or nothing is stored.
    const std::pair<const char*, const char*> refused[] = {
        {"--a", "1,0"}, {"--a", ""}, {"--a", "1e400"}, {"--a", "2x"}, {"--steps", "1.5"},
        {"--steps", "2147483648"}, {"--steps", ""}, {"--tol", "1e-6 "},
    };
    for (const auto& [name, value] : refused)
    {
        TRunParams params = DefaultRunParams();
        EXPECT_FALSE(ReadRunOption(*RunOptionNamed(name), value, params)) << name << " " << value;
        EXPECT_EQ(FieldValue(params, RunOptionNamed(name)->Field), FieldValue(DefaultRunParams(), RunOptionNamed(name)->Field));
    }
    EXPECT_EQ(RunOptionNamed("frobnicate"), nullptr);
    EXPECT_EQ(MethodOfOptionValue("heun"), mkHeun);
    EXPECT_EQ(MethodOfOptionValue("midpoint"), mkMidpoint);
    // Method names are matched by case.
    EXPECT_EQ(MethodOfOptionValue("Heun"), std::nullopt);
    EXPECT_EQ(MethodOfOptionValue("both"), std::nullopt);  // rk2trace's own, for its sweeps
}

// The full table as arguments, a name and then its value, with the method last.
std::vector<std::string> AllOptionsArgs(const char* method)
{
    std::vector<std::string> args;
    for (const TOptionCase& c : OptionCases)
        args.insert(args.end(), {c.Name, c.Value});
    args.insert(args.end(), {"--method", method});
    return args;
}

TEST(WindowCommandLine, EveryOptionAndTheMethodAreTakenInTheOrderGiven)
{
    std::vector<std::string> args = AllOptionsArgs("heun");
    args.push_back("--start");
    // One object goes through all the calls below, so each of them also shows that a parse starts
    // afresh: the second leaves one entry, not thirteen, and the empty line clears LogErrors
    // again.
    TWindowCommandLine line;
    std::string error;
    ASSERT_TRUE(ParseWindowCommandLine(args, line, error)) << error;
    ASSERT_EQ(line.Settings.Entries.size(), std::size(OptionCases));
    for (std::size_t i = 0; i < std::size(OptionCases); ++i)
    {
        // An entry pairs a pointer into the option table with the text given for it.
        EXPECT_STREQ(line.Settings.Entries[i].first->Entry, OptionCases[i].Entry);
        EXPECT_EQ(line.Settings.Entries[i].second, OptionCases[i].Value);
    }
    EXPECT_EQ(line.Settings.Method, mkHeun);
    EXPECT_TRUE(line.Settings.Start);
    EXPECT_FALSE(line.Help);

    EXPECT_FALSE(line.Settings.LogErrors);
    ASSERT_TRUE(ParseWindowCommandLine({"--log-errors", "--a", "2"}, line, error)) << error;
    EXPECT_TRUE(line.Settings.LogErrors);
    EXPECT_EQ(line.Settings.Entries.size(), 1u);

    ASSERT_TRUE(ParseWindowCommandLine({}, line, error));
    EXPECT_TRUE(line.Settings.Entries.empty());
    // No method given is told apart from either method, so the caller can keep what the form has.
    EXPECT_EQ(line.Settings.Method, std::nullopt);
    EXPECT_FALSE(line.Settings.Start);
    EXPECT_FALSE(line.Settings.LogErrors);
    EXPECT_EQ(line.Language, lgRussian);
    ASSERT_TRUE(ParseWindowCommandLine({"-h"}, line, error));
    EXPECT_TRUE(line.Help);
    ASSERT_TRUE(ParseWindowCommandLine({"--lang", "en", "--a", "2"}, line, error));
    EXPECT_EQ(line.Language, lgEnglish);
    EXPECT_EQ(line.Settings.Entries.size(), 1u);
    // Of a repeated option the last one holds.
    ASSERT_TRUE(ParseWindowCommandLine({"--lang", "en", "--lang", "ru"}, line, error));
    EXPECT_EQ(line.Language, lgRussian);
}

TEST(WindowCommandLine, ABadOptionIsOneLineThatNamesIt)
{
    // A link's bare name, "tol", is no option on the command line. Where good options stand before
    // a bad one, as in "--tol 1e-6 --a 1,0", the message is about the bad one alone. Values are
    // matched by case, so "EN" is refused.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"tol", "1e-6"}, "unknown option 'tol'"},
        {{"--a"}, "option '--a' needs a value"},
        {{"--tol", "1e-6", "--a", "1,0"}, "bad value '1,0' for option '--a'"},
        {{"--steps", "1.5"}, "bad value '1.5' for option '--steps'"},
        {{"--method", "both"}, "bad value 'both' for option '--method'"},
        {{"--method", "euler", "--a", "2"}, "bad value 'euler' for option '--method'"},
        {{"--start", "--lang"}, "option '--lang' needs a value"},
        {{"--lang", "de"}, "bad value 'de' for option '--lang'"},
        {{"--lang", "EN"}, "bad value 'EN' for option '--lang'"},
        {{"--exact"}, "option '--exact' needs a value"},
        {{"--exact", "double"}, "bad value 'double' for option '--exact'"},
        // Numbers that read but cannot run, said as rk2trace says them.
        {{"--a", "nan"}, "--a must be a finite number"},
        {{"--a", "2", "--tol", "inf"}, "--tol must be a finite number"},
        {{"--xmin", "-INF"}, "--xmin must be a finite number"},
        // The spin edit would bring a budget beyond its bounds into them: not what was asked.
        {{"--steps", "-5", "--start"}, "--steps must be a whole number from 1 to 1000000000"},
        {{"--steps", "0"}, "--steps must be a whole number from 1 to 1000000000"},
        {{"--steps", "1000000001"}, "--steps must be a whole number from 1 to 1000000000"},
    };
    for (const auto& [args, message] : cases)
    {
        TWindowCommandLine line;
        std::string error;
        EXPECT_FALSE(ParseWindowCommandLine(args, line, error)) << message;
        EXPECT_EQ(error, message);
    }
}

// A link's query and what reading it must give.
struct TLinkCase
{
    const char* Query;
    // In the order of the link, repeats included, so a caller that fills them in turn ends with
    // the last value.
    std::vector<std::pair<const char*, const char*>> Entries;  // entry name, value
    // Empty both when the link names no method and when it names one that is not known.
    std::optional<TMethodKind> Method;
    // Follows run=1 even beside a bad item, as in "?steps=1.5&run=1", so Start by itself does not
    // say that the values read.
    bool Start;
    // The items that do not fit, in the link's order and as the link spells them.
    std::vector<std::string> Bad;
};

TEST(LinkQuery, FillsEntriesAndMethodNamesWhatDoesNotFitAndPassesOverUnknownKeys)
{
    // A known key without "=", such as "a", fills its entry with nothing and is named; an unknown
    // one, such as "x" or "--tol", is passed over. A number too large for a double, 1e400, is
    // named, but one too small, 1e-400, is not. The empty item in "?a=1&&a=3" is skipped and both
    // values of a are kept.
    const TLinkCase cases[] = {
        {"?a=2&method=heun&tol=1e-6", {{"edParamA", "2"}, {"edLocDifParam", "1e-6"}}, mkHeun, false, {}},
        {"a=2&run=1", {{"edParamA", "2"}}, std::nullopt, true, {}},
        {"?run=0&method=midpoint", {}, mkMidpoint, false, {}},
        {"?", {}, std::nullopt, false, {}},
        // Percent-encoding as a browser writes it; '+' is a blank, "%2B" a plus.
        {"?border=1e%2B0&y0=%2D5.5&xmax=+5", {{"edBordAqq", "1e+0"}, {"edY0", "-5.5"}, {"edXmax", " 5"}}, std::nullopt,
         false, {}},
        // A value that does not fit still fills its entry, and is named.
        {"?a=abc&xmin=-1", {{"edParamA", "abc"}, {"edXmin", "-1"}}, std::nullopt, false, {"a=abc"}},
        {"?a=1,5", {{"edParamA", "1,5"}}, std::nullopt, false, {"a=1,5"}},
        {"?steps=1.5&run=1", {{"cspedStepsNum", "1.5"}}, std::nullopt, true, {"steps=1.5"}},
        {"?method=rk4&run=yes&a", {{"edParamA", ""}}, std::nullopt, false, {"method=rk4", "run=yes", "a"}},
        // Not a number an entry could hold: nan, infinities, beyond a double.
        {"?x0=nan&y0=-inf&time=1e400&h0=1e-400", {{"edX0", "nan"}, {"edY0", "-inf"}, {"edTime", "1e400"}, {"edStartStep", "1e-400"}},
         std::nullopt, false, {"x0=nan", "y0=-inf", "time=1e400"}},
        // The spin edit's bounds: a value it would bring into them is not what the link said.
        {"?steps=-5&run=1", {{"cspedStepsNum", "-5"}}, std::nullopt, true, {"steps=-5"}},
        {"?steps=0", {{"cspedStepsNum", "0"}}, std::nullopt, false, {"steps=0"}},
        {"?steps=1000000001", {{"cspedStepsNum", "1000000001"}}, std::nullopt, false, {"steps=1000000001"}},
        {"?steps=1&border=1e-9", {{"cspedStepsNum", "1"}, {"edBordAqq", "1e-9"}}, std::nullopt, false, {}},
        {"?steps=1000000000", {{"cspedStepsNum", "1000000000"}}, std::nullopt, false, {}},
        // Keys the link does not know are none of its business: what sites and messengers add.
        {"?a=2&foo=bar&run=1&utm_source=course&utm_medium=email&fbclid=IwAR0x&--tol=1&x", {{"edParamA", "2"}},
         std::nullopt, true, {}},
        {"?exact=precise&exact=double", {}, std::nullopt, false, {"exact=double"}},
        {"?a=1&&a=3", {{"edParamA", "1"}, {"edParamA", "3"}}, std::nullopt, false, {}},
    };
    for (const TLinkCase& c : cases)
    {
        SCOPED_TRACE(c.Query);
        std::vector<TLinkProblem> problems;
        const TEntrySettings settings = ParseLinkQuery(c.Query, problems);
        std::vector<std::string> bad;
        for (const TLinkProblem& problem : problems)
            bad.push_back(problem.Item);
        // Stops at a wrong count, as the loop below indexes both lists.
        ASSERT_EQ(settings.Entries.size(), c.Entries.size());
        for (std::size_t i = 0; i < c.Entries.size(); ++i)
        {
            EXPECT_STREQ(settings.Entries[i].first->Entry, c.Entries[i].first);
            EXPECT_EQ(settings.Entries[i].second, c.Entries[i].second);
        }
        EXPECT_EQ(settings.Method, c.Method);
        EXPECT_EQ(settings.Start, c.Start);
        EXPECT_EQ(bad, c.Bad);
    }
    std::vector<TLinkProblem> none;
    EXPECT_EQ(ParseLinkQuery("?exact=precise&a=2", none).Exact, exPrecise);
    // The last of two good values holds, and neither is a problem.
    EXPECT_EQ(ParseLinkQuery("?exact=precise&exact=single", none).Exact, exSingle);
    EXPECT_TRUE(none.empty());
    // log=1 and log=0 set the error charts' scale; any other value is a problem.
    for (const auto& [query, log, wrong] : {std::tuple{"?log=1", true, ""}, std::tuple{"?a=2&log=0", false, ""},
                                            std::tuple{"?log=yes", false, "log=yes"}})
    {
        std::vector<TLinkProblem> problems;
        EXPECT_EQ(ParseLinkQuery(query, problems).LogErrors, log) << query;
        // The first character of an empty text is zero, so "" in the table means that no problem
        // is expected.
        ASSERT_EQ(problems.size(), *wrong ? 1u : 0u) << query;
        if (*wrong) {
            EXPECT_EQ(problems[0].Item, wrong);
        }
    }
    // The page's own items are left to it.
    std::vector<TLinkProblem> problems;
    const std::string_view pageItems[] = {"lang"};
    // Only a=2 becomes an entry; the value "xx" is not judged here at all.
    EXPECT_TRUE(ParseLinkQuery("?lang=xx&a=2", problems, pageItems).Entries.size() == 1);
    EXPECT_TRUE(problems.empty());
}

// The message names each item that does not fit, with what it needs, in the program's language.
TEST(LinkQuery, TheMessageNamesEachItemThatDoesNotFit)
{
    std::vector<TLinkProblem> problems;
    ParseLinkQuery("?time=abc&foo=bar&steps=-5&method=rk4&run=yes&exact=double", problems);
    // Five and not six: foo=bar has an unknown key. The problems keep the link's order, which the
    // indexes below rely on.
    ASSERT_EQ(problems.size(), 5u);
    ASSERT_NE(problems[0].Option, nullptr);
    ASSERT_NE(problems[1].Option, nullptr);
    EXPECT_STREQ(problems[0].Option->Entry, "edTime");
    EXPECT_STREQ(problems[1].Option->Entry, "cspedStepsNum");
    // The method has no row in the option table, so there is no option to point at, and the hint
    // in the message has to come from the item's key.
    EXPECT_EQ(problems[2].Option, nullptr);
    EXPECT_EQ(LinkProblemsMessage(problems),
              "Эти значения ссылки не читаются, расчёт по ней не запущен:\n"
              "«time=abc»: нужно число с точкой, например 0.5\n"
              "«steps=-5»: нужно целое число от 1 до 1000000000\n"
              "«method=rk4»: нужно method=midpoint или method=heun\n"
              "«run=yes»: нужно run=1 или run=0\n"
              "«exact=double»: нужно exact=precise или exact=single");
    // The language is set for the whole program, so it is put back to Russian right after the
    // call; the tests around this one expect Russian texts.
    SetUiLanguage(lgEnglish);
    const std::string english = LinkProblemsMessage(problems);
    SetUiLanguage(lgRussian);
    EXPECT_EQ(english,
              "These values of the link do not read; no run was started:\n"
              "“time=abc”: a number written with a point is needed, such as 0.5\n"
              "“steps=-5”: a whole number from 1 to 1000000000 is needed\n"
              "“method=rk4”: method=midpoint or method=heun is needed\n"
              "“run=yes”: run=1 or run=0 is needed\n"
              "“exact=double”: exact=precise or exact=single is needed");
    // A key is known by what it reads as, however the link encodes it.
    problems.clear();
    // "%72" is r and "%6C" is l, so the keys are run and log. The hint goes by the decoded key
    // while the message quotes the item as the link has it.
    ParseLinkQuery("?%72un=yes&%6Cog=2", problems);
    EXPECT_EQ(LinkProblemsMessage(problems), "Эти значения ссылки не читаются, расчёт по ней не запущен:\n"
                                             "«%72un=yes»: нужно run=1 или run=0\n"
                                             "«%6Cog=2»: нужно log=1 или log=0");
}

TEST(LinkQuery, TheLinkAndTheCommandLineHandedBackReadAsTheEntriesWere)
{
    // LinkQuery and CommandLine take bare values and match them to the options by position, so
    // these must follow the table's order.
    std::vector<std::string> values;
    for (const TOptionCase& c : OptionCases)
        values.push_back(c.Value);
    for (const TMethodKind method : {mkMidpoint, mkHeun})
    {
        const std::string query = LinkQuery(values, method);
        std::vector<TLinkProblem> bad;
        const TEntrySettings settings = ParseLinkQuery(query, bad);
        EXPECT_TRUE(bad.empty()) << query;
        ASSERT_EQ(settings.Entries.size(), values.size()) << query;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(settings.Entries[i].second, values[i]);
        EXPECT_EQ(settings.Method, method);
        // LinkQuery by itself adds no run=1; such a link fills the form and waits.
        EXPECT_FALSE(settings.Start);
    }
    EXPECT_EQ(LinkQuery(values, mkHeun),
              "?a=2.5&xmin=-7&xmax=7.25&ymin=-8e0&ymax=9&time=3.5&x0=0.125&y0=-4.75&tol=1e-6&steps=250&h0=0.002"
              "&border=1E-5&method=heun");
    EXPECT_EQ(CommandLine("rk2trace", values, mkMidpoint),
              "rk2trace --a 2.5 --xmin -7 --xmax 7.25 --ymin -8e0 --ymax 9 --time 3.5 --x0 0.125 --y0 -4.75 --tol 1e-6"
              " --steps 250 --h0 0.002 --border 1E-5 --method midpoint");

    // What the user typed goes out as it was, encoded so that it comes back.
    values[0] = "1e+5 x&y";
    values[1] = "it's";
    std::vector<TLinkProblem> bad;
    // Left bare, the "&" would end the item and the "+" would come back as a blank, so both have
    // to be encoded on the way out.
    const TEntrySettings settings = ParseLinkQuery(LinkQuery(values, mkMidpoint), bad);
    EXPECT_EQ(settings.Entries[0].second, "1e+5 x&y");
    EXPECT_EQ(settings.Entries[1].second, "it's");
    // Two values give the first two options only. Inside single quotes a shell has no escape, so
    // the apostrophe closes the quotes, stands escaped on its own and opens them again: 'it'\''s'.
    EXPECT_EQ(CommandLine("rk2demo", std::span(values).first(2), mkMidpoint),
              "rk2demo --a '1e+5 x&y' --xmin 'it'\\''s' --method midpoint");
}

// A run handed out opens where it is handed to, filled and running, in the
// language it was handed out in: the page's link, the window's command line
// and rk2trace's line each read back as the entries and the method.
TEST(HandOutRun, EachWayBackReadsAsTheEntriesAndPressesStart)
{
    std::vector<std::string> values;
    for (const TOptionCase& c : OptionCases)
        values.push_back(c.Value);
    // The values need no quoting (the lines' quoting is held above).
    const auto words = [](const std::string& line) {
        // Begins with one empty word, adds each character to the last word and opens a new one at
        // a blank: "rk2demo --a 2.5" gives three words.
        std::vector<std::string> out(1);
        for (const char c : line)
            if (c == ' ')
                out.emplace_back();
            else
                out.back() += c;
        return out;
    };
    // All sixteen combinations, as each setting adds its own piece to the link and the lines and
    // could spoil another's.
    for (const TLanguage language : {lgRussian, lgEnglish})
        for (const TMethodKind method : {mkMidpoint, mkHeun})
        for (const TExactKind exact : {exSingle, exPrecise})
        for (const bool logErrors : {false, true})
        {
            const TRunHandout handout = HandOutRun(values, method, language, exact, logErrors);
            SCOPED_TRACE(handout.LinkQuery);
            EXPECT_EQ(handout.Refusal, "");
            std::vector<TLinkProblem> bad;
            // Names lang as the page's own item, since a link handed out in English ends with it.
            const std::string_view pageItems[] = {"lang"};
            const TEntrySettings fromLink = ParseLinkQuery(handout.LinkQuery, bad, pageItems);
            EXPECT_TRUE(bad.empty());
            EXPECT_TRUE(fromLink.Start);
            EXPECT_EQ(fromLink.LogErrors, logErrors);
            // The link was made with a start in it, unlike LinkQuery's above, but the method and
            // entries must come back just the same.
            EXPECT_EQ(fromLink.Method, method);
            // The single exact solution is the default, and is not named.
            EXPECT_EQ(fromLink.Exact, exact == exPrecise ? std::optional(exPrecise) : std::nullopt);
            ASSERT_EQ(fromLink.Entries.size(), values.size());
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(fromLink.Entries[i].second, values[i]);
            // Russian needs no mention: a link without the item opens in it.
            EXPECT_EQ(handout.LinkQuery.ends_with("&lang=en"), language == lgEnglish);

            std::vector<std::string> args = words(handout.WindowLine);
            ASSERT_EQ(args.front(), "rk2demo");
            TWindowCommandLine window;
            std::string error;
            // The parser takes the arguments alone, so the program's name is left off.
            ASSERT_TRUE(ParseWindowCommandLine(std::vector(args.begin() + 1, args.end()), window, error)) << error;
            EXPECT_TRUE(window.Settings.Start);
            EXPECT_EQ(window.Settings.LogErrors, logErrors);
            EXPECT_EQ(window.Language, language);
            EXPECT_EQ(window.Settings.Method, method);
            EXPECT_EQ(window.Settings.Exact, exact == exPrecise ? std::optional(exPrecise) : std::nullopt);
            ASSERT_EQ(window.Settings.Entries.size(), values.size());
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(window.Settings.Entries[i].second, values[i]);

            args = words(handout.TraceLine);
            EXPECT_EQ(args.front(), "rk2trace");
            // Compared as text instead of parsed. The error charts' scale plays no part in it, so
            // the line is the same for both values of logErrors.
            const std::string traceLine =
                CommandLine("rk2trace", values, method) + (exact == exPrecise ? " --exact precise" : "");
            EXPECT_EQ(handout.TraceLine, language == lgEnglish ? traceLine + " --lang en" : traceLine);
        }
    // Without the last two arguments the single exact solution and the plain scale apply, and
    // neither is written out; nor is Russian.
    EXPECT_EQ(HandOutRun(std::span(values).first(1), mkHeun, lgRussian).WindowLine,
              "rk2demo --a 2.5 --method heun --start");
}

// Entries that would not give the run are not handed out in any of the three
// ways; the refusal names them by their labels, with what they hold.
TEST(HandOutRun, EntriesThatDoNotReadAreNamedInsteadOfHandedOut)
{
    std::vector<std::string> values;
    for (const TOptionCase& c : OptionCases)
        values.push_back(c.Value);
    values[5] = "abc";  // --time
    values[9] = "0";    // --steps, below the spin edit's bounds
    const TRunHandout handout = HandOutRun(values, mkHeun, lgRussian);
    // Two bad entries out of twelve withhold all three ways, so nobody is handed a link that fills
    // the form in part.
    EXPECT_EQ(handout.LinkQuery, "");
    EXPECT_EQ(handout.WindowLine, "");
    EXPECT_EQ(handout.TraceLine, "");
    // The bad entries are given twice, by their option names in brackets and then by the form's
    // labels, both in the order of the table.
    EXPECT_EQ(handout.Refusal, "Ссылка не дана: эти поля не читаются (time, steps):\n"
                               "[0, T], где T = abc\nЧисло шагов метода: 0\n"
                               "Исправьте их и выберите «Ссылка на эти данные» снова.");
    values[9] = "250";
    // values[5] still holds "abc", so a and time are named now. "inf" is refused although it reads
    // as a number, because an entry needs a finite one.
    values[0] = "inf";
    // The texts follow the program's language as well as the argument, so both are set to English
    // for this call.
    SetUiLanguage(lgEnglish);
    const TRunHandout english = HandOutRun(values, mkHeun, lgEnglish);
    SetUiLanguage(lgRussian);
    EXPECT_EQ(english.Refusal, "No link was given: these entries do not read (a, time):\n"
                               "Parameter a: inf\n[0, T], with T = abc\n"
                               "Correct them and choose “Link to these data” again.");
}

TEST(HandOutRun, ALinkToAFileOfThisComputerSaysItOpensOnlyHere)
{
    EXPECT_EQ(HandOutAddressNote("file:///home/me/rk2demo/build/web/index.html"),
              "Эта ссылка ведёт к файлу на этом компьютере и откроется только на нём. Чтобы дать её другим, "
              "выложите папку страницы на веб-сервер и дайте ссылку оттуда.");
    // The scheme of an address is compared without regard to case.
    EXPECT_NE(HandOutAddressNote("FILE:///C:/rk2demo/index.html"), "");
    // An empty text means no note. The last address has "file:" in it but not at its start, so the
    // scheme has to be tested at the beginning and not searched for.
    for (const char* web : {"https://example.org/rk2demo/index.html", "http://localhost:8000/", "", "profile:file:"})
        EXPECT_EQ(HandOutAddressNote(web), "") << web;
    SetUiLanguage(lgEnglish);
    // rfind from position 0 can match at the start alone, so a result of 0 means that the text
    // begins with these words.
    EXPECT_EQ(HandOutAddressNote("file:///index.html").rfind("This link leads to a file on this computer", 0), 0u);
    SetUiLanguage(lgRussian);
}

TEST(RunOptions, AnEntryWritesTheLocalesDecimalSeparatorAndALinkThePoint)
{
    // Each row is taken both ways, to the entry's text and back. Only the decimal separator
    // changes: exponents and signs stay, and text that is no number passes through as it is.
    const struct
    {
        const char* Value;
        const char* InRussian;
        const char* InEnglish;
    } cases[] = {{"0.5", "0,5", "0.5"}, {"-5.5", "-5,5", "-5.5"}, {"1e-6", "1e-6", "1e-6"}, {"8", "8", "8"},
                 {"abc", "abc", "abc"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(EntryTextOfOptionValue(c.Value, Russian), c.InRussian);
        EXPECT_EQ(EntryTextOfOptionValue(c.Value, English), c.InEnglish);
        EXPECT_EQ(OptionValueOfEntryText(c.InRussian, Russian), c.Value);
        EXPECT_EQ(OptionValueOfEntryText(c.InEnglish, English), c.Value);
    }
    // Blanks around an entry's number are no part of the value.
    EXPECT_EQ(OptionValueOfEntryText("  1,0\t", Russian), "1.0");
    // The default entries are written by the same rule from their commas.
    EXPECT_EQ(WithDecimalSeparator("0,0001", ',', "."), "0.0001");
}

TEST(RunOptions, TheUsageListsEveryOptionInLinesOfAtMostAHundredCharacters)
{
    // The 15 columns are those already taken on the first line by "usage: rk2demo ", so that line
    // has to break sooner than the others.
    const std::string synopsis = RunOptionsSynopsis(15, {"[--start]"});
    for (const TRunOption& option : RunOptions())
        EXPECT_NE(synopsis.find(std::string("[") + option.Name + " " + option.Placeholder + "]"), std::string::npos);
    EXPECT_NE(synopsis.find("[--method midpoint|heun] [--start]"), std::string::npos);
    std::size_t start = 0;
    // Walks from newline to newline; for the first line, where start is still 0, the 15 columns
    // before it are added to its length.
    for (std::size_t end; (end = synopsis.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start + (start == 0 ? 15 : 0), 100u);
    // Shows that the window's usage text puts the synopsis right behind its heading.
    EXPECT_EQ(WindowUsage().rfind("usage: rk2demo [--a V] [--xmin V]", 0), 0u);
}

} // namespace
