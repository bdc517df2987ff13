#include "ExtendedExp.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// exp(u) = 2^k * 2^(j/64) * exp(r), with u = (64k + j)*ln2/64 + r and
// |r| <= ln2/128, where a degree-7 Taylor polynomial is exact to 2^-70.
constexpr int kTableBits = 6;
constexpr int kTableSize = 1 << kTableBits;

// ln2/64 split into a 40-bit head, so that n * kLn2By64High is exact for
// |n| < 2^24, and a tail holding the next 64 bits.
constexpr TExtended kLn2By64High = 0xb17217f7d2p-46L;
constexpr TExtended kLn2By64Low = -0xc21950d871319ff0p-112L;
constexpr TExtended kInvLn2By64 = 92.332482616893657060L;  // only picks n

// Below this the result is far beneath anything a single-precision product can
// hold; zero serves as well and keeps the scaling simple.
constexpr double kNegligibleBelow = -11000;

const std::array<TExtended, kTableSize>& PowersOfTwoFractions()
{
    static const std::array<TExtended, kTableSize> table = [] {
        std::array<TExtended, kTableSize> t{};
        for (int j = 0; j < kTableSize; ++j)
            t[j] = exp2l(static_cast<TExtended>(j) / kTableSize);
        return t;
    }();
    return table;
}

// 2^k as an extended number, built from its bits; k must lie in the normal range.
TExtended PowerOfTwo(int k)
{
    struct { std::uint64_t mantissa; std::uint16_t signAndExponent; } bits{
        0x8000000000000000ull, static_cast<std::uint16_t>(k + 16383)};
    TExtended value;
    std::memcpy(&value, &bits, 10);
    return value;
}

}  // namespace

TExtended ExpExtended(double u)
{
    if (u >= kExpRangeLimit)
        return std::numeric_limits<TExtended>::infinity();
    if (u < kNegligibleBelow)
        return 0;
    if (std::isnan(u))
        return u;

    const long n = lrintl(u * kInvLn2By64);
    const TExtended r = (u - n * kLn2By64High) - n * kLn2By64Low;
    const int j = static_cast<int>(n & (kTableSize - 1));
    const int k = static_cast<int>((n - j) / kTableSize);

    constexpr TExtended c2 = 1.0L / 2, c3 = 1.0L / 6, c4 = 1.0L / 24, c5 = 1.0L / 120,
                        c6 = 1.0L / 720, c7 = 1.0L / 5040;
    const TExtended r2 = r * r;
    // Estrin's scheme: shorter dependency chains than Horner's.
    const TExtended low = (1 + r) + r2 * (c2 + r * c3);
    const TExtended high = (c4 + r * c5) + r2 * (c6 + r * c7);
    const TExtended expR = low + (r2 * r2) * high;
    return PowerOfTwo(k) * (PowersOfTwoFractions()[j] * expR);
}
