#include "AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The finest tick spacing, relative to the values: sixteen doubles.
constexpr double kFinestRelativeStep = 0x1p-48;
// Finer spacings for a pair of ticks are tried while they give fewer multiples.
constexpr std::size_t kMultiplesForTwo = 64;
// The general form writes the exponent from these decimal exponents on.
constexpr int kGeneralLargeExponent = 15;
constexpr int kGeneralSmallExponent = -5;

// A decimal number: its digits as an integer, times ten to Exponent.
struct TDecimal
{
    bool Negative = false;
    std::string Digits = "0";  // no leading zeros
    int Exponent = 0;

    bool IsZero() const { return Digits.find_first_not_of('0') == std::string::npos; }
    // Trailing zeros of the digits moved into the exponent.
    TDecimal Normalized() const
    {
        TDecimal d = *this;
        if (d.IsZero())
            return TDecimal{Negative, "0", 0};
        while (d.Digits.size() > 1 && d.Digits.back() == '0') {
            d.Digits.pop_back();
            ++d.Exponent;
        }
        return d;
    }
};

TDecimal DecimalOf(const TDecimalTick& tick)
{
    TDecimal d;
    d.Negative = tick.Significand < 0;
    // The magnitude of a significand fits: ticks keep multiples below 2^53 times 5.
    d.Digits = std::to_string(tick.Significand < 0 ? -tick.Significand : tick.Significand);
    d.Exponent = tick.Exponent;
    return d.Normalized();
}

// Parses printf's fixed or scientific text ("-12.50", "1.25e+01"). The C
// library writes its locale's decimal point: any character among the digits
// other than a digit is taken for it.
TDecimal ParseDecimal(std::string_view text)
{
    TDecimal d;
    d.Negative = !text.empty() && text[0] == '-';
    const std::size_t end = std::min(text.find_first_of("eE"), text.size());
    std::string digits;
    int exponent = 0;
    bool fraction = false;
    for (std::size_t i = d.Negative ? 1 : 0; i < end; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i];
            exponent -= fraction ? 1 : 0;
        } else {
            fraction = true;
        }
    }
    if (end < text.size())
        exponent += std::atoi(std::string(text.substr(end + 1)).c_str());
    const std::size_t first = digits.find_first_not_of('0');
    d.Digits = first == std::string::npos ? "0" : digits.substr(first);
    d.Exponent = exponent;
    return d;
}

// printf of one double (std::to_chars for doubles is not in every C++ library).
std::string Printed(const char* format, int precision, double value)
{
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return std::string(buffer, length > 0 ? std::min<std::size_t>(length, sizeof buffer - 1) : 0);
}

// The shortest scientific text that reads back as value.
std::string ShortestScientific(double value)
{
    std::string text;
    for (int digits = 0; digits <= 16; ++digits) {
        text = Printed("%.*e", digits, value);
        if (std::strtod(text.c_str(), nullptr) == value)
            break;
    }
    return text;
}

std::string Grouped(const std::string& integer, const std::string& separator)
{
    std::string text;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            text += separator;
        text += integer[i];
    }
    return text;
}

// The fixed form: every digit of the decimal, trailing zeros of the fraction
// left out down to minDecimals and added up to it.
std::string WriteFixed(const TDecimal& d, int minDecimals, bool grouping, const TScaleSymbols& symbols)
{
    std::string integer;
    std::string fraction;
    if (d.Exponent >= 0) {
        integer = d.Digits == "0" ? "0" : d.Digits + std::string(d.Exponent, '0');
    } else {
        const std::size_t decimals = static_cast<std::size_t>(-d.Exponent);
        std::string digits = d.Digits;
        if (digits.size() <= decimals)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        integer = digits.substr(0, digits.size() - decimals);
        fraction = digits.substr(digits.size() - decimals);
    }
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(fraction.size()) < minDecimals)
        fraction.append(minDecimals - fraction.size(), '0');
    std::string text = d.Negative && !d.IsZero() ? symbols.MinusSign : std::string();
    text += grouping ? Grouped(integer, symbols.GroupSeparator) : integer;
    if (!fraction.empty())
        text += symbols.DecimalPoint + fraction;
    return text;
}

