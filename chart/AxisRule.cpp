#include "AxisRule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// How much room, as a share of the data's span, an automatic bound leaves when
// the data outgrows it.
constexpr double kHeadroom = 0.05;
// Automatic bounds are rounded to steps of about a twentieth of the span.
constexpr double kRoundingDivisions = 20.0;
// Day counts this far from day 0 and beyond get no date.
constexpr double kLargestDayCount = 3.0e6;
constexpr long long kDayMilliseconds = 86400000;
// Day 0, 30 December 1899, counted from 1 January 1970.
constexpr long long kDayZeroFrom1970 = -25569;
// The labels of a vertical axis take at most a third of the chart's width.
constexpr int kLargestLabelShare = 3;
// Between two ticks of a vertical axis, at least a label's height and this.
constexpr int kVerticalLabelPadding = 4;
// Between two labels side by side, at least (past the end of the one before).
constexpr int kLabelSeparation = 4;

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

struct TCivilTime
{
    long long Year;  // astronomical: 0 is 1 BC
    int Month, Day, Hour, Minute, Second, Millisecond;
};

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
TCivilTime CivilOf(long long days, long long milliseconds)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    TCivilTime time{};
    time.Day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    time.Month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    time.Year = yearOfEra + era * 400 + (time.Month <= 2 ? 1 : 0);
    time.Hour = static_cast<int>(milliseconds / 3600000);
    time.Minute = static_cast<int>(milliseconds / 60000 % 60);
    time.Second = static_cast<int>(milliseconds / 1000 % 60);
    time.Millisecond = static_cast<int>(milliseconds % 1000);
    return time;
}

std::string Padded(long long value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*lld", value < 0 ? "-" : "", digits, value < 0 ? -value : value);
    return text;
}

// Spacings of time ticks finer than a day, in seconds: round fractions of a
// second, then seconds, minutes and hours as clocks count them.
constexpr double kClockSpacings[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200};
// The finest fraction of a second a time label shows: past it, neighbouring
// day counts near the dates in use are no longer distinct doubles anyway.
constexpr int kMostSecondDecimals = 9;
constexpr int kDaySeconds = 86400;

// A spacing of time ticks: Units of 10^-Decimals seconds.
struct TClockSpacing
{
    long long Units;
    int Decimals;
    double Seconds() const { return static_cast<double>(Units) / std::pow(10.0, Decimals); }
};

// Every spacing finer than a day, from the finest up.
std::vector<TClockSpacing> ClockSpacings()
{
    std::vector<TClockSpacing> spacings;
    for (int decimals = kMostSecondDecimals; decimals >= 1; --decimals)
        for (long long mantissa : {1, 2, 5})
            spacings.push_back(TClockSpacing{mantissa, decimals});
    for (double seconds : kClockSpacings)
        spacings.push_back(TClockSpacing{static_cast<long long>(seconds), 0});
    return spacings;
}

// The time of day of a tick units (of 10^-decimals seconds) past midnight,
// as precise as the spacing needs: "14:30", "14:30:05", "14:30:05.25".
std::string ClockText(long long units, const TClockSpacing& spacing)
{
    long long scale = 1;
    for (int d = 0; d < spacing.Decimals; ++d)
        scale *= 10;
    const long long seconds = units / scale;
    std::string text = Padded(seconds / 3600, 2) + ":" + Padded(seconds / 60 % 60, 2);
    if (spacing.Decimals == 0 && spacing.Units % 60 == 0)
        return text;
    text += ":" + Padded(seconds % 60, 2);
    if (spacing.Decimals > 0)
        text += "." + Padded(units % scale, spacing.Decimals);
    return text;
}

} // namespace

bool ViewableRange(const TAxisRange& range)
{
    if (!std::isfinite(range.Min) || !std::isfinite(range.Max) || !(range.Max > range.Min)
        || !std::isfinite(range.Max - range.Min))
        return false;
    return OrderedBits(range.Max) - OrderedBits(range.Min) >= kMinimumDistinctValues;
}

