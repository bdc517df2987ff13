#pragma once
// The x87 80-bit extended format in software: a 64-bit significand with an
// explicit integer bit, a 15-bit exponent (bias 16383) and a sign, rounding to
// nearest with ties to even. Every operation gives the bits the x87 unit gives
// with a 64-bit precision control and all exceptions masked, and raises the
// same overflow, division-by-zero and invalid-operation flags; underflow,
// inexact and denormal-operand flags are not kept, since the engine ignores them.
//
// Only canonical encodings are made (the integer bit set exactly when the
// exponent field is not zero); the other encodings the x87 unit knows
// (unnormals, pseudo-denormals, pseudo-infinities) never arise here.
//
// The common case, finite normal operands with a normal result, is inline; the
// rest (zeros, subnormals, infinities, NaNs, overflow) is in SoftExtended.cpp.

#include "WideInteger.h"

#include <cstdint>

namespace softext {

// The flags, with the bits the x87 status word gives them.
inline constexpr unsigned kFlagInvalid = 0x01;
inline constexpr unsigned kFlagZeroDivide = 0x04;
inline constexpr unsigned kFlagOverflow = 0x08;

// Sticky until cleared, one set per thread.
extern thread_local unsigned gRaisedFlags;

inline unsigned RaisedFlags() { return gRaisedFlags; }
inline void ClearFlags() { gRaisedFlags = 0; }
void Raise(unsigned flags);

// The arithmetic of one operation is a few dozen instructions; calls would
// cost as much again.
#define RK2_SOFT_INLINE [[gnu::always_inline]]

inline constexpr int kExponentBias = 16383;
inline constexpr unsigned kExponentMask = 0x7fff;
inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000ull;
inline constexpr std::uint64_t kQuietBit = 0x4000000000000000ull;

// 1 when a value whose kept bits are kept and whose bits below them are rest
// rounds up to nearest with ties to even (half: the weight of half a unit).
// (rest > half, or rest == half with kept odd: one comparison, half being at least 1.)
constexpr std::uint64_t RoundsUp(std::uint64_t kept, std::uint64_t rest, std::uint64_t half)
{
    return static_cast<std::uint64_t>(rest > half - (kept & 1));
}

// Shifts right by count, folding every bit shifted out into the lowest bit,
// so that what is left still tells an exact value from an inexact one.
constexpr UInt128 ShiftRightJam(UInt128 value, int count)
{
    if (count <= 0)
        return value;
    if (count >= 128)
        return value != 0;
    return (value >> count) | ((value << (128 - count)) != 0);
}

// A 64-bit significand placed 62 bits up, then shifted right by count with
// the bits shifted out folded into the lowest bit: what ShiftRightJam gives
// for it, in 64-bit steps where the significand's width allows.
constexpr UInt128 AlignedSignificand(std::uint64_t significand, int count)
{
    if (count <= 62) {
        const int shift = 62 - count;
        return Join((significand >> 1) >> (63 - shift), significand << shift);
    }
    const int out = count - 62;  // bits of the significand itself shifted out
    if (out < 64)
        return (significand >> out) | static_cast<std::uint64_t>((significand << (64 - out)) != 0);
    return significand != 0;
}

// True when r is the integer nearest to sqrt(n) (r > 0): (r - 1/2)^2 < n < (r + 1/2)^2,
// i.e. r^2 - r < n <= r^2 + r for integers; the root is never halfway.
constexpr bool IsNearestIntegerRoot(UInt128 n, std::uint64_t r)
{
    const __int128 rest = static_cast<__int128>(n - MultiplyWide(r, r));
    return rest <= static_cast<__int128>(r) && rest > -static_cast<__int128>(r);
}

constexpr int LeadingZeros(UInt128 value)
{
    const std::uint64_t high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return __builtin_clzll(high);
    const std::uint64_t low = static_cast<std::uint64_t>(value);
    return low != 0 ? 64 + __builtin_clzll(low) : 128;
}

}  // namespace softext

class TSoftExtended
{
public:
    constexpr TSoftExtended() = default;  // +0

