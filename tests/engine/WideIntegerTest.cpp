// The 128-bit steps the software extended type takes in halves for
// WebAssembly, against the compiler's own 128-bit arithmetic: on random
// operands and on the edges where a carry, a borrow or a quotient digit's
// correction goes wrong first.

#include "TestRandom.h"
#include "WideInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using softext::UInt128;

// Operands with long runs of ones and zeros, where carries cross the halves.
std::uint64_t EdgyWord(TRandom& random)
{
    static const std::uint64_t edges[] = {0,
                                          1,
                                          0xffffffffull,
                                          0x100000000ull,
                                          0x7fffffffffffffffull,
                                          0x8000000000000000ull,
                                          0x8000000000000001ull,
                                          0xffffffff00000000ull,
                                          0xffffffff80000000ull,
                                          0xfffffffffffffffeull,
                                          0xffffffffffffffffull};
    switch (random.Below(4)) {
    case 0: return edges[random.Below(sizeof edges / sizeof edges[0])];
    case 1: return random.Next() | 0xffffffff00000000ull;
    case 2: return random.Next() >> random.Below(64);
    default: return random.Next();
    }
}

TEST(WideIntegerTest, ProductsByHalvesAreTheFullProducts)
{
    TRandom random(17);
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint64_t a = EdgyWord(random), b = EdgyWord(random);
        const UInt128 expected = static_cast<UInt128>(a) * b;
        const UInt128 product = softext::MultiplyByHalves(a, b);
        ASSERT_TRUE(product == expected) << std::hex << a << " * " << b;
    }
}

TEST(WideIntegerTest, QuotientsByHalvesAreTheFullQuotients)
{
    // The divisor has its top bit set and the dividend's high half lies below
    // it, as in the software type's division (its quotients are the only ones taken).
    TRandom random(18);
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint64_t divisor = EdgyWord(random) | 0x8000000000000000ull;
        std::uint64_t high = EdgyWord(random);
        if (high >= divisor)
            high = random.Below(2) ? divisor - 1 : high - divisor;
        const UInt128 dividend = softext::Join(high, EdgyWord(random));
        const softext::TQuotient q = softext::DivideByHalves(dividend, divisor);
        ASSERT_EQ(q.quotient, static_cast<std::uint64_t>(dividend / divisor)) << std::hex << high << ":" << softext::Low(dividend) << " / " << divisor;
        ASSERT_EQ(q.remainder, static_cast<std::uint64_t>(dividend % divisor)) << std::hex << high << ":" << softext::Low(dividend) << " / " << divisor;
    }
}

TEST(WideIntegerTest, ShiftsByHalvesAreTheFullShifts)
{
    TRandom random(19);
    for (int i = 0; i < 200'000; ++i) {
        const UInt128 value = softext::Join(EdgyWord(random), EdgyWord(random));
        for (int count : {0, 1, 31, 32, 62, 63, 64, 65, 96, 127, random.Below(128)})
            ASSERT_TRUE(softext::ShiftLeft(value, count) == value << count) << count;
        const std::uint64_t word = EdgyWord(random);
        ASSERT_TRUE(softext::ShiftLeft63Or64(word, false) == static_cast<UInt128>(word) << 63);
        ASSERT_TRUE(softext::ShiftLeft63Or64(word, true) == static_cast<UInt128>(word) << 64);
    }
}

}  // namespace
