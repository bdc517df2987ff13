// The software extended type against the x87 unit itself, operation by
// operation: the same operands must give the same bits and raise the same
// overflow, division-by-zero and invalid-operation flags. Built only where
// long double is the x87 format; the engine there runs on the hardware.

#include "ExtendedArithmetic.h"
#include "FloatingPointFlags.h"
#include "SoftExtended.h"
#include "TestRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

static_assert(!RK2_EXTENDED_IN_SOFTWARE, "the oracle is the hardware: build this test against it");

namespace {

// ---- Operands -------------------------------------------------------------

struct TBits
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

long double HardwareOf(TBits b) { return ExtendedFromBits(b.signAndExponent, b.significand); }
TSoftExtended SoftOf(TBits b) { return TSoftExtended::FromBits(b.signAndExponent, b.significand); }

TBits BitsOf(long double x)
{
    TBits b{};
    std::memcpy(&b.significand, &x, 8);
    std::memcpy(&b.signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return b;
}
TBits BitsOf(TSoftExtended x) { return {x.Significand(), x.SignAndExponent()}; }

// A canonical encoding with the given sign-and-exponent field: the integer bit
// set exactly for nonzero exponent fields.
TBits Canonical(std::uint16_t signAndExponent, std::uint64_t bits)
{
    const unsigned field = signAndExponent & 0x7fff;
    if (field == 0)
        return {bits & ~0x8000000000000000ull, signAndExponent};
    if (field == 0x7fff && (bits << 1) == 0)
        return {0x8000000000000000ull, signAndExponent};  // infinity
    return {bits | 0x8000000000000000ull, signAndExponent};
}

// Significands that stress rounding: random top bits over a tail of zeros, of
// ones, or a lone bit, so that results and conversions land on or next to
// halfway points.
std::uint64_t PatternedSignificand(TRandom& random)
{
    const std::uint64_t bits = random.Next();
    const int tail = random.Below(64);
    const std::uint64_t tailMask = tail == 0 ? 0 : (~0ull >> (64 - tail));
    switch (random.Below(5)) {
    case 0: return bits & ~tailMask;
    case 1: return bits | tailMask;
    case 2: return (bits & ~tailMask) | (tail > 0 ? 1ull << (tail - 1) : 0);
    case 3: return (bits & ~tailMask) | (tail > 1 ? (1ull << (tail - 1)) + 1 : 0);
    default: return bits;
    }
}

const std::vector<TBits>& SpecialOperands()
{
    static const std::vector<TBits> specials = [] {
        std::vector<TBits> s;
        const std::uint64_t significands[] = {0x8000000000000000ull, 0x8000000000000001ull, 0xffffffffffffffffull,
                                              0xC000000000000000ull, 0xaaaaaaaaaaaaaaabull, 0x80000000000007ffull,
                                              0x8000000000000400ull, 0x8000000000000c00ull, 0x8000010000000000ull};
        for (std::uint16_t sign : {0, 0x8000}) {
            s.push_back({0, sign});                                       // zero
            s.push_back({1, sign});                                       // smallest subnormal
            s.push_back({0x7fffffffffffffffull, sign});                   // largest subnormal
            s.push_back({0x8000000000000000ull, static_cast<std::uint16_t>(sign | 0x7fff)});  // infinity
            s.push_back({0xC000000000000000ull, static_cast<std::uint16_t>(sign | 0x7fff)});  // quiet NaNs
            s.push_back({0xC000000000000001ull, static_cast<std::uint16_t>(sign | 0x7fff)});
            s.push_back({0xffffffffffffffffull, static_cast<std::uint16_t>(sign | 0x7fff)});
            s.push_back({0x8000000000000001ull, static_cast<std::uint16_t>(sign | 0x7fff)});  // signalling NaNs
            s.push_back({0xBfffffffffffffffull, static_cast<std::uint16_t>(sign | 0x7fff)});
            // Around 1, the largest finite, the smallest normal, and the edges
            // of double and single precision.
            for (int field : {1, 2, 63, 64, 16383, 16384, 16382, 32765, 32766,
                              16383 + 1023, 16383 + 1024, 16383 - 1022, 16383 - 1074, 16383 - 1075, 16383 - 1023,
                              16383 + 127, 16383 + 128, 16383 - 126, 16383 - 149, 16383 - 150, 16383 + 63})
                for (std::uint64_t m : significands)
                    s.push_back({m, static_cast<std::uint16_t>(sign | field)});
        }
        return s;
    }();
    return specials;
}

// One operand: a special value, random bits over the whole exponent range, or
// a patterned significand near an exponent of interest.
TBits RandomOperand(TRandom& random)
{
    const std::uint16_t sign = (random.Next() & 1) ? 0x8000 : 0;
    switch (random.Below(8)) {
    case 0: {
        const auto& specials = SpecialOperands();
        return specials[random.Below(static_cast<int>(specials.size()))];
    }
    case 1:
    case 2:
        return Canonical(static_cast<std::uint16_t>(sign | random.Below(0x8000)), random.Next());
    case 3: {  // near overflow or deep in the subnormal range
        const int field = (random.Next() & 1) ? 0x7ffe - random.Below(70) : random.Below(70);
        return Canonical(static_cast<std::uint16_t>(sign | field), PatternedSignificand(random));
    }
    case 4: {  // near the double and single overflow and subnormal edges
        const int edges[] = {16383 + 1023, 16383 - 1022, 16383 - 1074, 16383 + 127, 16383 - 126, 16383 - 149};
        const int field = edges[random.Below(6)] + random.Below(9) - 5 - (random.Below(4) == 0 ? random.Below(60) : 0);
        return Canonical(static_cast<std::uint16_t>(sign | field), PatternedSignificand(random));
    }
    default:  // the engine's own range of magnitudes
        return Canonical(static_cast<std::uint16_t>(sign | (16383 - 200 + random.Below(400))), PatternedSignificand(random));
    }
}

// A second operand close in exponent to the first, so that sums cancel and
// products and quotients land near the edges.
TBits PartnerOperand(TRandom& random, TBits first)
{
    if (random.Below(3) == 0)
        return RandomOperand(random);
    const int field = first.signAndExponent & 0x7fff;
    int partner = field + random.Below(141) - 70;
    if (random.Below(4) == 0)
        partner = 0x7fff - field + random.Below(21) - 10;  // products near 1, quotients near the edges
    if (partner < 0 || partner > 0x7ffe)
        partner = random.Below(0x7fff);
    std::uint64_t significand = PatternedSignificand(random);
    if (random.Below(4) == 0)  // the same significand but for the last bits
        significand = first.significand ^ (random.Next() & 0xff);
    const std::uint16_t sign = (random.Next() & 1) ? 0x8000 : 0;
    return Canonical(static_cast<std::uint16_t>(sign | partner), significand);
}

// ---- Comparing one operation ---------------------------------------------

template <typename TResult>
struct TOutcome
{
    TResult value;
    unsigned flags;
};

bool SameBits(long double hardware, TSoftExtended soft)
{
    const TBits h = BitsOf(hardware), s = BitsOf(soft);
    return h.significand == s.significand && h.signAndExponent == s.signAndExponent;
}
bool SameBits(double hardware, double soft) { return std::memcmp(&hardware, &soft, sizeof(double)) == 0; }
bool SameBits(float hardware, float soft) { return std::memcmp(&hardware, &soft, sizeof(float)) == 0; }
template <typename T>
bool SameBits(T hardware, T soft) { return hardware == soft; }

std::string Show(TBits b)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", b.signAndExponent, static_cast<unsigned long long>(b.significand));
    return text;
}
std::string Show(long double x) { return Show(BitsOf(x)); }
std::string Show(TSoftExtended x) { return Show(BitsOf(x)); }
template <typename T>
std::string Show(T x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(bits));
    return text;
}

