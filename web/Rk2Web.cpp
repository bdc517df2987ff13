// The browser edition's entry points into the C++ program: the Start
// command's reading, validation and messages for the page (the run for its
// worker is in RecordRun.cpp). The page calls these through the module's
// ccall; nothing of these rules is written again in script.

#include "ChartMenu.h"
#include "ErrorText.h"
#include "FailingEntry.h"
#include "FloatingPointFault.h"
#include "FormLayout.h"
#include "IntegerText.h"
#include "IntegrationRun.h"
#include "NumberText.h"
#include "PageSymbols.h"
#include "ReportRow.h"
#include "RunOptions.h"
#include "RunInput.h"
#include "RunParams.h"
#include "StartReading.h"
#include "UiTexts.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The program-wide parameter set: zero at start, written only by a press.
TRunParams CurrentParams;
std::map<std::string, std::string> EntryTexts;
int MethodIndex = 0;
TExactKind ChosenExact = exSingle;  // rk2_set_exact
bool SpinReset = false;
std::string LastText;
std::string FailingEntry;  // the entry the last refused press points at

class TEntryNotNumber : public std::runtime_error
{
public:
    TEntryNotNumber() : std::runtime_error("not a number") {}
};

} // namespace

TNumberSymbols& PageSymbols()
{
    static TNumberSymbols symbols;
    return symbols;
}

namespace
{

// The entries handed over (rk2_set_entry, rk2_set_method), written as the run options' values.
std::vector<std::string> EntryOptionValues()
{
    std::vector<std::string> values;
    for (const TRunOption& option : RunOptions())
        values.push_back(OptionValueOfEntryText(EntryTexts[option.Entry], PageSymbols()));
    return values;
}

TMethodKind ChosenMethod()
{
    return MethodIndex == 1 ? mkHeun : mkMidpoint;
}

} // namespace

