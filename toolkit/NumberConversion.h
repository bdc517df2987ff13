#pragma once
// Text-to-number conversion of the entries, in the user's locale.
//
// Accepted: blanks around the number, an optional sign, digits with at most
// one decimal separator of the locale (at least one digit in all), and an
// optional exponent "E" or "e" with an optional sign and at least one digit.
// Not accepted: group separators, blanks inside the number, an empty text,
// "inf" / "nan", or a text whose value does not fit a finite double (1E400).
// Values too small for a double quietly become subnormal or zero.

#include <QLocale>
#include <QString>

#include <optional>
#include <stdexcept>

struct TNumberSymbols;  // NumberText.h

// The locale numbers are read in: QLocale::system() unless a test has put
// another in its place.
QLocale UserNumberLocale();

// Puts a locale in place of QLocale::system() for the conversion (tests);
// std::nullopt goes back to the system's.
void SetUserNumberLocale(std::optional<QLocale> locale);

// A number written with a decimal comma ("-5,5"), as the program's own texts
// are, rewritten with the locale's decimal separator ("-5.5" in English), so
// that the locale reads it back.
QString InLocaleDecimals(const QString& commaText, const QLocale& locale);

// The symbols a locale writes numbers with, as entries are read and runs
// spoken (the charts' labels take theirs from ValueFormat.h).
TNumberSymbols EntrySymbolsOf(const QLocale& locale);

// Converts the whole text, or gives nothing when it is not such a number.
std::optional<double> TryTextToFloat(const QString& text, const QLocale& locale);

// Thrown by StrToFloat for a text that does not convert.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& text);
};

// Converts the whole text in UserNumberLocale(); throws EConvertError when
// the text is not a number.
double StrToFloat(const QString& text);