    // Exact conversions, as the x87 load and integer-load instructions do them.
    constexpr TSoftExtended(double value);  // NOLINT: converts like long double does
    constexpr TSoftExtended(float value);
    constexpr TSoftExtended(long long value);
    constexpr TSoftExtended(long value) : TSoftExtended(static_cast<long long>(value)) {}
    constexpr TSoftExtended(int value) : TSoftExtended(static_cast<long long>(value)) {}

    // The number with the given sign-and-exponent field and significand.
    static constexpr TSoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
    {
        return FromParts((signAndExponent & 0x8000) != 0, signAndExponent & softext::kExponentMask, significand);
    }
    constexpr std::uint16_t SignAndExponent() const
    {
        return static_cast<std::uint16_t>((negative_ ? 0x8000 : 0) | exponent_);
    }
    constexpr std::uint64_t Significand() const { return significand_; }

    constexpr bool IsNaN() const
    {
        return exponent_ == softext::kExponentMask && (significand_ << 1) != 0;
    }

    // Rounding to double and to single as the x87 store does it: a finite value
    // that rounds beyond the range gives an infinity and raises overflow, a
    // subnormal result is rounded once, from the exact value.
    RK2_SOFT_INLINE double ToDouble() const;
    RK2_SOFT_INLINE float ToSingle() const;

    // To the nearest integer, ties to even; a NaN, an infinity or a value out
    // of range raises invalid operation and gives the smallest long long.
    long long RoundToInteger() const;

    RK2_SOFT_INLINE friend constexpr TSoftExtended operator+(TSoftExtended a, TSoftExtended b)
    {
        return Add(a, b, false);
    }
    RK2_SOFT_INLINE friend constexpr TSoftExtended operator-(TSoftExtended a, TSoftExtended b)
    {
        return Add(a, b, true);
    }
    friend constexpr TSoftExtended operator*(TSoftExtended a, TSoftExtended b);
    friend constexpr TSoftExtended operator/(TSoftExtended a, TSoftExtended b);
    // Changes the sign only, of a NaN too, and raises nothing.
    friend constexpr TSoftExtended operator-(TSoftExtended a)
    {
        return FromParts(!a.negative_, a.exponent_, a.significand_);
    }
    friend TSoftExtended Sqrt(TSoftExtended a);

    // <, >, <= and >= raise invalid operation for any NaN operand (they are
    // false then); == and != only for a signalling one.
    friend bool operator<(TSoftExtended a, TSoftExtended b) { return CompareOrdered(a, b) < 0; }
    friend bool operator>(TSoftExtended a, TSoftExtended b) { return CompareOrdered(b, a) < 0; }
    friend bool operator<=(TSoftExtended a, TSoftExtended b) { return CompareOrdered(a, b) <= 0; }
    friend bool operator>=(TSoftExtended a, TSoftExtended b) { return CompareOrdered(b, a) <= 0; }
    friend bool operator==(TSoftExtended a, TSoftExtended b);
    friend bool operator!=(TSoftExtended a, TSoftExtended b) { return !(a == b); }

    // For diagnostics and tests: the value as the platform's long double,
    // exact where that format holds 64 significant bits.
    explicit operator long double() const;

private:
    // The sign apart from the exponent field, so that the compiler can follow
    // the exponent's range from one inline operation into the next and drop
    // the checks that range already answers; the field in 32 bits, so that
    // where the two must share a register they do so with fewer instructions.
    std::uint64_t significand_ = 0;
    std::uint32_t exponent_ = 0;  // the biased exponent field, 0 ... 0x7fff
    bool negative_ = false;

    static constexpr TSoftExtended FromParts(bool negative, unsigned exponent, std::uint64_t significand)
    {
        TSoftExtended x;
        x.significand_ = significand;
        x.exponent_ = exponent;
        x.negative_ = negative;
        return x;
    }

    RK2_SOFT_INLINE static constexpr TSoftExtended Add(TSoftExtended a, TSoftExtended b, bool subtract);
    // value = significand * 2^(exponent - bias - 127), bit 127 of significand set.
    RK2_SOFT_INLINE static constexpr TSoftExtended RoundAndPack(bool negative, int exponent, softext::UInt128 significand);