// The general form of a decimal: plain digits between 0.00001 and 1E15, an
// exponent outside.
std::string WriteGeneral(const TDecimal& decimal, const TScaleSymbols& symbols)
{
    const TDecimal d = decimal.Normalized();
    if (d.IsZero())
        return "0";
    const int count = static_cast<int>(d.Digits.size());
    const int leading = d.Exponent + count - 1;  // decimal exponent of the first digit
    std::string text = d.Negative ? symbols.MinusSign : std::string();
    if (leading >= kGeneralLargeExponent || leading < kGeneralSmallExponent) {
        text += d.Digits[0];
        if (count > 1)
            text += symbols.DecimalPoint + d.Digits.substr(1);
        text += 'E' + std::to_string(leading);
        return text;
    }
    return text + WriteFixed(TDecimal{false, d.Digits, d.Exponent}, 0, false, symbols);
}

std::size_t CodePoints(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t Longest(const std::vector<std::string>& texts)
{
    std::size_t longest = 0;
    for (const std::string& text : texts)
        longest = std::max(longest, CodePoints(text));
    return longest;
}

std::string NotFinite(double value)
{
    return value != value ? "NAN" : (value > 0 ? "INF" : "-INF");
}

// The multiples of step in [min, max], up to limit of them.
std::vector<TDecimalTick> Multiples(const TTickStep& step, double min, double max, std::size_t limit)
{
    std::vector<TDecimalTick> ticks;
    // In long double: a spacing among the subnormals has too few digits as a
    // double to count multiples by.
    const long double size = step.Mantissa * std::pow(10.0L, step.Exponent);
    if (!(size > 0.0L) || !std::isfinite(size))
        return ticks;
    const double first = static_cast<double>(std::ceil(min / size - 1e-9L));
    const double last = static_cast<double>(std::floor(max / size + 1e-9L));
    if (!(std::fabs(first) < kLargestExactMultiple && std::fabs(last) < kLargestExactMultiple) || last < first)
        return ticks;
    // Counted in integers, so the loop ends whatever the doubles do.
    const long long count = static_cast<long long>(last - first) + 1;
    for (long long i = 0; i < count && ticks.size() < limit; ++i) {
        const double multiple = first + static_cast<double>(i);
        const double value = step.Multiple(multiple);
        if (value < min || value > max || (!ticks.empty() && !(value > ticks.back().Value)))
            continue;
        ticks.push_back(TDecimalTick{value, static_cast<long long>(multiple) * step.Mantissa, step.Exponent});
    }
    return ticks;
}

} // namespace

TValuePicture TValuePicture::Parse(std::string_view picture)
{
    TValuePicture format;
    const std::size_t point = picture.find('.');
    const std::string_view integerPart = point == std::string_view::npos ? picture : picture.substr(0, point);
    format.Grouping = integerPart.find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        for (std::size_t i = point + 1; i < picture.size(); ++i) {
            if (picture[i] == '0') {
                ++format.MinDecimals;
                ++format.MaxDecimals;
            } else if (picture[i] == '#') {
                ++format.MaxDecimals;
            } else {
                break;
            }
        }
    }
    return format;
}

std::string FormatPicture(double value, const TValuePicture& picture, const TScaleSymbols& symbols)
{
    if (!std::isfinite(value))
        return NotFinite(value);
    if (std::fabs(value) >= kGeneralFormThreshold)
        return FormatGeneral(value, symbols);
    // Past 2^53 a double has no fraction and stands for a stretch of integers:
    // it is written as the shortest number in that stretch.
    const bool integral = std::fabs(value) >= 0x1p53;
    const std::string written = integral ? ShortestScientific(value) : Printed("%.*f", picture.MaxDecimals, value);
    return WriteFixed(ParseDecimal(written), picture.MinDecimals, picture.Grouping, symbols);
}

std::string FormatGeneral(double value, const TScaleSymbols& symbols)
{
    if (!std::isfinite(value))
        return NotFinite(value);
    return WriteGeneral(ParseDecimal(Printed("%.*e", 14, value)), symbols);
}

double TTickStep::Multiple(double multiple) const
{
    // Written out as a decimal and read back: correctly rounded whatever the exponent.
    char text[48];
    std::snprintf(text, sizeof text, "%lldE%d", static_cast<long long>(multiple) * Mantissa, Exponent);
    return std::strtod(text, nullptr);
}

