#include "ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

TNumberSymbols NumberSymbolsOf(const QLocale& locale)
{
    return TNumberSymbols{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString(),
                          locale.negativeSign().toStdString()};
}

QString ScaleText(const std::string& text, const QLocale& locale)
{
    QString written = QString::fromStdString(text);
    const QString zero = locale.zeroDigit();
    if (zero == QStringLiteral("0"))
        return written;
    // Digits of another script: each ASCII digit becomes the locale's own.
    QString local;
    for (const QChar c : written) {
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

QDateTime DateTimeFromDays(double days)
{
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const qint64 msecs = std::llround((days - whole) * 86400000.0);
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

QString FormatDateTime(double days, const QString& format)
{
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return QString();
    return DateTimeFromDays(days).toString(format);
}