    // The cases beyond the inline ones.
    static TSoftExtended FromSpecialDouble(std::uint64_t bits);
    static TSoftExtended RoundAndPackOutOfRange(bool negative, int exponent, softext::UInt128 significand);
    // They take their operands field by field: a value passed whole would be
    // packed into one register for them even on the paths that never call them.
    static TSoftExtended AddSpecial(std::uint64_t aSignificand, unsigned aExponent, bool aNegative,
                                    std::uint64_t bSignificand, unsigned bExponent, bool bNegative, bool subtract);
    static TSoftExtended MultiplySpecial(std::uint64_t aSignificand, unsigned aExponent, bool aNegative,
                                         std::uint64_t bSignificand, unsigned bExponent, bool bNegative);
    static TSoftExtended DivideSpecial(std::uint64_t aSignificand, unsigned aExponent, bool aNegative,
                                       std::uint64_t bSignificand, unsigned bExponent, bool bNegative);
    static TSoftExtended SqrtSpecial(std::uint64_t significand, unsigned exponent, bool negative);
    static double ToDoubleOutOfRange(std::uint64_t significand, unsigned exponent, bool negative);
    static float ToSingleOutOfRange(std::uint64_t significand, unsigned exponent, bool negative);
    static long long RoundToIntegerOutOfRange(std::uint64_t significand, unsigned exponent, bool negative);
    // -1, 0 or 1; 2 when unordered, after raising invalid operation.
    static int CompareOrdered(TSoftExtended a, TSoftExtended b);

    friend struct TSoftExtendedCore;
};

// The finite, normal-operand arithmetic shared by the inline paths and the
// out-of-line ones (which first bring subnormal operands into this form).
struct TSoftExtendedCore
{
    // value = significand * 2^(exponent - bias - 63), bit 63 of significand set;
    // the exponent may lie below 1 for a subnormal number brought into form.
    struct TUnpacked
    {
        bool negative;
        int exponent;
        std::uint64_t significand;
    };

    RK2_SOFT_INLINE static constexpr TSoftExtended Add(TUnpacked a, TUnpacked b)
    {
        using softext::UInt128;
        // The larger magnitude, by (exponent, significand) as one signed key
        // (the exponent of a subnormal brought into form lies below 1). The
        // operands are picked field by field, so that they stay in registers.
        const __int128 aKey = (static_cast<__int128>(a.exponent) << 64) | a.significand;
        const __int128 bKey = (static_cast<__int128>(b.exponent) << 64) | b.significand;
        const bool aSmaller = aKey < bKey;
        const int bigExponent = aSmaller ? b.exponent : a.exponent;
        const int smallExponent = aSmaller ? a.exponent : b.exponent;
        const std::uint64_t bigSignificand = aSmaller ? b.significand : a.significand;
        const std::uint64_t smallSignificand = aSmaller ? a.significand : b.significand;
        const bool negative = aSmaller ? b.negative : a.negative;
        // 62 bits below the significand keep every bit the rounding needs.
        const UInt128 bigBits = static_cast<UInt128>(bigSignificand) << 62;
        const UInt128 smallBits = softext::AlignedSignificand(smallSignificand, bigExponent - smallExponent);
        if (a.negative == b.negative) {
            const UInt128 sum = bigBits + smallBits;  // top bit at 126 or 125
            // No branch on the carry: either is as likely. Shifts by a constant
            // and a selection cost less than one shift by a variable count.
            const bool carry = (sum >> 126) != 0;
            const UInt128 normalized = carry ? sum << 1 : sum << 2;
            return TSoftExtended::RoundAndPack(negative, bigExponent + carry, normalized);
        }
        const UInt128 difference = bigBits - smallBits;
        if (difference == 0)
            return TSoftExtended();  // x - x is +0 when rounding to nearest
        const int shift = softext::LeadingZeros(difference);
        return TSoftExtended::RoundAndPack(negative, bigExponent + 2 - shift, softext::ShiftLeft(difference, shift));
    }

