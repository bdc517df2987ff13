#include "SoftExtended.h"

#include <cmath>

namespace softext {

thread_local unsigned gRaisedFlags = 0;

void Raise(unsigned flags) { gRaisedFlags |= flags; }

}  // namespace softext

namespace {

using softext::kExponentBias;
using softext::kExponentMask;
using softext::kIntegerBit;
using softext::kQuietBit;
using softext::UInt128;
using TUnpacked = TSoftExtendedCore::TUnpacked;

constexpr std::uint16_t kSign = 0x8000;

// The "real indefinite" the x87 unit gives for an invalid operation on
// operands that are not NaNs.
constexpr TSoftExtended kIndefinite = TSoftExtended::FromBits(0xffff, 0xC000000000000000ull);

bool IsNegative(TSoftExtended x) { return x.SignAndExponent() & kSign; }
unsigned ExponentField(TSoftExtended x) { return x.SignAndExponent() & kExponentMask; }
bool IsZero(TSoftExtended x) { return x.Significand() == 0 && ExponentField(x) == 0; }
bool IsInfinite(TSoftExtended x) { return ExponentField(x) == kExponentMask && (x.Significand() << 1) == 0; }
bool IsSignalling(TSoftExtended x) { return x.IsNaN() && !(x.Significand() & kQuietBit); }

TSoftExtended Invalid()
{
    softext::Raise(softext::kFlagInvalid);
    return kIndefinite;
}

TSoftExtended Infinity(bool negative)
{
    return TSoftExtended::FromBits(kExponentMask | (negative ? kSign : 0), kIntegerBit);
}

TSoftExtended Zero(bool negative) { return TSoftExtended::FromBits(negative ? kSign : 0, 0); }

TSoftExtended Quieted(TSoftExtended nan)
{
    return TSoftExtended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuietBit);
}

// The NaN an operation on one NaN operand gives: the operand, quieted;
// invalid operation when it was signalling.
TSoftExtended PropagateNaN(TSoftExtended nan)
{
    if (IsSignalling(nan))
        softext::Raise(softext::kFlagInvalid);
    return Quieted(nan);
}

// Of two NaN operands the x87 unit keeps a quiet one over a signalling one,
// else the one with the larger significand, else the positive one.
TSoftExtended PropagateNaN(TSoftExtended a, TSoftExtended b)
{
    if (!a.IsNaN())
        return PropagateNaN(b);
    if (!b.IsNaN())
        return PropagateNaN(a);
    const bool aSignalling = IsSignalling(a), bSignalling = IsSignalling(b);
    if (aSignalling || bSignalling)
        softext::Raise(softext::kFlagInvalid);
    if (aSignalling != bSignalling)
        return aSignalling ? b : a;
    if (a.Significand() != b.Significand())
        return Quieted(a.Significand() > b.Significand() ? a : b);
    return Quieted(IsNegative(a) ? b : a);
}

// A finite nonzero number in the form the core arithmetic takes.
TUnpacked Unpack(TSoftExtended x)
{
    const unsigned field = ExponentField(x);
    if (field != 0)
        return {IsNegative(x), static_cast<int>(field), x.Significand()};
    const int shift = __builtin_clzll(x.Significand());
    return {IsNegative(x), 1 - shift, x.Significand() << shift};
}