TAxisRange ViewableAround(const TAxisRange& wanted)
{
    if (ViewableRange(wanted) || !std::isfinite(wanted.Min) || !std::isfinite(wanted.Max))
        return wanted;
    const double middle = wanted.Min / 2 + wanted.Max / 2;
    // Half the floor's doubles either side, widened until the floor holds.
    double half = std::max(std::fabs(middle) * 0x1p-52, std::numeric_limits<double>::denorm_min())
                  * (kMinimumDistinctValues / 2);
    TAxisRange range{middle - half, middle + half};
    while (!ViewableRange(range) && std::isfinite(half)) {
        half *= 2;
        range = TAxisRange{middle - half, middle + half};
    }
    return range;
}

TAxisMapping TAxisMapping::Horizontal(const TAxisRange& range, int left, int width, bool logarithmic)
{
    TAxisMapping mapping;
    mapping.Logarithmic = logarithmic;
    mapping.Floor = range.Min;
    const double span = range.Max - range.Min;
    mapping.Scale = span > 0.0 ? (width - 1) / span : 0.0;
    mapping.Origin = range.Min;
    mapping.Base = left + 0.5;
    return mapping;
}

TAxisMapping TAxisMapping::Vertical(const TAxisRange& range, int top, int height, bool logarithmic)
{
    TAxisMapping mapping;
    mapping.Logarithmic = logarithmic;
    mapping.Floor = range.Min;
    const double span = range.Max - range.Min;
    mapping.Scale = span > 0.0 ? -(height - 1) / span : 0.0;
    mapping.Origin = range.Max;
    mapping.Base = top + 0.5;
    return mapping;
}

std::string FormatDayCount(double days, const std::string& format)
{
    if (!std::isfinite(days) || std::fabs(days) > kLargestDayCount)
        return std::string();
    const double whole = std::floor(days);
    const long long total = static_cast<long long>(whole) * kDayMilliseconds
                            + std::llround((days - whole) * static_cast<double>(kDayMilliseconds));
    const long long day = total >= 0 ? total / kDayMilliseconds : -((-total + kDayMilliseconds - 1) / kDayMilliseconds);
    const TCivilTime t = CivilOf(day + kDayZeroFrom1970, total - day * kDayMilliseconds);
    const long long year = t.Year > 0 ? t.Year : t.Year - 1;  // no year 0: 1 BC is -1
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            const std::size_t close = format.find('\'', i + 1);
            const std::size_t end = close == std::string::npos ? format.size() : close;
            text += end == i + 1 ? std::string("'") : format.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const int two = run >= 2 ? 2 : 1;
        switch (c) {
        case 'd': text += Padded(t.Day, two); break;
        case 'M': text += Padded(t.Month, two); break;
        case 'h':
        case 'H': text += Padded(t.Hour, two); break;
        case 'm': text += Padded(t.Minute, two); break;
        case 's': text += Padded(t.Second, two); break;
        case 'z': text += Padded(t.Millisecond, run >= 3 ? 3 : 1); run = run >= 3 ? 3 : 1; break;
        case 'y':
            if (run >= 4) {
                text += Padded(year, 4);
                run = 4;
            } else if (run >= 2) {
                // As Qt writes it: the sign stays and counts as a digit ("-41", "-9").
                const std::string twoDigits = std::to_string(year % 100);
                text += (twoDigits.size() < 2 ? "0" : "") + twoDigits;
                run = 2;
            } else {
                text += c;
            }
            break;
        default: text.append(run, c); break;
        }
        if (c == 'd' || c == 'M' || c == 'h' || c == 'H' || c == 'm' || c == 's')
            run = static_cast<std::size_t>(two);
        i += run;
    }
    return text;
}

TAxisRange TAxisRule::Fit(const TDataExtent& data) const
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

void TAxisRule::SetLogarithmic(bool logarithmic)
{
    if (logarithmic == Logarithmic)
        return;
    Logarithmic = logarithmic;
    std::swap(view_, otherView_);
}

