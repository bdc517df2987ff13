#include "ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

TValueFormat TValueFormat::Parse(const QString& picture)
{
    TValueFormat format;
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? picture : picture.left(point);
    format.Grouping = integerPart.contains(QLatin1Char(','));
    if (point >= 0) {
        for (qsizetype i = point + 1; i < picture.size(); ++i) {
            const QChar c = picture[i];
            if (c == QLatin1Char('0')) {
                ++format.MinDecimals;
                ++format.MaxDecimals;
            } else if (c == QLatin1Char('#')) {
                ++format.MaxDecimals;
            } else {
                break;
            }
        }
    }
    return format;
}

QString FormatValue(double value, const QString& picture, const QLocale& locale)
{
    if (!std::isfinite(value))
        return value != value ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    const TValueFormat format = TValueFormat::Parse(picture);
    QLocale writer = locale;
    writer.setNumberOptions(format.Grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = writer.toString(value, 'f', format.MaxDecimals);
    if (format.MaxDecimals > format.MinDecimals) {
        const QString decimalPoint = writer.decimalPoint();
        const qsizetype point = text.lastIndexOf(decimalPoint);
        if (point >= 0) {
            qsizetype end = text.size();
            const qsizetype firstDecimal = point + decimalPoint.size();
            const QString zero = writer.zeroDigit();
            while (end - firstDecimal > format.MinDecimals && text.mid(end - zero.size(), zero.size()) == zero)
                end -= zero.size();
            if (end == firstDecimal)
                end = point;  // no decimals left: no point either
            text.truncate(end);
        }
    }
    // A value that rounds to zero is written without its sign.
    const QString minus = writer.negativeSign();
    if (text.startsWith(minus)) {
        bool allZero = true;
        const QString rest = text.mid(minus.size());
        for (const QChar c : rest)
            if (c.isDigit() && c.digitValue() != 0)
                allZero = false;
        if (allZero)
            text = rest;
    }
    return text;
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