// Rounds significand * 2^(exponent - bias - 63 - extraBits), given with its
// top bit at 63 + extraBits, to a binary format of fractionBits stored
// fraction bits and the given exponent bias and largest exponent field, as the
// x87 store does: overflow to infinity raises overflow, subnormals are rounded
// once. Returns the format's bits without the sign.
std::uint64_t RoundToFormat(int exponent, std::uint64_t significand, int fractionBits, int bias, int maxField,
                            bool& overflow)
{
    overflow = false;
    int field = exponent - kExponentBias + bias;
    const int dropped = 63 - fractionBits;  // bits of the significand below the format's last place
    UInt128 bits = static_cast<UInt128>(significand) << 64;
    if (field < 1) {
        bits = softext::ShiftRightJam(bits, 1 - field);
        field = 0;
    }
    std::uint64_t kept = static_cast<std::uint64_t>(bits >> (64 + dropped));
    const UInt128 rest = bits & ((UInt128(1) << (64 + dropped)) - 1);
    const UInt128 half = UInt128(1) << (63 + dropped);
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    // The integer bit of the rounded value: its carry moves into the field.
    const std::uint64_t integerBit = std::uint64_t(1) << fractionBits;
    if (field == 0) {
        // A subnormal that rounded up to the smallest normal number keeps its
        // carry in the field: the encoding takes care of it.
        return kept;
    }
    if (kept >> (fractionBits + 1)) {
        kept >>= 1;
        ++field;
    }
    if (field >= maxField) {
        overflow = true;
        return static_cast<std::uint64_t>(maxField) << fractionBits;
    }
    return (static_cast<std::uint64_t>(field) << fractionBits) | (kept & (integerBit - 1));
}

template <int fractionBits, int exponentBits>
std::uint64_t StoreBits(TSoftExtended x)
{
    constexpr int bias = (1 << (exponentBits - 1)) - 1;
    constexpr int maxField = (1 << exponentBits) - 1;
    constexpr int signShift = fractionBits + exponentBits;
    const std::uint64_t sign = static_cast<std::uint64_t>(IsNegative(x)) << signShift;
    if (ExponentField(x) == kExponentMask) {
        const std::uint64_t infinity = static_cast<std::uint64_t>(maxField) << fractionBits;
        if (IsInfinite(x))
            return sign | infinity;
        if (IsSignalling(x))
            softext::Raise(softext::kFlagInvalid);
        // The top fraction bits of the NaN, quieted.
        const std::uint64_t payload = (x.Significand() << 1) >> (64 - fractionBits);
        return sign | infinity | payload | (std::uint64_t(1) << (fractionBits - 1));
    }
    if (x.Significand() == 0)
        return sign;
    const TUnpacked u = Unpack(x);
    bool overflow = false;
    const std::uint64_t bits = RoundToFormat(u.exponent, u.significand, fractionBits, bias, maxField, overflow);
    if (overflow)
        softext::Raise(softext::kFlagOverflow);
    return sign | bits;
}

}  // namespace

TSoftExtended TSoftExtended::FromSpecialDouble(std::uint64_t bits)
{
    // Infinity or NaN: the fraction moves to the top of the significand.
    const std::uint16_t sign = static_cast<std::uint16_t>((bits >> 48) & kSign);
    const std::uint64_t fraction = bits & 0xfffffffffffffull;
    TSoftExtended x = FromBits(sign | kExponentMask, kIntegerBit | (fraction << 11));
    if (fraction != 0)
        x = PropagateNaN(x);
    return x;
}

TSoftExtended TSoftExtended::RoundAndPackOutOfRange(bool negative, int exponent, UInt128 significand)
{
    if (exponent >= 1) {
        softext::Raise(softext::kFlagOverflow);
        return Infinity(negative);
    }
    significand = softext::ShiftRightJam(significand, 1 - exponent);
    std::uint64_t kept = static_cast<std::uint64_t>(significand >> 64);
    const std::uint64_t rest = static_cast<std::uint64_t>(significand);
    if (rest > 0x8000000000000000ull || (rest == 0x8000000000000000ull && (kept & 1)))
        ++kept;
    // Rounding up to 2^63 gives the smallest normal number, exponent field 1.
    const std::uint16_t field = static_cast<std::uint16_t>(kept >> 63);
    return FromBits((negative ? kSign : 0) | field, kept);
}

