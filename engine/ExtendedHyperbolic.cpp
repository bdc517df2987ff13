#include "ExtendedHyperbolic.h"

#include "ExtendedExp.h"

#include <array>

namespace {

// 1/(2j + 1)! for j = 1 ... 9: sinh(w)/w = 1 + w^2/3! + w^4/5! + ..., where
// for |w| < 0.5 the first term left out (w^20/21!) is below 2^-85.
constexpr std::array<TExtended, 9> kSinhCoefficients = {
    TExtended(1) / TExtended(6LL),
    TExtended(1) / TExtended(120LL),
    TExtended(1) / TExtended(5040LL),
    TExtended(1) / TExtended(362880LL),
    TExtended(1) / TExtended(39916800LL),
    TExtended(1) / TExtended(6227020800LL),
    TExtended(1) / TExtended(1307674368000LL),
    TExtended(1) / TExtended(355687428096000LL),
    TExtended(1) / TExtended(121645100408832000LL),
};

// 2/(2j + 1) for j = 1 ... 12: ln((1 + f)/(1 - f)) = f*(2 + s*(2/3 + 2s/5 + ...)),
// s = f^2, where for |f| <= 3 - 2*sqrt(2) (s < 0.0295) what is left out is
// below 2^-65 of the sum.
constexpr std::array<TExtended, 12> kAtanhCoefficients = {
    TExtended(2) / TExtended(3),  TExtended(2) / TExtended(5),  TExtended(2) / TExtended(7),
    TExtended(2) / TExtended(9),  TExtended(2) / TExtended(11), TExtended(2) / TExtended(13),
    TExtended(2) / TExtended(15), TExtended(2) / TExtended(17), TExtended(2) / TExtended(19),
    TExtended(2) / TExtended(21), TExtended(2) / TExtended(23), TExtended(2) / TExtended(25),
};

// ln 2 split into a 40-bit head, so that k * kLn2High is exact for every
// exponent k of the format, and a tail holding the next 64 bits.
constexpr TExtended kLn2High = ExtendedFromBits(0x3ffe, 0xb17217f7d2000000ull);
constexpr TExtended kLn2Low = ExtendedFromBits(0xbfd4, 0xc21950d871319ff0ull);

// Significands above this one (sqrt 2, rounded down) are halved, so that the
// reduced argument m lies within [sqrt(1/2), sqrt 2] and |f| = |m - 1|/(m + 1)
// within 3 - 2*sqrt(2).
constexpr TExtended kSqrtTwo = ExtendedFromBits(0x3fff, 0xb504f333f9de6484ull);

// Beyond this, e^w leaves the extended range (ln of its largest number is 11356.52...).
constexpr double kExpLimit = 11356;

// The largest finite extended number: its square overflows, on both types alike.
constexpr TExtended kLargest = ExtendedFromBits(0x7ffe, 0xffffffffffffffffull);

// 2*atanh(f) = ln((1 + f)/(1 - f)).
TExtended TwiceAtanh(TExtended f)
{
    const TExtended s = f * f;
    TExtended sum = kAtanhCoefficients.back();
    for (int j = static_cast<int>(kAtanhCoefficients.size()) - 2; j >= 0; --j)
        sum = sum * s + kAtanhCoefficients[j];
    return f * (s * sum + 2);
}

}  // namespace

TExtended SinhOverArgument(TExtended w)
{
    const TExtended s = w * w;
    TExtended sum = kSinhCoefficients.back();
    for (int j = static_cast<int>(kSinhCoefficients.size()) - 2; j >= 0; --j)
        sum = sum * s + kSinhCoefficients[j];
    return s * sum + 1;
}

TExtended SinhExtended(TExtended w)
{
    const bool negative = w < 0;
    const TExtended v = negative ? -w : w;
    TExtended result;
    if (v < kSinhSeriesBelow) {
        result = v * SinhOverArgument(v);
    } else if (v > kExpLimit) {
        result = kLargest * kLargest;  // overflow, raised as the hardware raises it
    } else {
        // Cancels little from 0.5 on: e^-v is at most 0.61 of e^v.
        const TExtended e = ExpInRange(v);
        result = (e - 1 / e) * 0.5;
    }
    return negative ? -result : result;
}

TExtended LogAtLeastOne(TExtended w)
{
    // w = 2^k * m with m in [1, 2), then in [sqrt(1/2), sqrt 2].
    const std::uint64_t significand = SignificandOf(w);
    int k = static_cast<int>(SignAndExponentOf(w)) - 16383;
    TExtended m = ExtendedFromBits(0x3fff, significand);
    if (m > kSqrtTwo) {
        m = ExtendedFromBits(0x3ffe, significand);
        ++k;
    }
    // m - 1 is exact here.
    const TExtended logM = TwiceAtanh((m - 1) / (m + 1));
    const TExtended kExtended = TExtended(k);
    return kExtended * kLn2High + (kExtended * kLn2Low + logM);
}

TExtended ArsinhExtended(double y)
{
    const bool negative = y < 0;
    const TExtended v = negative ? -TExtended(y) : TExtended(y);
    TExtended result;
    const TExtended square = v * v;
    if (v < 0.25) {
        // ln(1 + x) with x = v + v^2/(1 + sqrt(1 + v^2)), without forming 1 + x:
        // ln(1 + x) = 2*atanh(x/(2 + x)), and x/(2 + x) <= 0.125.
        const TExtended x = v + square / (SquareRoot(square + 1) + 1);
        result = TwiceAtanh(x / (x + 2));
    } else {
        result = LogAtLeastOne(v + SquareRoot(square + 1));
    }
    return negative ? -result : result;
}
