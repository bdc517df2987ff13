#pragma once
// One axis of a chart without its drawing, in plain C++ so that every front
// end shares it: the range it shows (automatic, fixed or a view set by
// zooming), its ticks and their label texts, and where labels go along the
// axis so that none is cut by the chart's edge or runs into its neighbour.
// Texts are UTF-8; widths of texts are asked of the front end.

#include "AxisScale.h"

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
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
    // The least value above zero, for a logarithmic axis (0: none).
    double MinPositive = 0.0;

    void Include(double value)
    {
        if (!(value - value == 0.0))  // NaN and infinities take no part in scaling
            return;
        if (value > 0.0 && (MinPositive == 0.0 || value < MinPositive))
            MinPositive = value;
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
            if (other.MinPositive > 0.0)
                Include(other.MinPositive);
        }
    }
};

// Maps values of an axis range onto pixel positions: Min to the centre of the
// first pixel, Max to the centre of the last one (vertical axes grow upwards).
// Positions are measured from an end of the range, not from zero: in a view a
// few thousand doubles wide far from zero, value * scale alone would carry a
// rounding error of whole pixels.
// On a logarithmic axis the range, and so zooming and panning, are in the
// values' decimal logarithms (the axis' coordinates); a value of zero or
// below stands at the range's low end, the plot's bottom edge.
struct TAxisMapping
{
    double Origin = 0.0;  // the coordinate at pixel Base
    double Base = 0.0;
    double Scale = 0.0;   // pixels per unit of coordinate
    bool Logarithmic = false;
    double Floor = 0.0;   // on a logarithmic axis: the coordinate of values not above zero

    static TAxisMapping Horizontal(const TAxisRange& range, int left, int width, bool logarithmic = false);
    static TAxisMapping Vertical(const TAxisRange& range, int top, int height, bool logarithmic = false);
    double Coordinate(double value) const
    {
        if (!Logarithmic)
            return value;
        return value > 0.0 ? std::log10(value) : value <= 0.0 ? Floor : value;
    }
    double Pixel(double value) const { return Base + (Coordinate(value) - Origin) * Scale; }
    // The coordinate at a pixel (a value's logarithm on a logarithmic axis).
    double Value(double pixel) const { return Origin + (pixel - Base) / Scale; }
};

// How many doubles a view may hold at least: a zoom that would show fewer, or
// any non-finite bound, is refused. Far fewer cannot be told apart on screen
// or by the labels.
constexpr double kMinimumDistinctValues = 1000.0;
// Whether range is finite, ordered and holds at least kMinimumDistinctValues doubles.
bool ViewableRange(const TAxisRange& range);
// The view an axis that no data is plotted against follows a zoom to: the
// range wanted while it holds enough doubles, else the narrowest viewable
// range about its middle. Such an axis sets no floor to the zoom; the axes
// of the data do.
TAxisRange ViewableAround(const TAxisRange& wanted);

// Day counts start on 30 December 1899 (day 0); the fraction is the time of
// day. Written with a date format such as "dd.MM.yyyy" (d, dd, M, MM, yy,
// yyyy, h, hh, H, HH, m, mm, s, ss; text in single quotes as it is), in the
// proleptic Gregorian calendar, which has no year 0. Beyond some eight
// thousand years either way the text is empty.
std::string FormatDayCount(double days, const std::string& format);

// A width in pixels of a label's text, as the front end draws it.
using TTextWidth = std::function<int(const std::string&)>;

class TAxisRule
{
public:
    bool AutomaticMinimum = true;
    bool AutomaticMaximum = true;
    double Minimum = 0.0;
    double Maximum = 0.0;
    std::string ValueFormat = "#,##0.###";
    std::string DateTimeFormat;  // with DateTimeLabels: a date format such as "dd.MM.yyyy"
    bool DateTimeLabels = false; // labels are day counts written as dates
    // Ranges in the values' decimal logarithms, ticks at powers of ten (and
    // 2 and 5 times them where they fit); see TAxisMapping.
    bool Logarithmic = false;

    bool Automatic() const { return AutomaticMinimum && AutomaticMaximum; }
    void SetAutomatic(bool automatic) { AutomaticMinimum = AutomaticMaximum = automatic; }
    void SetMinMax(double minimum, double maximum)
    {
        Minimum = minimum;
        Maximum = maximum;
    }

    // The range to draw next for data of this extent. Automatic bounds only move
    // when the data leaves them, and then to rounded values with headroom on the
    // side that grew, so that a growing run changes its scale only now and then.
    TAxisRange Resolve(const TDataExtent& data);
    // Forget the automatic bounds (the data was cleared): the next fit is fresh.
    void ForgetFit() { fit_.reset(); }