// Counts the checks of the whole program, for its closing line.
long long gChecked = 0;

// Runs one operation on both back ends and records a mismatch of value or flags.
template <typename THardwareOp, typename TSoftOp>
void Compare(const char* what, const std::string& operands, THardwareOp hardwareOp, TSoftOp softOp,
             int& failures)
{
    fpflags::Clear();
    const auto hardware = hardwareOp();
    const unsigned hardwareFlags = fpflags::Raised();
    softext::ClearFlags();
    const auto soft = softOp();
    const unsigned softFlags = softext::RaisedFlags();
    ++gChecked;
    if (!SameBits(hardware, soft) || hardwareFlags != softFlags) {
        if (++failures <= 10)
            ADD_FAILURE() << what << "(" << operands << "): x87 " << Show(hardware) << " flags " << hardwareFlags
                          << ", software " << Show(soft) << " flags " << softFlags;
    }
}

// The hardware operations, kept out of line so that the compiler can neither
// fold them nor move them across the flag accesses.
#define RK2_HARDWARE_OP __attribute__((noinline, noipa))
RK2_HARDWARE_OP long double HardwareAdd(long double a, long double b) { return a + b; }
RK2_HARDWARE_OP long double HardwareSubtract(long double a, long double b) { return a - b; }
RK2_HARDWARE_OP long double HardwareMultiply(long double a, long double b) { return a * b; }
RK2_HARDWARE_OP long double HardwareDivide(long double a, long double b) { return a / b; }
RK2_HARDWARE_OP long double HardwareSqrt(long double a) { return SquareRoot(a); }
RK2_HARDWARE_OP long double HardwareNegate(long double a) { return -a; }
RK2_HARDWARE_OP double HardwareToDouble(long double a) { return ToDouble(a); }
RK2_HARDWARE_OP float HardwareToSingle(long double a) { return ToSingle(a); }
RK2_HARDWARE_OP long HardwareRoundToInteger(long double a) { return RoundToInteger(a); }
RK2_HARDWARE_OP long double HardwareFromDouble(double d) { return d; }
RK2_HARDWARE_OP long double HardwareFromSingle(float f) { return f; }
RK2_HARDWARE_OP long double HardwareFromInteger(long long i) { return static_cast<long double>(i); }
RK2_HARDWARE_OP long double HardwareFromInt(int i) { return i; }
// The six comparisons, each on its own: their flags differ (an ordered
// comparison with a quiet NaN is invalid, == and != are not).
RK2_HARDWARE_OP bool HardwareLess(long double a, long double b) { return a < b; }
RK2_HARDWARE_OP bool HardwareLessEqual(long double a, long double b) { return a <= b; }
RK2_HARDWARE_OP bool HardwareGreater(long double a, long double b) { return a > b; }
RK2_HARDWARE_OP bool HardwareGreaterEqual(long double a, long double b) { return a >= b; }
RK2_HARDWARE_OP bool HardwareEqual(long double a, long double b) { return a == b; }
RK2_HARDWARE_OP bool HardwareNotEqual(long double a, long double b) { return a != b; }

