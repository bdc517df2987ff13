#pragma once
// The legend: one entry per series shown in it, with the series colour and
// title, placed below the plot or beside it.

#include "ChartLayout.h"

#include <QFont>
#include <QRect>

#include <vector>

class QPainter;
class TChartSeries;

// lsAuto and lsSeries both list the series; there are no value legends here.
enum TLegendStyle { lsAuto, lsSeries };

class TChartLegend
{
public:
    bool Visible = true;
    TLegendAlignment Alignment = laRight;
    TLegendStyle LegendStyle = lsAuto;
    QFont Font;

    bool Horizontal() const { return Alignment == laBottom || Alignment == laTop; }
    // The measures of the entries' texts in the legend's font, for the layout
    // rule (ChartLayout.h): in rows when the legend is above or below the
    // plot, in one column otherwise.
    TLegendTexts TextsOf(const std::vector<const TChartSeries*>& entries) const;
    void Draw(QPainter& painter, const QRect& box, const std::vector<const TChartSeries*>& entries) const;
};