    RK2_SOFT_INLINE static constexpr TSoftExtended Multiply(TUnpacked a, TUnpacked b)
    {
        using softext::UInt128;
        // A factor the compiler knows to be a power of two (x * 0.5, 2 * x)
        // only moves the exponent: the general path would give these bits too.
        if (__builtin_constant_p(b.significand) && b.significand == softext::kIntegerBit)
            return TSoftExtended::RoundAndPack(a.negative != b.negative, a.exponent + b.exponent - softext::kExponentBias,
                                               static_cast<UInt128>(a.significand) << 64);
        if (__builtin_constant_p(a.significand) && a.significand == softext::kIntegerBit)
            return Multiply(b, a);
        const UInt128 product = softext::MultiplyWide(a.significand, b.significand);
        const bool top = (product >> 127) != 0;  // no branch: either is as likely
        const int exponent = a.exponent + b.exponent - softext::kExponentBias + top;
        return TSoftExtended::RoundAndPack(a.negative != b.negative, exponent, top ? product : product << 1);
    }

    static constexpr TSoftExtended Divide(TUnpacked a, TUnpacked b)
    {
        using softext::UInt128;
        // A 64-bit quotient with its top bit set, and where the rest lies
        // against half a unit: enough for every rounding that follows.
        const bool noSmaller = a.significand >= b.significand;
        const UInt128 dividend = softext::ShiftLeft63Or64(a.significand, !noSmaller);
        const auto [quotient, remainder] = softext::DivideWide(dividend, b.significand);
        // 0xC0... above half a unit, 0x80... exactly half, 0x40... below but
        // not exact, 0 exact; formed without branches.
        const std::uint64_t other = b.significand - remainder;
        const std::uint64_t halfOrMore = static_cast<std::uint64_t>(remainder >= other);
        const std::uint64_t inexactNotHalf = static_cast<std::uint64_t>(remainder != 0 && remainder != other);
        const std::uint64_t rest = (halfOrMore << 63) | (inexactNotHalf << 62);
        const int exponent = a.exponent - b.exponent + softext::kExponentBias - (noSmaller ? 0 : 1);
        return TSoftExtended::RoundAndPack(a.negative != b.negative, exponent,
                                           (static_cast<UInt128>(quotient) << 64) | rest);
    }

    static TSoftExtended Sqrt(TUnpacked a);
    static TSoftExtended SqrtByResidual(TUnpacked a);

    static constexpr TUnpacked UnpackNormal(TSoftExtended x)
    {
        return {x.negative_, static_cast<int>(x.exponent_), x.significand_};
    }
    static constexpr bool IsNormal(TSoftExtended x)
    {
        return static_cast<unsigned>(x.exponent_ - 1) < softext::kExponentMask - 1;
    }
};

constexpr TSoftExtended::TSoftExtended(double value)
{
    const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, value);
    const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7ff;
    const std::uint64_t fraction = bits & 0xfffffffffffffull;
    negative_ = (bits >> 63) != 0;
    if (exponent - 1 < 0x7fe) {
        significand_ = softext::kIntegerBit | (fraction << 11);
        exponent_ = static_cast<std::uint32_t>(exponent - 1023 + softext::kExponentBias);
    } else if (exponent == 0 && fraction == 0) {
    } else if (exponent == 0) {
        // Subnormal double: normal in extended.
        const int shift = __builtin_clzll(fraction);
        significand_ = fraction << shift;
        exponent_ = static_cast<std::uint32_t>(softext::kExponentBias - 1074 + 63 - shift);
    } else {
        *this = FromSpecialDouble(bits);
    }
}

