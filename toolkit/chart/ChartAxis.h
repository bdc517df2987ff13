#pragma once
// One axis of a chart: its settings (automatic or fixed range, label formats),
// the range it shows, and its ticks and labels.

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

// A round tick spacing: Mantissa (1, 2 or 5) times ten to the Exponent.
struct TTickStep
{
    int Mantissa = 1;
    int Exponent = 0;

    double Value() const;
    // The smallest round spacing not below rawStep (rawStep > 0 and finite).
    static TTickStep AtLeast(double rawStep);
    // The double nearest to the decimal number multiple * Mantissa * 10^Exponent,
    // so that a label shows the round number the tick stands for (2E35, not
    // 1.99999999999999994E35 as 2 * 1E35 would be in doubles).
    double Multiple(double multiple) const;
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
    // minimumSpacing pixels whatever the range. Ticks are round decimal numbers
    // no finer than the labels can write: day-count axes tick on whole days, a
    // format with three decimals on thousandths.
    std::vector<double> Ticks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const;

private:
    struct TFit
    {
        TAxisRange Range;
        TDataExtent Data;
    };
    TAxisRange Fit(const TDataExtent& data) const;
    // The finest tick spacing whose ticks the labels still tell apart.
    TTickStep FinestStep(const TAxisRange& range) const;

    std::optional<TFit> fit_;
    std::optional<TAxisRange> view_;
};


