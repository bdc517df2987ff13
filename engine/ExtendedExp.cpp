#include "ExtendedExp.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// exp(u) = 2^k * 2^(j/64) * exp(r), with u = (64k + j)*ln2/64 + r and
// |r| <= ln2/128, where a degree-7 Taylor polynomial is exact to 2^-70.
constexpr int kTableBits = 6;
constexpr int kTableSize = 1 << kTableBits;

// ln2/64 split into a 40-bit head (0xb17217f7d2p-46), so that n * kLn2By64High
// is exact for |n| < 2^24, and a tail holding the next 64 bits
// (-0xc21950d871319ff0p-112).
constexpr TExtended kLn2By64High = ExtendedFromBits(0x3ff8, 0xb17217f7d2000000ull);
constexpr TExtended kLn2By64Low = ExtendedFromBits(0xbfce, 0xc21950d871319ff0ull);
// 64/ln2 = 92.33248261689365706..., to the extended precision; it only picks n.
constexpr TExtended kInvLn2By64 = ExtendedFromBits(0x4005, 0xb8aa3b295c17f02aull);

// Below this the result is far beneath anything a single-precision product can
// hold; zero serves as well and keeps the scaling simple.
constexpr double kNegligibleBelow = -11000;

// Significands of 2^(j/64), j = 0 ... 63, all in [1, 2): the values the x87
// C library's exp2l gives, which this exponential has always used. Five of
// them (j = 22, 27, 35, 36, 42) are not the nearest extended numbers but lie
// within 0.66 of an ulp, far closer than the double accuracy needed.
constexpr std::array<std::uint64_t, kTableSize> kPowersOfTwoFractions = {
    0x8000000000000000ull, 0x8164d1f3bc030773ull, 0x82cd8698ac2ba1d7ull, 0x843a28c3acde4046ull,
    0x85aac367cc487b15ull, 0x871f61969e8d1010ull, 0x88980e8092da8527ull, 0x8a14d575496efd9aull,
    0x8b95c1e3ea8bd6e7ull, 0x8d1adf5b7e5ba9e6ull, 0x8ea4398b45cd53c0ull, 0x9031dc431466b1dcull,
    0x91c3d373ab11c336ull, 0x935a2b2f13e6e92cull, 0x94f4efa8fef70961ull, 0x96942d3720185a00ull,
    0x9837f0518db8a96full, 0x99e0459320b7fa65ull, 0x9b8d39b9d54e5539ull, 0x9d3ed9a72cffb751ull,
    0x9ef5326091a111aeull, 0xa0b0510fb9714fc2ull, 0xa27043030c496818ull, 0xa43515ae09e6809eull,
    0xa5fed6a9b15138eaull, 0xa7cd93b4e965356aull, 0xa9a15ab4ea7c0ef8ull, 0xab7a39b5a93ed338ull,
    0xad583eea42a14ac6ull, 0xaf3b78ad690a4375ull, 0xb123f581d2ac2590ull, 0xb311c412a9112489ull,
    0xb504f333f9de6484ull, 0xb6fd91e328d17791ull, 0xb8fbaf4762fb9ee9ull, 0xbaff5ab2133e45fcull,
    0xbd08a39f580c36beull, 0xbf1799b67a731083ull, 0xc12c4cca66709456ull, 0xc346ccda24976407ull,
    0xc5672a115506daddull, 0xc78d74c8abb9b15dull, 0xc9b9bd866e2f27a2ull, 0xcbec14fef2727c5dull,
    0xce248c151f8480e4ull, 0xd06333daef2b2595ull, 0xd2a81d91f12ae45aull, 0xd4f35aabcfedfa1full,
    0xd744fccad69d6af4ull, 0xd99d15c278afd7b6ull, 0xdbfbb797daf23755ull, 0xde60f4825e0e9124ull,
    0xe0ccdeec2a94e111ull, 0xe33f8972be8a5a51ull, 0xe5b906e77c8348a8ull, 0xe8396a503c4bdc68ull,
    0xeac0c6e7dd24392full, 0xed4f301ed9942b84ull, 0xefe4b99bdcdaf5cbull, 0xf281773c59ffb13aull,
    0xf5257d152486cc2cull, 0xf7d0df730ad13bb9ull, 0xfa83b2db722a033aull, 0xfd3e0c0cf486c175ull,
};

// 2^k as an extended number, built from its bits; k must lie in the normal range.
TExtended PowerOfTwo(int k)
{
    return ExtendedFromBits(static_cast<std::uint16_t>(k + 16383), 0x8000000000000000ull);
}

}  // namespace

TExtended PowerOfTwoFraction(int j)
{
    return ExtendedFromBits(16383, kPowersOfTwoFractions[j]);
}

TExtended ExpExtended(double u)
{
    if (u >= kExpRangeLimit)
        return std::numeric_limits<double>::infinity();
    if (u < kNegligibleBelow)
        return 0;
    if (std::isnan(u))
        return u;
    return ExpInRange(u);
}

TExtended ExpInRange(TExtended u)
{
    const long n = RoundToInteger(u * kInvLn2By64);
    const TExtended r = (u - n * kLn2By64High) - n * kLn2By64Low;
    const int j = static_cast<int>(n & (kTableSize - 1));
    const int k = static_cast<int>((n - j) / kTableSize);

    constexpr TExtended c2 = TExtended(1) / 2, c3 = TExtended(1) / 6, c4 = TExtended(1) / 24,
                        c5 = TExtended(1) / 120, c6 = TExtended(1) / 720, c7 = TExtended(1) / 5040;
    const TExtended r2 = r * r;
    // Estrin's scheme: shorter dependency chains than Horner's.
    const TExtended low = (1 + r) + r2 * (c2 + r * c3);
    const TExtended high = (c4 + r * c5) + r2 * (c6 + r * c7);
    const TExtended expR = low + (r2 * r2) * high;
    return PowerOfTwo(k) * (PowerOfTwoFraction(j) * expR);
}
