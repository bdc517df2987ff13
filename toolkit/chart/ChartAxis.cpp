#include "ChartAxis.h"

#include "ValueFormat.h"

#include <cmath>

namespace {

// How much room, as a share of the data's span, an automatic bound leaves when
// the data outgrows it.
constexpr double kHeadroom = 0.05;
// Automatic bounds are rounded to steps of about a twentieth of the span.
constexpr double kRoundingDivisions = 20.0;

TAxisRange RoundOutwards(double low, double high)
{
    const double step = NiceStep((high - low) / kRoundingDivisions);
    TAxisRange range{std::floor(low / step) * step, std::ceil(high / step) * step};
    if (!(range.Max > range.Min) || !std::isfinite(range.Min) || !std::isfinite(range.Max))
        range = TAxisRange{low, high};
    return range;
}

} // namespace

double NiceStep(double rawStep)
{
    if (!(rawStep > 0.0) || !std::isfinite(rawStep))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(rawStep)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rawStep * (1.0 - 1e-12))
            return factor * power;
    return 10.0 * power;
}

TAxisMapping TAxisMapping::Horizontal(const TAxisRange& range, int left, int width)
{
    TAxisMapping mapping;
    const double span = range.Max - range.Min;
    mapping.Scale = span > 0.0 ? (width - 1) / span : 0.0;
    mapping.Offset = left + 0.5 - range.Min * mapping.Scale;
    return mapping;
}

TAxisMapping TAxisMapping::Vertical(const TAxisRange& range, int top, int height)
{
    TAxisMapping mapping;
    const double span = range.Max - range.Min;
    mapping.Scale = span > 0.0 ? -(height - 1) / span : 0.0;
    mapping.Offset = top + 0.5 - range.Max * mapping.Scale;
    return mapping;
}

QString TChartAxis::LabelText(double value, const QLocale& locale) const
{
    if (DateTimeLabels)
        return FormatDateTime(value, DateTimeFormat.isEmpty() ? QStringLiteral("dd.MM.yyyy") : DateTimeFormat);
    return FormatValue(value, ValueFormat, locale);
}

TAxisRange TChartAxis::Fit(const TDataExtent& data) const
{
    if (!data.Any)
        return TAxisRange{0.0, 1.0};
    double low = data.Min;
    double high = data.Max;
    if (high - low <= std::fabs(high) * 1e-12) {
        // A single value: centre it in a small range of its own size.
        const double half = low == 0.0 ? 1.0 : std::fabs(low) * 0.1;
        return TAxisRange{low - half, high + half};
    }
    const double span = high - low;
    if (fit_ && fit_->Data.Any) {
        if (low < fit_->Data.Min)
            low -= span * kHeadroom;
        if (high > fit_->Data.Max)
            high += span * kHeadroom;
    }
    return RoundOutwards(low, high);
}

TAxisRange TChartAxis::Resolve(const TDataExtent& data)
{
    if (view_)
        return *view_;
    if (AutomaticMinimum || AutomaticMaximum) {
        bool refit = !fit_;
        if (fit_ && data.Any) {
            const TAxisRange& current = fit_->Range;
            const double dataSpan = data.Max - data.Min;
            const bool outside = data.Min < current.Min || data.Max > current.Max;
            // Data that fills too little of the range (after a lone first value) gets a closer fit.
            const bool loose = dataSpan > 0.0 && dataSpan < 0.25 * (current.Max - current.Min);
            refit = outside || loose || !fit_->Data.Any;
        }
        if (refit)
            fit_ = TFit{Fit(data), data};
    }
    TAxisRange range = fit_ ? fit_->Range : TAxisRange{Minimum, Maximum};
    if (!AutomaticMinimum)
        range.Min = Minimum;
    if (!AutomaticMaximum)
        range.Max = Maximum;
    if (!(range.Max > range.Min))
        range.Max = range.Min + 1.0;
    return range;
}

std::vector<double> TChartAxis::Ticks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const
{
    std::vector<double> ticks;
    const double span = range.Max - range.Min;
    if (!(span > 0.0) || lengthPixels <= 1 || !std::isfinite(span))
        return ticks;
    const double maxTicks = std::max(1.0, static_cast<double>(lengthPixels) / std::max(minimumSpacing, 1));
    double step = NiceStep(span / maxTicks);
    if (DateTimeLabels && step < 1.0)
        step = 1.0;
    const double first = std::ceil(range.Min / step - 1e-9);
    const double last = std::floor(range.Max / step + 1e-9);
    if (last - first > 1000.0)
        return ticks;
    for (double k = first; k <= last; k += 1.0) {
        double value = k * step;
        if (std::fabs(value) < step * 1e-9)
            value = 0.0;
        ticks.push_back(value);
    }
    return ticks;
}
