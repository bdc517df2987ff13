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

// Values from this magnitude on would need more than 18 digits before the
// point; they are written in the general form instead.
constexpr double kGeneralFormThreshold = 1e18;

// Writes value in the picture's format with the locale's group and decimal
// separators ("1 234,5" in a Russian locale, "1,234.5" in an English one).
// A value whose integer part would need more than 18 digits is written in the
// general form with 15 significant digits and the locale's decimal point:
// "2E35", "-1,5E300".
QString FormatValue(double value, const QString& picture, const QLocale& locale);

// The general form with 15 significant digits: the shortest text of at most 15
// significant digits, with an exponent ("E35", "E-7") when the value is 1E15 or
// more or below 0.00001.
QString FormatGeneral(double value, const QLocale& locale);

// Day counts start on 30 December 1899 (day 0); the fraction is the time of day.
QDateTime DateTimeFromDays(double days);
// Writes a day count with a Qt date-time format such as "dd.MM.yyyy".
QString FormatDateTime(double days, const QString& format);
