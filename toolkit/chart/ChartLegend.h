#pragma once
// The legend: one entry per series shown in it, with the series colour and
// title, placed below the plot or beside it.

#include <QFont>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;
class TChartSeries;

enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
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
    // The box the entries need: in rows no wider than maxWidth when the legend
    // is above or below the plot, in one column otherwise.
    QSize SizeFor(const std::vector<const TChartSeries*>& entries, int maxWidth) const;
    void Draw(QPainter& painter, const QRect& box, const std::vector<const TChartSeries*>& entries) const;

private:
    int EntryWidth(const TChartSeries& series) const;
    // Entries per row, in order, for a legend box of the given inner width.
    std::vector<std::vector<const TChartSeries*>> Rows(const std::vector<const TChartSeries*>& entries,
                                                       int innerWidth) const;
};