constexpr TSoftExtended::TSoftExtended(float value)
{
    const std::uint32_t bits = __builtin_bit_cast(std::uint32_t, value);
    const unsigned exponent = (bits >> 23) & 0xff;
    const std::uint64_t fraction = bits & 0x7fffff;
    negative_ = (bits >> 31) != 0;
    if (exponent - 1 < 0xfe) {
        significand_ = softext::kIntegerBit | (fraction << 40);
        exponent_ = static_cast<std::uint32_t>(exponent - 127 + softext::kExponentBias);
    } else if (exponent == 0 && fraction == 0) {
    } else if (exponent == 0) {
        const int shift = __builtin_clzll(fraction);
        significand_ = fraction << shift;
        exponent_ = static_cast<std::uint32_t>(softext::kExponentBias - 149 + 63 - shift);
    } else {
        // An infinity or a NaN: its fraction bits take the same places as a double's.
        *this = FromSpecialDouble((std::uint64_t(negative_) << 63) | 0x7ff0000000000000ull | (fraction << 29));
    }
}

constexpr TSoftExtended::TSoftExtended(long long value)
{
    if (value == 0)
        return;
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int shift = __builtin_clzll(magnitude);
    significand_ = magnitude << shift;
    exponent_ = static_cast<std::uint32_t>(softext::kExponentBias + 63 - shift);
    negative_ = negative;
}

constexpr TSoftExtended TSoftExtended::RoundAndPack(bool negative, int exponent, softext::UInt128 significand)
{
    if (exponent >= 1 && exponent < 0x7fff) [[likely]] {
        std::uint64_t kept = static_cast<std::uint64_t>(significand >> 64);
        // Rounding up is a coin toss: computed, not branched on.
        kept += softext::RoundsUp(kept, static_cast<std::uint64_t>(significand), 0x8000000000000000ull);
        if (kept == 0) [[unlikely]] {
            kept = softext::kIntegerBit;
            if (++exponent == 0x7fff)
                return RoundAndPackOutOfRange(negative, exponent, softext::UInt128(kept) << 64);
        }
        return FromParts(negative, static_cast<unsigned>(exponent), kept);
    }
    return RoundAndPackOutOfRange(negative, exponent, significand);
}

constexpr TSoftExtended TSoftExtended::Add(TSoftExtended a, TSoftExtended b, bool subtract)
{
    if (!TSoftExtendedCore::IsNormal(a) || !TSoftExtendedCore::IsNormal(b)) [[unlikely]]
        return AddSpecial(a.significand_, a.exponent_, a.negative_, b.significand_, b.exponent_, b.negative_, subtract);
    TSoftExtendedCore::TUnpacked ua = TSoftExtendedCore::UnpackNormal(a);
    TSoftExtendedCore::TUnpacked ub = TSoftExtendedCore::UnpackNormal(b);
    ub.negative = ub.negative != subtract;
    return TSoftExtendedCore::Add(ua, ub);
}

RK2_SOFT_INLINE constexpr TSoftExtended operator*(TSoftExtended a, TSoftExtended b)
{
    if (!TSoftExtendedCore::IsNormal(a) || !TSoftExtendedCore::IsNormal(b)) [[unlikely]]
        return TSoftExtended::MultiplySpecial(a.significand_, a.exponent_, a.negative_, b.significand_, b.exponent_,
                                              b.negative_);
    return TSoftExtendedCore::Multiply(TSoftExtendedCore::UnpackNormal(a), TSoftExtendedCore::UnpackNormal(b));
}

constexpr TSoftExtended operator/(TSoftExtended a, TSoftExtended b)
{
    if (!TSoftExtendedCore::IsNormal(a) || !TSoftExtendedCore::IsNormal(b)) [[unlikely]]
        return TSoftExtended::DivideSpecial(a.significand_, a.exponent_, a.negative_, b.significand_, b.exponent_,
                                            b.negative_);
    return TSoftExtendedCore::Divide(TSoftExtendedCore::UnpackNormal(a), TSoftExtendedCore::UnpackNormal(b));
}

