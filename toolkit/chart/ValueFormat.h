#pragma once
// Axis label texts: number formats written like "#,##0.###" and date formats
// like "dd.MM.yyyy" over a day count.

#include <QDateTime>
#include <QLocale>
#include <QString>

// A number format in the familiar picture notation: ',' anywhere before the
// point asks for digit groups, the '0's after the point are decimals always
// written, the '#'s decimals written only when they are not trailing zeros.
struct TValueFormat
{
    bool Grouping = false;
    int MinDecimals = 0;
    int MaxDecimals = 0;

    static TValueFormat Parse(const QString& picture);
};

// Writes value in the picture's format with the locale's group and decimal
// separators ("1 234,5" in a Russian locale, "1,234.5" in an English one).
QString FormatValue(double value, const QString& picture, const QLocale& locale);

// Day counts start on 30 December 1899 (day 0); the fraction is the time of day.
QDateTime DateTimeFromDays(double days);
// Writes a day count with a Qt date-time format such as "dd.MM.yyyy".
QString FormatDateTime(double days, const QString& format);
