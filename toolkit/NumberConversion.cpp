#include "NumberConversion.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{

std::optional<QLocale>& LocaleOverride()
{
    static std::optional<QLocale> locale;
    return locale;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Reads a run of ASCII digits into out; returns how many there were.
int TakeDigits(const QString& text, qsizetype& pos, std::string& out)
{
    int count = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9')
    {
        out += char(text[pos].unicode());
        ++pos;
        ++count;
    }
    return count;
}

// Reads a sign, the locale's own minus and plus signs included.
void TakeSign(const QString& text, qsizetype& pos, const QLocale& locale, std::string& out)
{
    if (pos >= text.size())
        return;
    const QString rest = text.mid(pos);
    for (const QString& minus : {QStringLiteral("-"), locale.negativeSign()})
        if (!minus.isEmpty() && rest.startsWith(minus))
        {
            out += '-';
            pos += minus.size();
            return;
        }
    for (const QString& plus : {QStringLiteral("+"), locale.positiveSign()})
        if (!plus.isEmpty() && rest.startsWith(plus))
        {
            pos += plus.size();
            return;
        }
}

// strtod in the "C" locale, whatever setlocale() the application made.
double ParseCNumber(const std::string& number, bool& outOfRange)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    errno = 0;
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    outOfRange = errno == ERANGE && !std::isfinite(value);
    return value;
}

} // namespace

QLocale UserNumberLocale()
{
    return LocaleOverride().value_or(QLocale::system());
}

void SetUserNumberLocale(std::optional<QLocale> locale)
{
    LocaleOverride() = std::move(locale);
}

QString InLocaleDecimals(const QString& commaText, const QLocale& locale)
{
    QString text = commaText;
    return text.replace(u',', locale.decimalPoint());
}

std::optional<double> TryTextToFloat(const QString& text, const QLocale& locale)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const QString body = text.mid(begin, end - begin);
    const QString decimalPoint = locale.decimalPoint();

    // Rewrite the text as a C-locale number while checking its syntax.
    std::string number;
    qsizetype pos = 0;
    TakeSign(body, pos, locale, number);
    int digits = TakeDigits(body, pos, number);
    if (!decimalPoint.isEmpty() && body.mid(pos).startsWith(decimalPoint))
    {
        number += '.';
        pos += decimalPoint.size();
        digits += TakeDigits(body, pos, number);
    }
    if (digits == 0)
        return std::nullopt;
    if (pos < body.size() && (body[pos] == u'E' || body[pos] == u'e'))
    {
        number += 'e';
        ++pos;
        TakeSign(body, pos, locale, number);
        if (TakeDigits(body, pos, number) == 0)
            return std::nullopt;
    }
    if (pos != body.size())
        return std::nullopt;

    bool outOfRange = false;
    const double value = ParseCNumber(number, outOfRange);
    if (outOfRange || !std::isfinite(value))
        return std::nullopt;
    return value;
}

EConvertError::EConvertError(const QString& text)
    : std::runtime_error(("'" + text + "' is not a valid floating point value").toStdString())
{
}

double StrToFloat(const QString& text)
{
    if (const std::optional<double> value = TryTextToFloat(text, UserNumberLocale()))
        return *value;
    throw EConvertError(text);
}