extern "C" {

// The locale's symbols the entries are read with (the browser's language).
EMSCRIPTEN_KEEPALIVE void rk2_set_symbols(const char* decimalPoint, const char* negativeSign, const char* positiveSign,
                                          const char* exponential)
{
    PageSymbols() = {decimalPoint, negativeSign, positiveSign, exponential};
}

// An entry's default text written for the symbols set last (the browser's
// language), as the window writes it for its locale: Start reads it as it is.
EMSCRIPTEN_KEEPALIVE const char* rk2_default_entry(const char* name)
{
    LastText.clear();
    for (const TTextPart& edit : MainFormLayout().Edits)
        if (std::string_view(edit.Name) == name)
            LastText = InLocaleDecimalText(edit.Text, PageSymbols());
    return LastText.c_str();
}

// The language of the texts the module gives ("ru", "en"): the messages and the run in words.
EMSCRIPTEN_KEEPALIVE void rk2_set_language(const char* name)
{
    SetUiLanguage(LanguageNamed(name).value_or(lgRussian));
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

// The page's one choice of the exact solution (the charts' menu item): 1 precise, 0 single.
EMSCRIPTEN_KEEPALIVE void rk2_set_exact(int precise)
{
    ChosenExact = precise == 1 ? exPrecise : exSingle;
}

// One press of Start up to the run: 0 when the run is to start with
// rk2_params(), otherwise the message to show is rk2_text().
EMSCRIPTEN_KEEPALIVE int rk2_press()
{
    SpinReset = false;
    const TSpinEditPart& spin = MainFormLayout().SpinEdit;
    FailingEntry = ReadStartEntriesNamingFailure(CurrentParams, {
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
    if (!FailingEntry.empty())
    {
        LastText = UiText(kSyntaxErrorMessage);
        return 1;
    }
    if (!ValidateRunParams(CurrentParams))
    {
        const char* failing = FirstFailingEntry(CurrentParams);
        FailingEntry = failing ? failing : "";
        LastText = UiText(kSenselessMessage);
        return 2;
    }
    return 0;
}

// The entry the last refused press points at (the focus goes there when its
// message box closes): an empty text after a press that started a run.
EMSCRIPTEN_KEEPALIVE const char* rk2_failing_entry()
{
    return FailingEntry.c_str();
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

// What the page's address asks for (its query, location.search), one line
// each, in the order to apply: "entry\tNAME\tTEXT" (the text in the page's
// decimal separator), "method\tINDEX", "exact\t1" (precise) or "exact\t0", then "message\tNAME" when an item
// did not fit (rk2_address_message() names them; nothing then starts; NAME:
// the first entry such an item filled, or nothing), or "start" when run=1
// asks for a press, and "log" when log=1 puts the error charts on their
// logarithmic scale. lang= is the page's own; keys the link does not know are
// passed over.
std::string AddressMessage;

EMSCRIPTEN_KEEPALIVE const char* rk2_address_settings(const char* query)
{
    static const std::string_view pageItems[] = {"lang"};
    std::vector<TLinkProblem> problems;
    const TEntrySettings settings = ParseLinkQuery(query, problems, pageItems);
    LastText.clear();
    for (const auto& [option, value] : settings.Entries)
        LastText += std::string("entry\t") + option->Entry + "\t" + EntryTextOfOptionValue(value, PageSymbols()) + "\n";
    if (settings.Method)
        LastText += std::string("method\t") + (*settings.Method == mkHeun ? "1" : "0") + "\n";
    if (settings.Exact)
        LastText += std::string("exact\t") + (*settings.Exact == exPrecise ? "1" : "0") + "\n";
    AddressMessage = problems.empty() ? std::string() : LinkProblemsMessage(problems);
    if (!problems.empty())
    {
        const auto filling = std::find_if(problems.begin(), problems.end(), [](const TLinkProblem& p) { return p.Option; });
        LastText += std::string("message\t") + (filling == problems.end() ? "" : filling->Option->Entry) + "\n";
    }
    else if (settings.Start)
        LastText += "start\n";
    if (settings.LogErrors)
        LastText += "log\n";
    return LastText.c_str();
}

// The message for the address read last: what of it does not fit.
EMSCRIPTEN_KEEPALIVE const char* rk2_address_message()
{
    return AddressMessage.c_str();
}

// The entries handed over given back as an address's query ("?a=1.0&…&method=midpoint").
EMSCRIPTEN_KEEPALIVE const char* rk2_entries_link()
{
    LastText = LinkQuery(EntryOptionValues(), ChosenMethod());
    return LastText.c_str();
}

// The entries handed over, handed out (the charts' «Ссылка на эти данные»):
// part 0 the link that opens the page at address filled and running, 1 the
// message that it was copied, 2 the message that the browser kept it from
// the clipboard; both messages give the window's and rk2trace's command lines,
// and say so when the link leads to a file of this computer. Part 3: what
// does not read among the entries, shown instead (empty when all do).
// logErrors: the error charts are on their logarithmic scale.
EMSCRIPTEN_KEEPALIVE const char* rk2_hand_out(int part, const char* address, int logErrors)
{
    const TRunHandout handout =
        HandOutRun(EntryOptionValues(), ChosenMethod(), UiLanguage(), ChosenExact, logErrors != 0);
    const std::string link = address + handout.LinkQuery;
    const std::string note = HandOutAddressNote(address);
    if (part == 3)
        LastText = handout.Refusal;
    else if (part == 0)
        LastText = link;
    else
        LastText = UiFormat(part == 1 ? kPageLinkCopiedMessage : kPageLinkNotCopiedMessage,
                            {link, handout.WindowLine, handout.TraceLine})
            + (note.empty() ? "" : "\n\n" + note);
    return LastText.c_str();
}

// What a run holds (rules/RunInput.h): the parts' names, one a line.
EMSCRIPTEN_KEEPALIVE const char* rk2_parts_held_during_run()
{
    LastText.clear();
    for (const std::string& name : PartsHeldDuringRun())
        LastText += name + "\n";
    return LastText.c_str();
}

// Who takes Esc during a run: 0 the run (it ends), 1 the open menu, 2 the open box.
EMSCRIPTEN_KEEPALIVE int rk2_escape_taker(int menuOpen, int boxOpen)
{
    return EscapeTakerDuringRun(menuOpen != 0, boxOpen != 0);
}

// Whether a press of the Start button counts (1) or is let go (0).
EMSCRIPTEN_KEEPALIVE int rk2_press_counts(int running, int keyRepeat, double millisecondsSinceStartPress)
{
    return StartButtonPressCounts(running != 0, keyRepeat != 0, millisecondsSinceStartPress);
}

// Whether the chart menu's item (its index in the table) can be chosen now.
EMSCRIPTEN_KEEPALIVE int rk2_menu_item_enabled(int index, int hasRun, int running, int zoomed)
{
    return ChartMenuItemEnabled(ChartMenuItems()[index].Action, {hasRun != 0, running != 0, zoomed != 0});
}

// The current parameter set as a row of doubles (WriteParamsRow), with the
// exact solution chosen (rk2_set_exact), for the worker; rk2_params_width() of them.
EMSCRIPTEN_KEEPALIVE const double* rk2_params()
{
    static double values[kParamsRowWidth];
    TRunParams params = CurrentParams;
    params.Exact = ChosenExact;
    WriteParamsRow(params, values);
    return values;
}

EMSCRIPTEN_KEEPALIVE int rk2_params_width()
{
    return static_cast<int>(kParamsRowWidth);
}

// A field's place in that row by its name ("a", "Xmin", …, then "method" and
// "exact"), -1 for none.
EMSCRIPTEN_KEEPALIVE int rk2_params_place(const char* name)
{
    if (std::string_view(name) == "method")
        return static_cast<int>(kRunFieldCount);
    if (std::string_view(name) == "exact")
        return static_cast<int>(kRunFieldCount + 1);
    for (const TRunFieldInfo& field : kRunFields)
        if (std::string_view(name) == field.Name)
            return field.Field;
    return -1;
}

// The doubles of one report row (web/ReportRow.h), and a column's place in
// it by its name in the CSV header (-1 for none).
EMSCRIPTEN_KEEPALIVE int rk2_report_width()
{
    return kReportFields;
}

EMSCRIPTEN_KEEPALIVE int rk2_report_column(const char* name)
{
    return ReportColumnIndex(name);
}

} // extern "C"
