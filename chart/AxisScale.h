#pragma once
// The scale of an axis, in plain C++ so that every front end shares it: where
// the ticks go (round decimal numbers) and how their labels are written (a
// number picture such as "#,##0.###", or the shortest form that still tells
// neighbouring ticks apart). Texts are UTF-8 with ASCII digits; the locale's
// separators and minus sign come in as texts.

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TScaleSymbols
{
    std::string DecimalPoint = ".";
    std::string GroupSeparator = ",";
    std::string MinusSign = "-";
};

// A number format in the familiar picture notation: ',' anywhere before the
// point asks for digit groups, the '0's after the point are decimals always
// written, the '#'s decimals written only when they are not trailing zeros.
struct TValuePicture
{
    bool Grouping = false;
    int MinDecimals = 0;
    int MaxDecimals = 0;

    static TValuePicture Parse(std::string_view picture);
};

// Values from this magnitude on would need more than 18 digits before the
// point; they are written in the general form instead.
constexpr double kGeneralFormThreshold = 1e18;

// Writes value in the picture's format ("1 234,5" with Russian symbols). A
// value whose integer part would need more than 18 digits is written in the
// general form. A value that rounds to zero is written without a sign.
std::string FormatPicture(double value, const TValuePicture& picture, const TScaleSymbols& symbols);

// The general form with 15 significant digits: the shortest text of at most 15
// significant digits, with an exponent ("E35", "E-7") when the value is 1E15 or
// more or below 0.00001.
std::string FormatGeneral(double value, const TScaleSymbols& symbols);

// Multiples of a spacing beyond this are no longer distinct, exact doubles.
constexpr double kLargestExactMultiple = 0x1p53;

// A round tick spacing: Mantissa (1, 2 or 5) times ten to the Exponent.
struct TTickStep
{
    int Mantissa = 1;
    int Exponent = 0;

    double Value() const;
    // The smallest round spacing not below rawStep (rawStep > 0 and finite).
    static TTickStep AtLeast(double rawStep);
    // The next finer round spacing (5 to 2, 2 to 1, 1 to 5 of the decade below).
    TTickStep Finer() const;
    // The double nearest to the decimal number multiple * Mantissa * 10^Exponent,
    // so that a label shows the round number the tick stands for (2E35, not
    // 1.99999999999999994E35 as 2 * 1E35 would be in doubles).
    double Multiple(double multiple) const;
};

// A tick: the decimal number Significand * 10^Exponent and the double nearest to it.
struct TDecimalTick
{
    double Value = 0.0;
    long long Significand = 0;
    int Exponent = 0;
};

constexpr int kAnyExponent = INT_MIN;

// Ticks at the multiples of one round spacing inside [min, max], ascending and
// distinct, at most maxTicks + 1 of them. The spacing is the smallest round one
// of at least (max - min) / maxTicks, never finer than ten to finestExponent
// nor than a few doubles. Where that leaves fewer than two ticks and maxTicks
// is 2 or more, two (or more) multiples of a finer round spacing are taken, at
// least (max - min) / maxTicks apart.
std::vector<TDecimalTick> RoundTicks(double min, double max, int maxTicks, int finestExponent = kAnyExponent);

// The labels of an axis' ticks. In the picture's form while that tells the
// ticks apart, says each exactly and keeps within longest characters;
// otherwise in the shorter of the picture with as many decimals as the ticks
// need and the general form with as many digits as they need. Values from
// kGeneralFormThreshold on are always in the general form. Each label reads
// back as exactly its tick's value.
std::vector<std::string> TickLabels(const std::vector<TDecimalTick>& ticks, const TValuePicture& picture,
                                    const TScaleSymbols& symbols, std::size_t longest = SIZE_MAX);
