/*
 * Turns axis numbers into label texts in two steps: the scale writes plain ASCII text with the
 * locale's separators and minus sign, then ScaleText swaps in the locale's digits. Dates take
 * neither step.
 */
#include "ValueFormat.h"

#include "AxisRule.h"

TScaleSymbols NumberSymbolsOf(const QLocale& locale)
{
    return TScaleSymbols{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString(),
                          locale.negativeSign().toStdString()};
}

QString ScaleText(const std::string& text, const QLocale& locale)
{
    QString written = QString::fromStdString(text);
    const QString zero = locale.zeroDigit();
    // A locale that counts in ASCII digits gets the text back unchanged.
    if (zero == QStringLiteral("0"))
        return written;
    // Digits of another script: each ASCII digit becomes the locale's own.
    QString local;
    for (const QChar c : written) {
        // Only ASCII digits are replaced, so separators, signs and an exponent's E stay where the
        // scale put them.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            local += locale.toString(c.digitValue());
        else
            local += c;
    }
    return local;
}

QString FormatValue(double value, const QString& picture, const QLocale& locale)
{
    return ScaleText(FormatPicture(value, TValuePicture::Parse(picture.toStdString()), NumberSymbolsOf(locale)), locale);
}

QString FormatGeneral(double value, const QLocale& locale)
{
    return ScaleText(FormatGeneral(value, NumberSymbolsOf(locale)), locale);
}

QString FormatDateTime(double days, const QString& format)
{
    return QString::fromStdString(FormatDayCount(days, format.toStdString()));
}