constexpr int kPairs = 600'000;  // per operation; more than 3.5 million checks in all

class SoftExtendedAgainstX87 : public ::testing::Test
{
protected:
    fpflags::TExtendedPrecisionScope precision_;
};

TEST_F(SoftExtendedAgainstX87, ArithmeticOnOperandPairs)
{
    struct Op
    {
        const char* name;
        long double (*hardware)(long double, long double);
        std::function<TSoftExtended(TSoftExtended, TSoftExtended)> soft;
    };
    const Op ops[] = {
        {"add", HardwareAdd, [](TSoftExtended a, TSoftExtended b) { return a + b; }},
        {"subtract", HardwareSubtract, [](TSoftExtended a, TSoftExtended b) { return a - b; }},
        {"multiply", HardwareMultiply, [](TSoftExtended a, TSoftExtended b) { return a * b; }},
        {"divide", HardwareDivide, [](TSoftExtended a, TSoftExtended b) { return a / b; }},
    };
    for (const Op& op : ops) {
        TRandom random(0x5eed0001);
        int failures = 0;
        const auto& specials = SpecialOperands();
        auto check = [&](TBits a, TBits b) {
            Compare(op.name, Show(a) + ", " + Show(b), [&] { return op.hardware(HardwareOf(a), HardwareOf(b)); },
                    [&] { return op.soft(SoftOf(a), SoftOf(b)); }, failures);
        };
        for (TBits a : specials)
            for (TBits b : specials)
                check(a, b);
        for (int i = 0; i < kPairs; ++i) {
            const TBits a = RandomOperand(random);
            check(a, PartnerOperand(random, a));
        }
        // Exact products and quotients: the operands of a division that has
        // no rest, and of a sum that cancels completely or to a few bits.
        for (int i = 0; i < kPairs / 10; ++i) {
            const TBits a = Canonical(static_cast<std::uint16_t>(16383 - 100 + random.Below(200)),
                                      random.Next() & ~0xffffffffull);
            const TBits b = Canonical(static_cast<std::uint16_t>(16383 - 100 + random.Below(200)),
                                      random.Next() & ~0xffffffffull);
            const TBits product = BitsOf(HardwareMultiply(HardwareOf(a), HardwareOf(b)));
            check(product, b);
            check(product, a);
        }
        EXPECT_EQ(failures, 0) << op.name;
    }
}

