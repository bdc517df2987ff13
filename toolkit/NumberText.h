#pragma once
// The rule by which an entry's text is read as a number, without Qt: the
// desktop applies it in the user's locale (NumberConversion.h), the browser
// edition in the browser's language. Texts and symbols are UTF-8.
//
// Accepted: blanks around the number, an optional sign, digits with at most
// one decimal separator of the locale (at least one digit in all), and an
// optional exponent "E" or "e" with an optional sign and at least one digit.
// Not accepted: group separators, blanks inside the number, an empty text,
// "inf" / "nan", or a text whose value does not fit a finite double (1E400).
// Values too small for a double quietly become subnormal or zero.

#include <optional>
#include <string>
#include <string_view>

// What a locale writes numbers with.
struct TNumberSymbols
{
    std::string DecimalPoint = ".";
    std::string NegativeSign = "-";
    std::string PositiveSign = "+";
    std::string Exponential = "e";  // written before an exponent; reading takes "E" or "e" in any locale
};

// A number written with a decimal comma ("-5,5"), as the program's own texts
// are, rewritten with the locale's decimal separator ("-5.5" in English), so
// that the locale reads it back: the default entries are shown so.
std::string InLocaleDecimalText(std::string_view commaText, const TNumberSymbols& symbols);

// Converts the whole text, or gives nothing when it is not such a number.
std::optional<double> ReadNumberText(std::string_view text, const TNumberSymbols& symbols);

// A number's text with its decimal separator written as another: the
// program's own texts write a comma ("-5,5"), option values a point, and an
// entry the locale's separator. Every other character stays as it is.
std::string WithDecimalSeparator(std::string_view text, char separator, std::string_view replacement);