TSoftExtended TSoftExtended::AddSpecial(std::uint64_t aSignificand, unsigned aExponent, bool aNegative,
                                        std::uint64_t bSignificand, unsigned bExponent, bool bSign, bool subtract)
{
    const TSoftExtended a = FromParts(aNegative, aExponent, aSignificand);
    const TSoftExtended b = FromParts(bSign, bExponent, bSignificand);
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const bool bNegative = IsNegative(b) != subtract;
    if (IsInfinite(a)) {
        if (IsInfinite(b) && IsNegative(a) != bNegative)
            return Invalid();
        return a;
    }
    if (IsInfinite(b))
        return Infinity(bNegative);
    if (IsZero(a) && IsZero(b))
        return Zero(IsNegative(a) && bNegative);
    if (IsZero(b))
        return a;
    if (IsZero(a))
        return FromBits(static_cast<std::uint16_t>((b.SignAndExponent() & kExponentMask) | (bNegative ? kSign : 0)),
                        b.Significand());
    TUnpacked ub = Unpack(b);
    ub.negative = bNegative;
    return TSoftExtendedCore::Add(Unpack(a), ub);
}

TSoftExtended TSoftExtended::MultiplySpecial(std::uint64_t aSignificand, unsigned aExponent, bool aNegative,
                                             std::uint64_t bSignificand, unsigned bExponent, bool bNegative)
{
    const TSoftExtended a = FromParts(aNegative, aExponent, aSignificand);
    const TSoftExtended b = FromParts(bNegative, bExponent, bSignificand);
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const bool negative = IsNegative(a) != IsNegative(b);
    if (IsInfinite(a) || IsInfinite(b)) {
        if (IsZero(a) || IsZero(b))
            return Invalid();
        return Infinity(negative);
    }
    if (IsZero(a) || IsZero(b))
        return Zero(negative);
    return TSoftExtendedCore::Multiply(Unpack(a), Unpack(b));
}

TSoftExtended TSoftExtended::DivideSpecial(std::uint64_t aSignificand, unsigned aExponent, bool aNegative,
                                           std::uint64_t bSignificand, unsigned bExponent, bool bNegative)
{
    const TSoftExtended a = FromParts(aNegative, aExponent, aSignificand);
    const TSoftExtended b = FromParts(bNegative, bExponent, bSignificand);
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const bool negative = IsNegative(a) != IsNegative(b);
    if (IsInfinite(a))
        return IsInfinite(b) ? Invalid() : Infinity(negative);
    if (IsInfinite(b))
        return Zero(negative);
    if (IsZero(b)) {
        if (IsZero(a))
            return Invalid();
        softext::Raise(softext::kFlagZeroDivide);
        return Infinity(negative);
    }
    if (IsZero(a))
        return Zero(negative);
    return TSoftExtendedCore::Divide(Unpack(a), Unpack(b));
}