// Factors the compiler sees as constant powers of two take a shorter path in
// the software type; each is written into the operation, not passed in.
RK2_HARDWARE_OP long double HardwareTimesHalf(long double a) { return a * 0.5L; }
RK2_HARDWARE_OP long double HardwareTwoTimes(long double a) { return 2.0L * a; }
RK2_HARDWARE_OP long double HardwareTimesSmallestNormal(long double a) { return a * ExtendedFromBits(1, 1ull << 63); }
RK2_HARDWARE_OP long double HardwareTimesLargestPower(long double a) { return a * ExtendedFromBits(0x7ffe, 1ull << 63); }

TEST_F(SoftExtendedAgainstX87, ScalingByConstantPowersOfTwo)
{
    struct Op
    {
        const char* name;
        long double (*hardware)(long double);
        TSoftExtended (*soft)(TSoftExtended);
    };
    const Op ops[] = {
        {"x * 0.5", HardwareTimesHalf, [](TSoftExtended a) { return a * TSoftExtended(0.5); }},
        {"2 * x", HardwareTwoTimes, [](TSoftExtended a) { return TSoftExtended(2) * a; }},
        {"x * 2^-16382", HardwareTimesSmallestNormal,
         [](TSoftExtended a) { return a * TSoftExtended::FromBits(1, 1ull << 63); }},
        {"x * 2^16383", HardwareTimesLargestPower,
         [](TSoftExtended a) { return a * TSoftExtended::FromBits(0x7ffe, 1ull << 63); }},
    };
    for (const Op& op : ops) {
        TRandom random(0x5eed0005);
        int failures = 0;
        auto check = [&](TBits a) {
            Compare(op.name, Show(a), [&] { return op.hardware(HardwareOf(a)); }, [&] { return op.soft(SoftOf(a)); },
                    failures);
        };
        for (TBits a : SpecialOperands())
            check(a);
        for (int i = 0; i < kPairs / 4; ++i)
            check(RandomOperand(random));
        EXPECT_EQ(failures, 0) << op.name;
    }
}

