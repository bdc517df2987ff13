#include "ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
    if (std::fabs(value) >= kGeneralFormThreshold)
        return FormatGeneral(value, locale);
    const TValueFormat format = TValueFormat::Parse(picture);
    QLocale writer = locale;
    writer.setNumberOptions(format.Grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    // Past 2^53 a double has no fraction and stands for a stretch of integers:
    // it is written as the shortest number in that stretch.
    const bool integral = std::fabs(value) >= 0x1p53;
    QString text = writer.toString(value, 'f', integral ? QLocale::FloatingPointShortest : format.MaxDecimals);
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

QString FormatGeneral(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return FormatValue(value, QString(), locale);
    if (value == 0.0)
        return locale.zeroDigit();
    // The 15 significant digits and the decimal exponent, locale-free.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const char* exponentMark = std::strchr(buffer, 'e');
    int exponent = std::atoi(exponentMark + 1);
    std::string digits;
    for (const char* c = buffer; c != exponentMark; ++c)
        if (*c >= '0' && *c <= '9')
            digits += *c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString text = value < 0 ? locale.negativeSign() : QString();
    auto appendDigits = [&](const std::string& part) {
        for (char c : part)
            text += locale.toString(c - '0');
    };
    const int count = static_cast<int>(digits.size());
    if (exponent >= 15 || exponent < -5) {
        appendDigits(digits.substr(0, 1));
        if (count > 1) {
            text += locale.decimalPoint();
            appendDigits(digits.substr(1));
        }
        text += QLatin1Char('E');
        text += QString::number(exponent);
    } else if (exponent >= 0) {
        appendDigits(digits.substr(0, std::min(count, exponent + 1)));
        for (int i = count; i < exponent + 1; ++i)
            text += locale.zeroDigit();
        if (count > exponent + 1) {
            text += locale.decimalPoint();
            appendDigits(digits.substr(exponent + 1));
        }
    } else {
        text += locale.zeroDigit();
        text += locale.decimalPoint();
        for (int i = 0; i < -exponent - 1; ++i)
            text += locale.zeroDigit();
        appendDigits(digits);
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
