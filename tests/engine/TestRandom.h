#pragma once
// A seeded generator for the engine's randomised tests (splitmix64): the same
// numbers on every machine, so a corpus or a failing case can be compared and
// repeated anywhere.

#include <cstdint>
#include <cstring>

class TRandom
{
public:
    explicit TRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // A double in [2^low, 2^high), built from its bits.
    double Magnitude(int low, int high)
    {
        const std::uint64_t exponent = static_cast<std::uint64_t>(low + Below(high - low) + 1023);
        const std::uint64_t bits = (exponent << 52) | (Next() >> 12);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double Signed(int low, int high) { return (Next() & 1) ? -Magnitude(low, high) : Magnitude(low, high); }
    double Fraction() { return static_cast<double>(Next() >> 11) * 0x1p-53; }  // [0, 1)

private:
    std::uint64_t state_;
};
