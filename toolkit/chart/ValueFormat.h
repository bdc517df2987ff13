#pragma once
// Axis label texts: number formats written like "#,##0.###" and date formats
// like "dd.MM.yyyy" over a day count.

#include "AxisScale.h"

#include <QLocale>
#include <QString>

#include <string>

// The locale's separators and minus sign for the scale's plain texts.
TScaleSymbols NumberSymbolsOf(const QLocale& locale);
// A text of the scale (ASCII digits) with the locale's own digits.
QString ScaleText(const std::string& text, const QLocale& locale);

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

// Writes a day count with a date format such as "dd.MM.yyyy" (FormatDayCount).
QString FormatDateTime(double days, const QString& format);