TAxisRange TAxisRule::LogarithmicRange(const TDataExtent& data) const
{
    if (!data.Any || !(data.MinPositive > 0.0))
        return TAxisRange{-1.0, 0.0};  // nothing above zero yet: 0.1 to 1
    const double low = std::floor(std::log10(data.MinPositive));
    double high = std::ceil(std::log10(std::max(data.Max, data.MinPositive)));
    if (!(high > low))
        high = low + 1.0;
    return TAxisRange{low, high};
}

TAxisRange TAxisRule::Resolve(const TDataExtent& data)
{
    if (view_)
        return *view_;
    if (Logarithmic) {
        TAxisRange range = LogarithmicRange(data);
        if (!AutomaticMinimum && Minimum > 0.0)
            range.Min = std::log10(Minimum);
        if (!AutomaticMaximum && Maximum > 0.0)
            range.Max = std::log10(Maximum);
        if (!(range.Max > range.Min))
            range.Max = range.Min + 1.0;
        return range;
    }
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

std::vector<TDecimalTick> TAxisRule::DecimalTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const
{
    if (lengthPixels <= 1)
        return {};
    const int maxTicks = std::max(1, lengthPixels / std::max(minimumSpacing, 1));
    if (Logarithmic)
        return LogarithmicTicks(range, maxTicks);
    if (DateTimeLabels) {
        std::vector<TDecimalTick> ticks;
        for (const TTextTick& tick : DateTicks(range, maxTicks))
            ticks.push_back(TDecimalTick{tick.Value, 0, 0});
        return ticks;
    }
    return RoundTicks(range.Min, range.Max, maxTicks, kAnyExponent);
}

std::vector<TDecimalTick> TAxisRule::LogarithmicTicks(const TAxisRange& range, int maxTicks) const
{
    // m·10^k as the double nearest it: exact powers of ten multiply or divide exactly.
    auto decimal = [](long long m, int k) {
        const double power = std::pow(10.0, std::abs(k));
        return TDecimalTick{k >= 0 ? m * power : m / power, m, k};
    };
    const double low = range.Min, high = range.Max;
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high) || low < -320 || high > 310)
        return {};
    const int first = static_cast<int>(std::floor(low)), last = static_cast<int>(std::ceil(high));
    auto inside = [&](const TDecimalTick& t) {
        const double at = std::log10(t.Value);
        return at >= low - 1e-12 && at <= high + 1e-12;
    };
    auto ticksOf = [&](std::initializer_list<long long> mantissas, int every) {
        std::vector<TDecimalTick> ticks;
        for (int k = first; k <= last; ++k) {
            if (((k % every) + every) % every != 0)
                continue;
            for (const long long m : mantissas)
                if (const TDecimalTick t = decimal(m, k); inside(t))
                    ticks.push_back(t);
        }
        return ticks;
    };
    // 1, 2 and 5 in each decade where they fit, else the powers of ten, else every so many of them.
    std::vector<TDecimalTick> ticks = ticksOf({1, 2, 5}, 1);
    if (static_cast<int>(ticks.size()) > maxTicks + 1)
        ticks = ticksOf({1}, 1);
    for (int every = 2; static_cast<int>(ticks.size()) > maxTicks + 1; ++every)
        ticks = ticksOf({1}, every);
    // A view inside one decade: round values in it, as a linear axis would tick them.
    if (ticks.size() < 2) {
        const double from = std::pow(10.0, low), to = std::pow(10.0, high);
        if (std::isfinite(from) && std::isfinite(to) && to > from)
            return RoundTicks(from, to, maxTicks, kAnyExponent);
    }
    return ticks;
}

