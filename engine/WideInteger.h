#pragma once
// The 128-bit integer steps of the software extended type that WebAssembly
// has no instructions for. Emscripten turns a 128-bit multiplication, division
// or shift by a variable count into a call, with the result passed through
// memory: a few times the cost of the arithmetic itself. Here they are in
// 64-bit halves (and 32-bit quarters for the products and quotients), inline.
// Where the processor multiplies and divides 128-bit numbers in one or two
// instructions (x86-64, aarch64), the products and quotients stay its own.

#include <cstdint>

namespace softext {

using UInt128 = unsigned __int128;

constexpr std::uint64_t High(UInt128 value) { return static_cast<std::uint64_t>(value >> 64); }
constexpr std::uint64_t Low(UInt128 value) { return static_cast<std::uint64_t>(value); }
constexpr UInt128 Join(std::uint64_t high, std::uint64_t low) { return (static_cast<UInt128>(high) << 64) | low; }

// value << count, 0 <= count < 128.
constexpr UInt128 ShiftLeft(UInt128 value, int count)
{
    std::uint64_t high = High(value), low = Low(value);
    if (count >= 64) {
        high = low;
        low = 0;
        count -= 64;
    }
    // Two shifts for the bits crossing over, so that count 0 shifts nothing out.
    high = (high << count) | ((low >> 1) >> (63 - count));
    return Join(high, low << count);
}

// value << 63, or value << 64 when oneMore: two constant shifts and a choice,
// no shift by a variable count.
constexpr UInt128 ShiftLeft63Or64(std::uint64_t value, bool oneMore)
{
    return Join(oneMore ? value : value >> 1, oneMore ? 0 : value << 63);
}

// The full product of two 64-bit numbers from four products of their 32-bit halves.
constexpr UInt128 MultiplyByHalves(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column: at most 3 * (2^32 - 1), no overflow in 64 bits.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xffffffffu) + (lowHigh & 0xffffffffu);
    const std::uint64_t low = (middle << 32) | (lowLow & 0xffffffffu);
    const std::uint64_t high = highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
    return Join(high, low);
}

constexpr UInt128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(__wasm__)
    return MultiplyByHalves(a, b);
#else
    return static_cast<UInt128>(a) * b;
#endif
}

struct TQuotient
{
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// dividend / divisor for a divisor with its top bit set and a quotient that
// fits in 64 bits (the dividend's high half below the divisor): two digits of
// 32 bits, each from a 64-by-32-bit estimate corrected at most twice (Knuth's
// algorithm D).
constexpr TQuotient DivideByHalves(UInt128 dividend, std::uint64_t divisor)
{
    constexpr std::uint64_t kBase = std::uint64_t(1) << 32;
    const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & 0xffffffffu;
    const std::uint64_t high = High(dividend);
    const std::uint64_t nextDigit = Low(dividend) >> 32, lastDigit = Low(dividend) & 0xffffffffu;

    // One quotient digit of (top * 2^32 + digit) / divisor, top < divisor.
    const auto digitOf = [&](std::uint64_t top, std::uint64_t digit) {
        std::uint64_t q = top / divisorHigh;
        std::uint64_t rest = top - q * divisorHigh;
        while (q >= kBase || q * divisorLow > ((rest << 32) | digit)) {
            --q;
            rest += divisorHigh;
            if (rest >= kBase)
                break;
        }
        return q;
    };
    const std::uint64_t q1 = digitOf(high, nextDigit);
    const std::uint64_t middle = ((high << 32) | nextDigit) - q1 * divisor;  // the remainder so far, below divisor
    const std::uint64_t q0 = digitOf(middle, lastDigit);
    const std::uint64_t remainder = ((middle << 32) | lastDigit) - q0 * divisor;
    return {(q1 << 32) | q0, remainder};
}

constexpr TQuotient DivideWide(UInt128 dividend, std::uint64_t divisor)
{
#if defined(__wasm__)
    return DivideByHalves(dividend, divisor);
#else
    const std::uint64_t quotient = static_cast<std::uint64_t>(dividend / divisor);
    return {quotient, Low(dividend) - quotient * divisor};
#endif
}

}  // namespace softext
