#pragma once
// Every text the user sees, in Russian and in English, in one table that the
// window, the page and rk2trace share. The program's own tables and code
// write a text in Russian, and that Russian text is what it is looked up by;
// Russian is the language everywhere unless English is chosen (the window's
// and rk2trace's --lang en, the page's lang=en). Numbers are not texts here:
// they follow the locale in either language.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum TLanguage
{
    lgRussian,
    lgEnglish
};

struct TUiText
{
    const char* Russian;
    const char* English;
};

std::span<const TUiText> UiTexts();

// "ru", "en": the names --lang and lang= take.
std::optional<TLanguage> LanguageNamed(std::string_view name);
const char* LanguageName(TLanguage language);

// The language of the program's texts; Russian until it is set.
void SetUiLanguage(TLanguage language);
TLanguage UiLanguage();

// The text in the language asked for (the program's, unless given); a text
// not in the table comes back as it is.
const char* UiText(const char* russian);
const char* UiText(const char* russian, TLanguage language);
// A text of the table with {1}, {2}, … put in: "Шагов принято: {1}".
std::string UiFormat(const char* russian, std::initializer_list<std::string_view> values);

// A text as one line: blanks and line ends trimmed and each run of them made
// one blank ("[0, T], где  T = " as "[0, T], где T =").
std::string SimplifiedText(std::string_view text);