std::vector<TAxisRule::TTextTick> TAxisRule::DateTicks(const TAxisRange& range, int maxTicks) const
{
    const std::string dateFormat = DateTimeFormat.empty() ? std::string("dd.MM.yyyy") : DateTimeFormat;
    std::vector<TTextTick> ticks;
    if (!(range.Max > range.Min) || !std::isfinite(range.Min) || !std::isfinite(range.Max))
        return ticks;
    const double raw = (range.Max - range.Min) * kDaySeconds / maxTicks;  // seconds between ticks, at least
    if (raw > kClockSpacings[std::size(kClockSpacings) - 1] || std::fabs(range.Min) > kLargestDayCount
        || std::fabs(range.Max) > kLargestDayCount) {
        // Whole days, written as dates (none beyond the calendar's reach).
        for (const TDecimalTick& tick : RoundTicks(range.Min, range.Max, maxTicks, 0))
            ticks.push_back(TTextTick{tick.Value, FormatDayCount(tick.Value, dateFormat)});
        return ticks;
    }
    // Times of day: multiples of a clock spacing counted from the midnight
    // before the range; a tick at midnight says its date.
    const double day = std::floor(range.Min);
    const double from = (range.Min - day) * kDaySeconds;
    const double to = (range.Max - day) * kDaySeconds;
    const bool crossesMidnight = std::floor(range.Max) != day;
    const auto multiples = [&](const TClockSpacing& spacing) {
        std::vector<TTextTick> found;
        const double scale = std::pow(10.0, spacing.Decimals);
        const double step = static_cast<double>(spacing.Units);
        const long long first = static_cast<long long>(std::ceil(from * scale / step));
        const long long last = static_cast<long long>(std::floor(to * scale / step));
        long long dayUnits = kDaySeconds;
        for (int d = 0; d < spacing.Decimals; ++d)
            dayUnits *= 10;
        for (long long n = first; n <= last && found.size() <= static_cast<std::size_t>(maxTicks) + 1; ++n) {
            const long long units = n * spacing.Units;
            const long long days = units / dayUnits;
            const long long ofDay = units % dayUnits;
            const double value = day + static_cast<double>(days)
                                 + static_cast<double>(ofDay) / static_cast<double>(dayUnits);
            // Ticks stand where their values are: none outside the range, none on the one before.
            if (value < range.Min || value > range.Max || (!found.empty() && !(value > found.back().Value)))
                continue;
            // Where the view holds a midnight, a time says its date too: times of day repeat.
            const std::string date = FormatDayCount(day + static_cast<double>(days), dateFormat);
            found.push_back(TTextTick{value, ofDay == 0 ? date
                                                        : (crossesMidnight ? date + " " : std::string())
                                                              + ClockText(ofDay, spacing)});
        }
        return found;
    };
    const std::vector<TClockSpacing> spacings = ClockSpacings();
    // The finest spacing whose ticks are still distinct doubles.
    const double finest = std::max(std::fabs(range.Min), std::fabs(range.Max)) * 0x1p-49 * kDaySeconds;
    std::size_t chosen = spacings.size() - 1;
    for (std::size_t i = 0; i < spacings.size(); ++i)
        if (spacings[i].Seconds() >= raw && spacings[i].Seconds() >= finest) {
            chosen = i;
            break;
        }
    ticks = multiples(spacings[chosen]);
    // One tick alone gives no scale: the two outer multiples of the coarsest finer spacing that has two.
    for (std::size_t i = chosen; ticks.size() < 2 && maxTicks >= 2 && i-- > 0;) {
        if (spacings[i].Seconds() < finest)
            break;
        std::vector<TTextTick> finer = multiples(spacings[i]);
        if (finer.size() >= 2)
            ticks = {finer.front(), finer.back()};
    }
    return ticks;
}

std::string TAxisRule::TextOf(double value, const TScaleSymbols& symbols) const
{
    if (DateTimeLabels)
        return FormatDayCount(value, DateTimeFormat.empty() ? std::string("dd.MM.yyyy") : DateTimeFormat);
    return FormatPicture(value, TValuePicture::Parse(ValueFormat), symbols);
}