TEST_F(SoftExtendedAgainstX87, Comparisons)
{
    struct Op
    {
        const char* name;
        bool (*hardware)(long double, long double);
        bool (*soft)(TSoftExtended, TSoftExtended);
    };
    const Op ops[] = {
        {"<", HardwareLess, [](TSoftExtended a, TSoftExtended b) { return a < b; }},
        {"<=", HardwareLessEqual, [](TSoftExtended a, TSoftExtended b) { return a <= b; }},
        {">", HardwareGreater, [](TSoftExtended a, TSoftExtended b) { return a > b; }},
        {">=", HardwareGreaterEqual, [](TSoftExtended a, TSoftExtended b) { return a >= b; }},
        {"==", HardwareEqual, [](TSoftExtended a, TSoftExtended b) { return a == b; }},
        {"!=", HardwareNotEqual, [](TSoftExtended a, TSoftExtended b) { return a != b; }},
    };
    for (const Op& op : ops) {
        TRandom random(0x5eed0002);
        int failures = 0;
        auto check = [&](TBits a, TBits b) {
            Compare(op.name, Show(a) + ", " + Show(b), [&] { return op.hardware(HardwareOf(a), HardwareOf(b)); },
                    [&] { return op.soft(SoftOf(a), SoftOf(b)); }, failures);
        };
        for (TBits a : SpecialOperands())
            for (TBits b : SpecialOperands())
                check(a, b);
        for (int i = 0; i < kPairs / 12; ++i) {
            const TBits a = RandomOperand(random);
            check(a, PartnerOperand(random, a));
            check(a, a);
        }
        EXPECT_EQ(failures, 0) << op.name;
    }
}

TEST_F(SoftExtendedAgainstX87, SquareRootRoundingAndNegation)
{
    TRandom random(0x5eed0003);
    int failures = 0;
    auto check = [&](TBits a) {
        const std::string shown = Show(a);
        Compare("sqrt", shown, [&] { return HardwareSqrt(HardwareOf(a)); }, [&] { return Sqrt(SoftOf(a)); }, failures);
        // The exact steps the square root falls back on, which its usual
        // path almost never needs, on their own.
        if (TSoftExtendedCore::IsNormal(SoftOf(a)) && !(a.signAndExponent & 0x8000))
            Compare("sqrt by residual", shown, [&] { return HardwareSqrt(HardwareOf(a)); },
                    [&] { return TSoftExtendedCore::SqrtByResidual(TSoftExtendedCore::UnpackNormal(SoftOf(a))); },
                    failures);
        Compare("to double", shown, [&] { return HardwareToDouble(HardwareOf(a)); },
                [&] { return SoftOf(a).ToDouble(); }, failures);
        Compare("to single", shown, [&] { return HardwareToSingle(HardwareOf(a)); },
                [&] { return SoftOf(a).ToSingle(); }, failures);
        Compare("round to integer", shown, [&] { return HardwareRoundToInteger(HardwareOf(a)); },
                [&] { return static_cast<long>(SoftOf(a).RoundToInteger()); }, failures);
        Compare("negate", shown, [&] { return HardwareNegate(HardwareOf(a)); }, [&] { return -SoftOf(a); },
                failures);
    };
    for (TBits a : SpecialOperands())
        check(a);
    for (int i = 0; i < kPairs; ++i)
        check(RandomOperand(random));
    // Perfect squares and their neighbours, and integers near 2^63 and
    // halfway between two integers.
    for (int i = 0; i < kPairs / 10; ++i) {
        const TBits root = Canonical(static_cast<std::uint16_t>(random.Below(0x7fff)), random.Next() & ~0xffffffffull);
        TBits square = BitsOf(HardwareMultiply(HardwareOf(root), HardwareOf(root)));
        check(square);
        square.significand += (random.Next() & 1) ? 1 : -1;
        check(Canonical(square.signAndExponent, square.significand));
        const int field = 16383 + 61 + random.Below(4);
        check(Canonical(static_cast<std::uint16_t>(((random.Next() & 1) ? 0x8000 : 0) | field), random.Next()));
        const int small = 16383 + random.Below(64);
        const int point = 63 - (small - 16383);  // bits below the binary point
        std::uint64_t m = random.Next();
        if (point > 0)
            m = (m & ~((1ull << point) - 1)) | (1ull << (point - 1));  // exactly halfway
        check(Canonical(static_cast<std::uint16_t>(small), m));
    }
    EXPECT_EQ(failures, 0);
}