// The root of a by exact integer steps from a double estimate; the fast path
// below falls back on it when its one check fails.
TSoftExtended TSoftExtendedCore::SqrtByResidual(TUnpacked a)
{
    // With an even power of two split off, the significand becomes an integer
    // n in [2^126, 2^128), whose square root lies in [2^63, 2^64).
    const int unbiased = a.exponent - kExponentBias;
    const int odd = unbiased & 1;  // as likely as not: no branch on it
    const int shift = 63 + odd;
    const UInt128 n = softext::ShiftLeft63Or64(a.significand, odd);
    // A root in double is within a few thousand units of the integer root;
    // one correction from the residual brings it within a unit or two, and the
    // steps after it make it exact. (The double arithmetic is exactly
    // specified too, but only those steps decide the result.) The top 53 bits
    // of the significand, exact in a double, are scaled into [1/4, 1): their
    // root lies in [1/2, 1), and root - 1/2 is exact.
    const double top = static_cast<double>(static_cast<long long>(a.significand >> 11));
    const double estimate = std::sqrt(top * (0x1p-54 * (1 + odd)));
    const double halfInverse = 0.5 / estimate;
    const double belowOne = estimate < 1.0 ? estimate : 1.0 - 0x1p-53;
    std::uint64_t root = kIntegerBit + static_cast<std::uint64_t>(static_cast<long long>((belowOne - 0.5) * 0x1p64));
    {
        // |residual| < 2^80: its top bits as a 64-bit integer suffice for
        // residual / (2 * root).
        const __int128 residual = static_cast<__int128>(n - softext::MultiplyWide(root, root));
        const double correction = static_cast<double>(static_cast<long long>(residual >> 16)) * halfInverse * 0x1p-48;
        const __int128 corrected = static_cast<__int128>(root) + static_cast<long long>(correction);
        const __int128 highest = static_cast<__int128>(~std::uint64_t(0));
        root = static_cast<std::uint64_t>(corrected < static_cast<__int128>(kIntegerBit) ? static_cast<__int128>(kIntegerBit)
                                          : corrected > highest                         ? highest
                                                                                        : corrected);
    }
    // Now root is within one of the integer root, mostly: one step down and
    // one step up without branches, then loops for what is left (never seen).
    __int128 rest = static_cast<__int128>(n - softext::MultiplyWide(root, root));
    const std::uint64_t tooLarge = rest < 0;
    root -= tooLarge;
    rest += static_cast<__int128>((2 * static_cast<UInt128>(root) + 1) & -static_cast<UInt128>(tooLarge));
    const std::uint64_t tooSmall = rest > 2 * static_cast<__int128>(root) && root != ~std::uint64_t(0);
    rest -= static_cast<__int128>((2 * static_cast<UInt128>(root) + 1) & -static_cast<UInt128>(tooSmall));
    root += tooSmall;
    while (rest < 0) [[unlikely]] {
        --root;
        rest += 2 * static_cast<__int128>(root) + 1;
    }
    while (rest > 2 * static_cast<__int128>(root) && root != ~std::uint64_t(0)) [[unlikely]] {
        rest -= 2 * static_cast<__int128>(root) + 1;
        ++root;
    }
    // n - root^2 now lies in [0, 2*root]; the root is never halfway between
    // two integers, so it rounds up exactly when that rest exceeds root.
    const std::uint64_t below = (static_cast<std::uint64_t>(rest > static_cast<__int128>(root)) << 63)
                              | (static_cast<std::uint64_t>(rest != 0) << 62);
    const int exponent = (unbiased - 63 - shift) / 2 + 63 + kExponentBias;
    return TSoftExtended::RoundAndPack(false, exponent, (static_cast<UInt128>(root) << 64) | below);
}

TSoftExtended TSoftExtendedCore::Sqrt(TUnpacked a)
{
    // With an even power of two split off, the significand becomes an integer
    // n in [2^126, 2^128), whose root r, rounded to the nearest integer, is the
    // significand of the result. (The root is never halfway between two
    // integers.) A double estimate and one Newton step from it give r almost always;
    // the check decides, and the exact steps take over when it fails.
    const int unbiased = a.exponent - kExponentBias;
    const int odd = unbiased & 1;  // as likely as not: no branch on it
    const UInt128 n = softext::ShiftLeft63Or64(a.significand, odd);
    const double top = static_cast<double>(static_cast<long long>(a.significand >> 11));
    const double estimate = std::sqrt(top * (0x1p-54 * (1 + odd)));  // about sqrt(n) / 2^64, in [1/2, 1)
    const double halfInverse = 0.5 / estimate;
    const double belowOne = estimate < 1.0 ? estimate : 1.0 - 0x1p-53;
    const std::uint64_t start = kIntegerBit + static_cast<std::uint64_t>(static_cast<long long>((belowOne - 0.5) * 0x1p64));
    // |n - start^2| < 2^80, and (n - start^2) / (2 * start) is the Newton
    // step, within far less than 1/2 of the exact one.
    const __int128 residual = static_cast<__int128>(n - softext::MultiplyWide(start, start));
    const double step = static_cast<double>(static_cast<long long>(residual >> 16)) * halfInverse * 0x1p-48;
    // To the nearest integer: added to 1.5 * 2^52, the step's integer part
    // fills the low bits of the sum's significand.
    constexpr double kRoundingBias = 0x1.8p52;
    const long long nearestStep = static_cast<long long>(__builtin_bit_cast(std::uint64_t, step + kRoundingBias)
                                                         - __builtin_bit_cast(std::uint64_t, kRoundingBias));
    const std::uint64_t root = start + static_cast<std::uint64_t>(nearestStep);
    const bool inRange = (root >> 63) != 0 && (nearestStep < 0 || root >= start);  // in [2^63, 2^64), no wrap-around
    if (inRange && softext::IsNearestIntegerRoot(n, root)) [[likely]] {
        const int exponent = (unbiased - 63 - (63 + odd)) / 2 + 63 + kExponentBias;
        return TSoftExtended::RoundAndPack(false, exponent, static_cast<UInt128>(root) << 64);
    }
    return SqrtByResidual(a);
}