std::vector<TAxisRule::TTextTick> TAxisRule::TextTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing,
                                                       const TScaleSymbols& symbols, int longest) const
{
    if (DateTimeLabels)
        return lengthPixels <= 1 ? std::vector<TTextTick>{}
                                 : DateTicks(range, std::max(1, lengthPixels / std::max(minimumSpacing, 1)));
    const std::vector<TDecimalTick> decimal = DecimalTicks(range, lengthPixels, minimumSpacing);
    std::vector<TTextTick> ticks;
    const std::vector<std::string> labels = TickLabels(decimal, TValuePicture::Parse(ValueFormat), symbols,
                                                       static_cast<std::size_t>(std::max(longest, 1)));
    for (std::size_t i = 0; i < decimal.size(); ++i)
        ticks.push_back(TTextTick{decimal[i].Value, labels[i]});
    return ticks;
}

std::vector<TAxisRule::TTextTick> TAxisRule::HorizontalTextTicks(const TAxisRange& range, int lengthPixels, int gap,
                                                                 const TScaleSymbols& symbols, int longest,
                                                                 const TTextWidth& width) const
{
    int spacing = std::max(width(TextOf(range.Min, symbols)), width(TextOf(range.Max, symbols)));
    std::vector<TTextTick> ticks;
    // The widest label decides the spacing, and the spacing the labels: a few
    // rounds settle it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        ticks = TextTicks(range, lengthPixels, spacing + gap, symbols, longest);
        int widest = 0;
        for (const TTextTick& tick : ticks)
            widest = std::max(widest, width(tick.Text));
        if (widest <= spacing)
            break;
        spacing = widest;
    }
    return ticks;
}

int VerticalLabelRoom(int chartWidth)
{
    return std::max(1, chartWidth / kLargestLabelShare);
}

int VerticalLabelWidth(const std::vector<TAxisRule::TTextTick>& ticks, int chartWidth, const TTextWidth& width)
{
    int widest = 0;
    for (const TAxisRule::TTextTick& tick : ticks)
        widest = std::max(widest, width(tick.Text));
    return std::min(widest, VerticalLabelRoom(chartWidth));
}

int LongestLabel(bool vertical, int chartWidth, int lengthPixels, int gap, int digitWidth)
{
    const int room = vertical ? chartWidth / kLargestLabelShare : lengthPixels / 2 - gap;
    return std::max(1, room / std::max(1, digitWidth));
}

int VerticalTickSpacing(int labelHeight)
{
    return labelHeight + kVerticalLabelPadding;
}

std::vector<TPlacedTick> PlaceTicks(const std::vector<TAxisRule::TTextTick>& ticks, const TAxisMapping& mapping,
                                    bool vertical, int plotStart, int plotEnd, int chartLength, int labelRoom,
                                    int labelHeight, const TTextWidth& width)
{
    std::vector<TPlacedTick> placed;
    int lastLabelEnd = INT_MIN;
    for (const TAxisRule::TTextTick& tick : ticks) {
        // Ticks stand where their values are; rounding in a view only a few
        // doubles wide must not put one outside the plot.
        const double position = std::floor(mapping.Pixel(tick.Value));
        if (!(position >= plotStart && position <= plotEnd))
            continue;
        TPlacedTick p{tick.Value, tick.Text, static_cast<int>(position), width(tick.Text), std::nullopt};
        if (vertical) {
            // A label wider than the room the plot leaves stays off rather than cut;
            // labels at the plot's ends are moved inside the chart, never cut by its edge.
            if (p.Width <= labelRoom)
                p.LabelStart = std::clamp(p.Pixel - labelHeight / 2, 0, std::max(0, chartLength - labelHeight));
        } else {
            const int start = std::clamp(p.Pixel - p.Width / 2, 0, std::max(0, chartLength - p.Width));
            if (lastLabelEnd == INT_MIN || start > lastLabelEnd + kLabelSeparation) {
                p.LabelStart = start;
                lastLabelEnd = start + p.Width;
            }
        }
        placed.push_back(std::move(p));
    }
    return placed;
}
