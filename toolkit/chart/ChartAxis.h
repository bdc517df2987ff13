#pragma once
// One axis of a chart: its settings (automatic or fixed range, label formats),
// the range it shows, and its ticks and labels.

#include "AxisScale.h"

#include <QFont>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

struct TAxisRange
{
    double Min = 0.0;
    double Max = 1.0;
    bool operator==(const TAxisRange&) const = default;
};

// The finite extent of the values plotted against an axis.
struct TDataExtent
{
    double Min = 0.0;
    double Max = 0.0;
    bool Any = false;

    void Include(double value)
    {
        if (!(value - value == 0.0))  // NaN and infinities take no part in scaling
            return;
        if (!Any) {
            Min = Max = value;
            Any = true;
        } else if (value < Min) {
            Min = value;
        } else if (value > Max) {
            Max = value;
        }
    }
    void Include(const TDataExtent& other)
    {
        if (other.Any) {
            Include(other.Min);
            Include(other.Max);
        }
    }
};

// Maps values of an axis range onto pixel positions: Min to the centre of the
// first pixel, Max to the centre of the last one (vertical axes grow upwards).
// Positions are measured from an end of the range, not from zero: in a view a
// few thousand doubles wide far from zero, value * scale alone would carry a
// rounding error of whole pixels.
struct TAxisMapping
{
    double Origin = 0.0;  // the value at pixel Base
    double Base = 0.0;
    double Scale = 0.0;   // pixels per unit of value

    static TAxisMapping Horizontal(const TAxisRange& range, int left, int width);
    static TAxisMapping Vertical(const TAxisRange& range, int top, int height);
    double Pixel(double value) const { return Base + (value - Origin) * Scale; }
    double Value(double pixel) const { return Origin + (pixel - Base) / Scale; }
};

// How many doubles a view may hold at least: a zoom that would show fewer, or
// any non-finite bound, is refused. Far fewer cannot be told apart on screen
// or by the labels.
constexpr double kMinimumDistinctValues = 1000.0;
// Whether range is finite, ordered and holds at least kMinimumDistinctValues doubles.
bool ViewableRange(const TAxisRange& range);

class TChartAxis
{
public:
    bool Visible = true;
    bool AutomaticMinimum = true;
    bool AutomaticMaximum = true;
    double Minimum = 0.0;
    double Maximum = 0.0;
    QString ValueFormat = QStringLiteral("#,##0.###");
    QString DateTimeFormat;      // with DateTimeLabels: a Qt date format such as "dd.MM.yyyy"
    bool DateTimeLabels = false; // labels are day counts written as dates
    bool GridVisible = true;
    QFont LabelsFont;

    bool Automatic() const { return AutomaticMinimum && AutomaticMaximum; }
    void SetAutomatic(bool automatic) { AutomaticMinimum = AutomaticMaximum = automatic; }
    void SetMinMax(double minimum, double maximum)
    {
        Minimum = minimum;
        Maximum = maximum;
    }

    // One value written in the axis' format, alone.
    QString LabelText(double value, const QLocale& locale) const;

    // The range to draw next for data of this extent. Automatic bounds only move
    // when the data leaves them, and then to rounded values with headroom on the
    // side that grew, so that a growing run changes its scale only now and then.
    TAxisRange Resolve(const TDataExtent& data);
    // Forget the automatic bounds (the data was cleared): the next fit is fresh.
    void ForgetFit() { fit_.reset(); }

    // A range set by zooming or scrolling overrides every other rule until undone.
    void SetViewRange(const TAxisRange& range) { view_ = range; }
    void ClearViewRange() { view_.reset(); }
    const std::optional<TAxisRange>& ViewRange() const { return view_; }

    // Tick values in range at a spacing of at least minimumSpacing pixels on an
    // axis lengthPixels long, ascending and distinct, at most one per
    // minimumSpacing pixels whatever the range, and two at least where that
    // rule allows them. Ticks are round decimal numbers; day-count axes tick on
    // whole days.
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

private:
    struct TFit
    {
        TAxisRange Range;
        TDataExtent Data;
    };
    TAxisRange Fit(const TDataExtent& data) const;
    std::vector<TDecimalTick> DecimalTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const;

    std::optional<TFit> fit_;
    std::optional<TAxisRange> view_;
};


