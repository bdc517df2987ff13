#pragma once
// One axis of a chart: the rule of its range, ticks and labels (AxisRule.h),
// with what the widget adds: whether it shows, its grid and its labels' font,
// and the labels in the locale's own digits.

#include "AxisRule.h"

#include <QFont>
#include <QLocale>
#include <QString>

#include <climits>
#include <vector>

class TChartAxis : public TAxisRule
{
public:
    bool Visible = true;
    bool GridVisible = true;
    QFont LabelsFont;

    // A text of the rule as the axis shows it: numbers in the locale's digits.
    QString Shown(const std::string& text, const QLocale& locale) const;
    // One value written in the axis' format, alone.
    QString LabelText(double value, const QLocale& locale) const;

    // Tick values in range (DecimalTicks).
    std::vector<double> Ticks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const;

    struct TTick
    {
        double Value;
        QString Text;
    };
    // The same ticks with their labels: in the axis' format where it tells
    // them apart within longest characters, else in the shortest form that
    // does (AxisScale.h).
    std::vector<TTick> LabelledTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing,
                                     const QLocale& locale, int longest = INT_MAX) const;
};
