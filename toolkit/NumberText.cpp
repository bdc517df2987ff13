/*
 * Reads a number in two stages. ReadNumberText walks the trimmed text with one position, checking
 * the syntax and copying each piece into a C-locale number; ParseCNumber then converts that copy.
 * Since the copy holds only what the walk accepted, strtod's wider syntax, such as "inf" or
 * hexadecimal, never gets in.
 */
#include "NumberText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace
{

// Only space and tab count here, so a no-break space around a number makes it unreadable.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads a run of ASCII digits into out; returns how many there were.
int TakeDigits(std::string_view text, std::size_t& pos, std::string& out)
{
    int count = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    {
        out += text[pos];
        ++pos;
        ++count;
    }
    return count;
}

// Reads a sign, the locale's own minus and plus signs included.
void TakeSign(std::string_view text, std::size_t& pos, const TNumberSymbols& symbols, std::string& out)
{
    if (pos >= text.size())
        return;
    const std::string_view rest = text.substr(pos);
    // ASCII signs are taken in any locale, beside its own. An empty symbol is skipped because
    // every text starts with it. A minus is written as '-', a plus is dropped, and with no sign
    // pos stays put.
    for (const std::string_view minus : {std::string_view("-"), std::string_view(symbols.NegativeSign)})
        if (!minus.empty() && rest.starts_with(minus))
        {
            out += '-';
            pos += minus.size();
            return;
        }
    for (const std::string_view plus : {std::string_view("+"), std::string_view(symbols.PositiveSign)})
        if (!plus.empty() && rest.starts_with(plus))
        {
            pos += plus.size();
            return;
        }
}

// strtod in the "C" locale, whatever setlocale() the application made.
double ParseCNumber(const std::string& number, bool& outOfRange)
{
    // Created at the first call and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // strtod sets errno on failure but does not clear it on success, so an old ERANGE would be
    // misread.
    errno = 0;
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    // ERANGE may also report underflow, so the value decides: 1E400 becomes infinite and is
    // refused, 1E-400 becomes zero and is kept.
    outOfRange = errno == ERANGE && !std::isfinite(value);
    return value;
}

} // namespace

std::string InLocaleDecimalText(std::string_view commaText, const TNumberSymbols& symbols)
{
    return WithDecimalSeparator(commaText, ',', symbols.DecimalPoint);
}

std::optional<double> ReadNumberText(std::string_view text, const TNumberSymbols& symbols)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const std::string_view body = text.substr(begin, end - begin);
    const std::string_view decimalPoint = symbols.DecimalPoint;

    // Rewrite the text as a C-locale number while checking its syntax.
    std::string number;
    // With a decimal comma, "-5,5" is copied as "-5.5": digits ends at 2 and pos at 4, the end of
    // the body.
    std::size_t pos = 0;
    TakeSign(body, pos, symbols, number);
    int digits = TakeDigits(body, pos, number);
    if (!decimalPoint.empty() && body.substr(pos).starts_with(decimalPoint))
    {
        number += '.';
        pos += decimalPoint.size();
        digits += TakeDigits(body, pos, number);
    }
    // Digits on either side of the separator will do: ",5" and "5," pass, a lone "," or "-" does
    // not.
    if (digits == 0)
        return std::nullopt;
    if (pos < body.size() && (body[pos] == 'E' || body[pos] == 'e'))
    {
        number += 'e';
        ++pos;
        TakeSign(body, pos, symbols, number);
        if (TakeDigits(body, pos, number) == 0)
            return std::nullopt;
    }
    // Whatever stopped the walk is still there: "1.234,5" in a comma locale stops at the point,
    // with pos at 1.
    if (pos != body.size())
        return std::nullopt;

    bool outOfRange = false;
    const double value = ParseCNumber(number, outOfRange);
    if (outOfRange || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string WithDecimalSeparator(std::string_view text, char separator, std::string_view replacement)
{
    // The replacement may be longer than one byte, so the text is rebuilt rather than changed in
    // place.
    std::string out;
    for (const char c : text)
    {
        if (c == separator)
            out += replacement;
        else
            out += c;
    }
    return out;
}
