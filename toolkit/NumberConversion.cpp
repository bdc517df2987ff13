/*
 * Joins Qt's strings and locales to the Qt-free number reader. StrToFloat takes the locale from
 * UserNumberLocale, turns it into symbols with EntrySymbolsOf and has ReadNumberText judge the
 * text; only StrToFloat makes an exception of a failure. The replaceable locale is state shared by
 * the whole process.
 */
#include "NumberConversion.h"

#include "NumberText.h"

namespace
{

std::optional<QLocale>& LocaleOverride()
{
    static std::optional<QLocale> locale;
    return locale;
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
    return QString::fromStdString(InLocaleDecimalText(commaText.toStdString(), EntrySymbolsOf(locale)));
}

TNumberSymbols EntrySymbolsOf(const QLocale& locale)
{
    // The values fill TNumberSymbols by position, so their order must follow its fields: decimal
    // point, minus, plus, exponent.
    return {locale.decimalPoint().toStdString(), locale.negativeSign().toStdString(),
            locale.positiveSign().toStdString(), locale.exponential().toStdString()};
}

std::optional<double> TryTextToFloat(const QString& text, const QLocale& locale)
{
    return ReadNumberText(text.toStdString(), EntrySymbolsOf(locale));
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