    // Turns the logarithmic scale on or off. Each scale keeps its own view, so
    // that a zoom is found again when the scale is switched back.
    void SetLogarithmic(bool logarithmic);

    // A range set by zooming or scrolling overrides every other rule until undone.
    void SetViewRange(const TAxisRange& range) { view_ = range; }
    void ClearViewRange() { view_.reset(); }
    const std::optional<TAxisRange>& ViewRange() const { return view_; }

    // Tick values in range at a spacing of at least minimumSpacing pixels on an
    // axis lengthPixels long, ascending and distinct, at most one per
    // minimumSpacing pixels whatever the range, and two at least where that
    // rule allows them. Ticks are round decimal numbers; day-count axes tick on
    // whole days, and in a view of less than a day's spacing on round times of
    // day: hours, minutes, seconds, then decimal fractions of a second.
    std::vector<TDecimalTick> DecimalTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const;

    struct TTextTick
    {
        double Value;
        std::string Text;
    };
    // One value written in the axis' format, alone.
    std::string TextOf(double value, const TScaleSymbols& symbols) const;
    // The ticks with their labels: in the axis' format where it tells them
    // apart within longest characters, else in the shortest form that does
    // (AxisScale.h).
    std::vector<TTextTick> TextTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing,
                                     const TScaleSymbols& symbols, int longest = INT_MAX) const;
    // The ticks of a horizontal axis: labels side by side need their width
    // and gap pixels between them.
    std::vector<TTextTick> HorizontalTextTicks(const TAxisRange& range, int lengthPixels, int gap,
                                               const TScaleSymbols& symbols, int longest, const TTextWidth& width) const;

private:
    struct TFit
    {
        TAxisRange Range;
        TDataExtent Data;
    };
    TAxisRange Fit(const TDataExtent& data) const;
    // A day-count axis' ticks with their labels: dates on whole days, else
    // times of day ("14:30", "14:30:05", "14:30:05.25") and the date at midnight.
    std::vector<TTextTick> DateTicks(const TAxisRange& range, int maxTicks) const;

    // The range of a logarithmic axis for data of this extent: whole decades about its values above zero.
    TAxisRange LogarithmicRange(const TDataExtent& data) const;
    // Ticks of a logarithmic axis (coordinates in range) as decimal values.
    std::vector<TDecimalTick> LogarithmicTicks(const TAxisRange& range, int maxTicks) const;

    std::optional<TFit> fit_;
    std::optional<TAxisRange> view_;
    std::optional<TAxisRange> otherView_;  // the view of the scale not shown
};

// Between two labels side by side, at least, in pixels.
constexpr int kHorizontalLabelGap = 12;

// How much room labels get. A vertical axis' labels take at most a third of
// the chart's width (VerticalLabelRoom), a horizontal axis' at most half its
// length less the gap between labels; in characters, for TextTicks' longest,
// with digits digitWidth pixels wide.
int VerticalLabelRoom(int chartWidth);
// The width a vertical axis' labels take beside the plot: the widest, never
// more than VerticalLabelRoom (a label wider still is left off, never cut).
int VerticalLabelWidth(const std::vector<TAxisRule::TTextTick>& ticks, int chartWidth, const TTextWidth& width);
int LongestLabel(bool vertical, int chartWidth, int lengthPixels, int gap, int digitWidth);
// The least spacing of a vertical axis' ticks: a label's height and a little.
int VerticalTickSpacing(int labelHeight);

// A tick placed on an axis: its pixel and, when its label is shown, where the
// label starts along the axis (its left or top edge).
struct TPlacedTick
{
    double Value;
    std::string Text;
    int Pixel;
    int Width;               // of the label's text
    std::optional<int> LabelStart;
};

// Places ticks along an axis of the plot [plotStart, plotEnd] (pixels, ends
// included) in a chart chartLength pixels long. Ticks outside the plot are
// dropped. A label is moved inside the chart rather than cut by its edge; on a
// vertical axis a label wider than labelRoom is left off rather than cut, on a
// horizontal one a label that would run into the one before it is left off.
// labelHeight is the height of a vertical axis' labels.
std::vector<TPlacedTick> PlaceTicks(const std::vector<TAxisRule::TTextTick>& ticks, const TAxisMapping& mapping,
                                    bool vertical, int plotStart, int plotEnd, int chartLength, int labelRoom,
                                    int labelHeight, const TTextWidth& width);