TSoftExtended TSoftExtended::SqrtSpecial(std::uint64_t significand, unsigned exponent, bool negative)
{
    const TSoftExtended a = FromParts(negative, exponent, significand);
    if (a.IsNaN())
        return PropagateNaN(a);
    if (IsZero(a))
        return a;  // the root of -0 is -0
    if (IsNegative(a))
        return Invalid();
    if (IsInfinite(a))
        return a;
    return TSoftExtendedCore::Sqrt(Unpack(a));
}

double TSoftExtended::ToDoubleOutOfRange(std::uint64_t significand, unsigned exponent, bool negative)
{
    return __builtin_bit_cast(double, StoreBits<52, 11>(FromParts(negative, exponent, significand)));
}

float TSoftExtended::ToSingleOutOfRange(std::uint64_t significand, unsigned exponent, bool negative)
{
    return __builtin_bit_cast(float, static_cast<std::uint32_t>(StoreBits<23, 8>(FromParts(negative, exponent, significand))));
}

long long TSoftExtended::RoundToIntegerOutOfRange(std::uint64_t significand, unsigned exponent, bool negative)
{
    const TSoftExtended x = FromParts(negative, exponent, significand);
    constexpr long long kIndefiniteInteger = static_cast<long long>(0x8000000000000000ull);
    if (ExponentField(x) == kExponentMask) {
        softext::Raise(softext::kFlagInvalid);
        return kIndefiniteInteger;
    }
    if (x.Significand() == 0)
        return 0;
    const TUnpacked u = Unpack(x);
    const int unbiased = u.exponent - kExponentBias;
    if (unbiased >= 64) {
        softext::Raise(softext::kFlagInvalid);
        return kIndefiniteInteger;
    }
    // The value is significand * 2^(unbiased - 63); keep 64 bits below the point.
    UInt128 bits = static_cast<UInt128>(u.significand) << 64;
    bits = unbiased >= 63 ? bits << (unbiased - 63) : softext::ShiftRightJam(bits, 63 - unbiased);
    UInt128 magnitude = bits >> 64;
    const std::uint64_t rest = static_cast<std::uint64_t>(bits);
    if (rest > 0x8000000000000000ull || (rest == 0x8000000000000000ull && (magnitude & 1)))
        ++magnitude;
    const UInt128 limit = UInt128(1) << 63;
    if (magnitude > limit || (magnitude == limit && !u.negative)) {
        softext::Raise(softext::kFlagInvalid);
        return kIndefiniteInteger;
    }
    const std::uint64_t m = static_cast<std::uint64_t>(magnitude);
    return u.negative ? static_cast<long long>(0 - m) : static_cast<long long>(m);
}

TSoftExtended::operator long double() const
{
    if (ExponentField(*this) == kExponentMask) {
        if (IsInfinite(*this))
            return IsNegative(*this) ? -HUGE_VALL : HUGE_VALL;
        return IsNegative(*this) ? -NAN : NAN;
    }
    if (Significand() == 0)
        return IsNegative(*this) ? -0.0L : 0.0L;
    const TUnpacked u = Unpack(*this);
    const long double magnitude = std::ldexp(static_cast<long double>(u.significand), u.exponent - kExponentBias - 63);
    return u.negative ? -magnitude : magnitude;
}