// The check that decides whether the square root's estimate is the rounded
// root, at the edges of its interval: r^2 - r < n <= r^2 + r.
TEST(SoftExtendedSquareRoot, NearestRootCheckHoldsExactlyInsideItsInterval)
{
    using softext::UInt128;
    for (std::uint64_t r : {0x8000000000000000ull, 0x8000000000000001ull, 0xb504f333f9de6484ull, 0xffffffffffffffffull}) {
        const UInt128 square = static_cast<UInt128>(r) * r;
        EXPECT_FALSE(softext::IsNearestIntegerRoot(square - r, r)) << r;
        EXPECT_TRUE(softext::IsNearestIntegerRoot(square - r + 1, r)) << r;
        EXPECT_TRUE(softext::IsNearestIntegerRoot(square, r)) << r;
        EXPECT_TRUE(softext::IsNearestIntegerRoot(square + r, r)) << r;
        if (r != ~0ull) {  // beyond 2^128 - 1 otherwise
            EXPECT_FALSE(softext::IsNearestIntegerRoot(square + r + 1, r)) << r;
        }
    }
}

TEST_F(SoftExtendedAgainstX87, ConversionsIntoTheFormat)
{
    TRandom random(0x5eed0004);
    int failures = 0;
    auto fromDouble = [&](std::uint64_t bits) {
        double d;
        std::memcpy(&d, &bits, 8);
        Compare("from double", Show(d), [&] { return HardwareFromDouble(d); }, [&] { return TSoftExtended(d); },
                failures);
    };
    auto fromSingle = [&](std::uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, 4);
        Compare("from single", Show(f), [&] { return HardwareFromSingle(f); }, [&] { return TSoftExtended(f); },
                failures);
    };
    for (std::uint64_t bits : {0x0ull, 0x1ull, 0x000fffffffffffffull, 0x0010000000000000ull, 0x7fefffffffffffffull,
                               0x7ff0000000000000ull, 0x7ff0000000000001ull, 0x7ff8000000000000ull,
                               0x7ff7ffffffffffffull, 0x7fffffffffffffffull}) {
        fromDouble(bits);
        fromDouble(bits | 0x8000000000000000ull);
    }
    for (std::uint32_t bits : {0x0u, 0x1u, 0x7fffffu, 0x800000u, 0x7f7fffffu, 0x7f800000u, 0x7f800001u,
                               0x7fc00000u, 0x7fbfffffu}) {
        fromSingle(bits);
        fromSingle(bits | 0x80000000u);
    }
    for (int i = 0; i < kPairs / 2; ++i) {
        fromDouble(random.Next());
        fromSingle(static_cast<std::uint32_t>(random.Next()));
        const long long integer = static_cast<long long>(random.Next()) >> random.Below(64);
        Compare("from integer", std::to_string(integer), [&] { return HardwareFromInteger(integer); },
                [&] { return TSoftExtended(integer); }, failures);
        const int small = static_cast<int>(integer);
        Compare("from int", std::to_string(small), [&] { return HardwareFromInt(small); },
                [&] { return TSoftExtended(small); }, failures);
    }
    EXPECT_EQ(failures, 0);
}

// The closing count, for the record of what was compared.
class TCountReporter : public ::testing::EmptyTestEventListener
{
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        std::printf("software extended type: %lld operations compared with the x87 unit\n", gChecked);
    }
};
const bool kReporterAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TCountReporter);
    return true;
}();

}  // namespace
