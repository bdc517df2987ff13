#include "ChartAxis.h"

#include "ValueFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// How much room, as a share of the data's span, an automatic bound leaves when
// the data outgrows it.
constexpr double kHeadroom = 0.05;
// Automatic bounds are rounded to steps of about a twentieth of the span.
constexpr double kRoundingDivisions = 20.0;

TAxisRange RoundOutwards(double low, double high)
{
    TAxisRange range{low, high};
    const double raw = (high - low) / kRoundingDivisions;
    if (!(raw > 0.0) || !std::isfinite(raw))
        return range;
    const TTickStep step = TTickStep::AtLeast(raw);
    const double size = step.Value();
    const double lowMultiple = std::floor(low / size);
    const double highMultiple = std::ceil(high / size);
    if (!(std::fabs(lowMultiple) < kLargestExactMultiple && std::fabs(highMultiple) < kLargestExactMultiple))
        return range;
    range.Min = step.Multiple(lowMultiple);
    if (range.Min > low)
        range.Min = step.Multiple(lowMultiple - 1.0);
    range.Max = step.Multiple(highMultiple);
    if (range.Max < high)
        range.Max = step.Multiple(highMultiple + 1.0);
    if (!(range.Max > range.Min) || !std::isfinite(range.Min) || !std::isfinite(range.Max))
        range = TAxisRange{low, high};
    return range;
}

// Doubles in order as integers: neighbouring doubles differ by one.
double OrderedBits(double value)
{
    std::int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (bits < 0)
        bits = -(bits & std::numeric_limits<std::int64_t>::max());
    return static_cast<double>(bits);
}

} // namespace

bool ViewableRange(const TAxisRange& range)
{
    if (!std::isfinite(range.Min) || !std::isfinite(range.Max) || !(range.Max > range.Min)
        || !std::isfinite(range.Max - range.Min))
        return false;
    return OrderedBits(range.Max) - OrderedBits(range.Min) >= kMinimumDistinctValues;
}

TAxisMapping TAxisMapping::Horizontal(const TAxisRange& range, int left, int width)
{
    TAxisMapping mapping;
    const double span = range.Max - range.Min;
    mapping.Scale = span > 0.0 ? (width - 1) / span : 0.0;
    mapping.Origin = range.Min;
    mapping.Base = left + 0.5;
    return mapping;
}

TAxisMapping TAxisMapping::Vertical(const TAxisRange& range, int top, int height)
{
    TAxisMapping mapping;
    const double span = range.Max - range.Min;
    mapping.Scale = span > 0.0 ? -(height - 1) / span : 0.0;
    mapping.Origin = range.Max;
    mapping.Base = top + 0.5;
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

std::vector<TDecimalTick> TChartAxis::DecimalTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const
{
    if (lengthPixels <= 1)
        return {};
    const int maxTicks = std::max(1, lengthPixels / std::max(minimumSpacing, 1));
    // A date says nothing finer than a day.
    return RoundTicks(range.Min, range.Max, maxTicks, DateTimeLabels ? 0 : kAnyExponent);
}

std::vector<double> TChartAxis::Ticks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const
{
    std::vector<double> values;
    for (const TDecimalTick& tick : DecimalTicks(range, lengthPixels, minimumSpacing))
        values.push_back(tick.Value);
    return values;
}

std::vector<TChartAxis::TTick> TChartAxis::LabelledTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing,
                                                         const QLocale& locale, int longest) const
{
    const std::vector<TDecimalTick> decimal = DecimalTicks(range, lengthPixels, minimumSpacing);
    std::vector<TTick> ticks;
    if (DateTimeLabels) {
        for (const TDecimalTick& tick : decimal)
            ticks.push_back(TTick{tick.Value, LabelText(tick.Value, locale)});
        return ticks;
    }
    const std::vector<std::string> labels =
        TickLabels(decimal, TValuePicture::Parse(ValueFormat.toStdString()), NumberSymbolsOf(locale),
                   static_cast<std::size_t>(std::max(longest, 1)));
    for (std::size_t i = 0; i < decimal.size(); ++i)
        ticks.push_back(TTick{decimal[i].Value, ScaleText(labels[i], locale)});
    return ticks;
}