double TTickStep::Value() const
{
    return Multiple(1.0);
}

TTickStep TTickStep::AtLeast(double rawStep)
{
    TTickStep step;
    step.Exponent = static_cast<int>(std::floor(std::log10(rawStep)));
    for (;;) {
        for (int mantissa : {1, 2, 5}) {
            step.Mantissa = mantissa;
            if (step.Value() >= rawStep * (1.0 - 1e-12))
                return step;
        }
        ++step.Exponent;
    }
}

TTickStep TTickStep::Finer() const
{
    switch (Mantissa) {
    case 5:
        return TTickStep{2, Exponent};
    case 2:
        return TTickStep{1, Exponent};
    default:
        return TTickStep{5, Exponent - 1};
    }
}

std::vector<TDecimalTick> RoundTicks(double min, double max, int maxTicks, int finestExponent)
{
    if (!(max > min) || !std::isfinite(min) || !std::isfinite(max))
        return {};
    maxTicks = std::max(maxTicks, 1);
    const std::size_t limit = static_cast<std::size_t>(maxTicks) + 1;
    // Halves first: the span of the widest ranges is beyond the doubles.
    double raw = (max / 2 - min / 2) / maxTicks * 2;
    if (!(raw > 0.0) || !std::isfinite(raw))
        raw = max - min;
    if (!(raw > 0.0) || !std::isfinite(raw))
        return {};
    // No finer than a few doubles apart: finer round numbers would not be
    // distinct doubles, and their multiples not exact.
    raw = std::max(raw, std::max(std::fabs(min), std::fabs(max)) * kFinestRelativeStep);
    TTickStep step = TTickStep::AtLeast(raw);
    if (step.Exponent < finestExponent)
        step = TTickStep{1, finestExponent};
    std::vector<TDecimalTick> ticks = Multiples(step, min, max, limit);
    if (ticks.size() >= 2 || maxTicks < 2)
        return ticks;
    // One tick alone gives no scale. Two at least a spacing apart: the outer
    // multiples of the coarsest finer spacing that has such a pair (its
    // multiples come within one spacing of the range's ends).
    const double finest = std::max(std::fabs(min), std::fabs(max)) * kFinestRelativeStep;
    for (TTickStep finer = step.Finer(); finer.Exponent >= finestExponent; finer = finer.Finer()) {
        if (!(finer.Value() >= finest) || finer.Value() == 0.0)
            break;
        std::vector<TDecimalTick> all = Multiples(finer, min, max, kMultiplesForTwo);
        if (all.size() < 2 || all.size() == kMultiplesForTwo)
            continue;
        if ((all.back().Value / 2 - all.front().Value / 2) * maxTicks < max / 2 - min / 2)
            continue;
        if (all.size() > limit)
            all = {all.front(), all.back()};
        return all;
    }
    return ticks;
}

std::vector<std::string> TickLabels(const std::vector<TDecimalTick>& ticks, const TValuePicture& picture,
                                    const TScaleSymbols& symbols, std::size_t longest)
{
    std::vector<TDecimal> decimals;
    bool huge = false;
    int neededDecimals = 0;
    for (const TDecimalTick& tick : ticks) {
        decimals.push_back(DecimalOf(tick));
        huge = huge || std::fabs(tick.Value) >= kGeneralFormThreshold;
        if (!decimals.back().IsZero())
            neededDecimals = std::max(neededDecimals, -decimals.back().Exponent);
    }
    std::vector<std::string> general;
    for (const TDecimal& d : decimals)
        general.push_back(WriteGeneral(d, symbols));
    if (huge)
        return general;
    std::vector<std::string> fixed;
    for (const TDecimal& d : decimals)
        fixed.push_back(WriteFixed(d, picture.MinDecimals, picture.Grouping, symbols));
    // The picture as it is tells the ticks apart; past its decimals, or past
    // the room, the shorter of the two forms that do.
    const std::size_t fixedLength = Longest(fixed);
    if ((neededDecimals <= picture.MaxDecimals && fixedLength <= longest) || fixedLength <= Longest(general))
        return fixed;
    return general;
}