// Values in the normal range of double (or single) round inline; the rest,
// overflow and subnormal results among them, out of line.
inline double TSoftExtended::ToDouble() const
{
    const unsigned field = exponent_;
    if (field - (softext::kExponentBias - 1022) < 2046u) [[likely]] {
        std::uint64_t kept = significand_ >> 11;  // 53 bits, the integer bit among them
        kept += softext::RoundsUp(kept, significand_ & 0x7ff, 0x400);
        // The integer bit adds one to the exponent field, a carry out of the
        // significand two, with a zero fraction: the right encoding either way.
        const std::uint64_t biased = field - softext::kExponentBias + 1023;
        const std::uint64_t bits = ((biased - 1) << 52) + kept;
        if ((bits >> 52) != 0x7ff) [[likely]]
            return __builtin_bit_cast(double, bits | (std::uint64_t(negative_) << 63));
    }
    return ToDoubleOutOfRange(significand_, exponent_, negative_);
}

inline float TSoftExtended::ToSingle() const
{
    const unsigned field = exponent_;
    if (field - (softext::kExponentBias - 126) < 254u) [[likely]] {
        std::uint64_t kept = significand_ >> 40;  // 24 bits
        kept += softext::RoundsUp(kept, significand_ & 0xffffffffffull, 0x8000000000ull);
        const std::uint64_t biased = field - softext::kExponentBias + 127;
        const std::uint64_t bits = ((biased - 1) << 23) + kept;
        if ((bits >> 23) != 0xff) [[likely]]
            return __builtin_bit_cast(float, static_cast<std::uint32_t>(bits | (std::uint64_t(negative_) << 31)));
    }
    return ToSingleOutOfRange(significand_, exponent_, negative_);
}

// Magnitudes in [1, 2^62) inline, the rest out of line.
inline long long TSoftExtended::RoundToInteger() const
{
    const int unbiased = static_cast<int>(exponent_) - softext::kExponentBias;
    if (unbiased >= 0 && unbiased < 62) [[likely]] {
        std::uint64_t kept = significand_ >> (63 - unbiased);
        const std::uint64_t rest = significand_ << (unbiased + 1);  // the fraction, its top bit worth one half
        kept += softext::RoundsUp(kept, rest, 0x8000000000000000ull);
        const long long magnitude = static_cast<long long>(kept);
        return negative_ ? -magnitude : magnitude;
    }
    return RoundToIntegerOutOfRange(significand_, exponent_, negative_);
}

// Positive normal numbers inline, the rest out of line.
inline TSoftExtended Sqrt(TSoftExtended a)
{
    if (TSoftExtendedCore::IsNormal(a) && !a.negative_) [[likely]]
        return TSoftExtendedCore::Sqrt(TSoftExtendedCore::UnpackNormal(a));
    return TSoftExtended::SqrtSpecial(a.significand_, a.exponent_, a.negative_);
}

inline bool operator==(TSoftExtended a, TSoftExtended b)
{
    if (a.IsNaN() || b.IsNaN()) [[unlikely]] {
        if ((a.IsNaN() && !(a.significand_ & softext::kQuietBit)) || (b.IsNaN() && !(b.significand_ & softext::kQuietBit)))
            softext::Raise(softext::kFlagInvalid);
        return false;
    }
    if (a.significand_ == 0 && b.significand_ == 0)
        return true;  // +0 == -0
    return a.significand_ == b.significand_ && a.exponent_ == b.exponent_ && a.negative_ == b.negative_;
}

inline int TSoftExtended::CompareOrdered(TSoftExtended a, TSoftExtended b)
{
    if (a.IsNaN() || b.IsNaN()) [[unlikely]] {
        softext::Raise(softext::kFlagInvalid);
        return 2;
    }
    if (a.significand_ == 0 && b.significand_ == 0)
        return 0;
    const bool aNegative = a.negative_, bNegative = b.negative_;
    if (aNegative != bNegative)
        return aNegative ? -1 : 1;
    // Canonical encodings order like (exponent field, significand).
    const softext::UInt128 aKey = (softext::UInt128(a.exponent_) << 64) | a.significand_;
    const softext::UInt128 bKey = (softext::UInt128(b.exponent_) << 64) | b.significand_;
    const int magnitudeOrder = aKey < bKey ? -1 : aKey > bKey ? 1 : 0;
    return aNegative ? -magnitudeOrder : magnitudeOrder;
}
