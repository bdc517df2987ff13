#pragma once
// The engine computes every formula in the x87 80-bit extended format and
// rounds to double (or single) only where a value is stored. TExtended is that
// format: the hardware's long double on x86-64, and our software type
// elsewhere (or on x86-64 too, when built with RK2_SOFT_EXTENDED). Both give
// the same bits and raise the same error flags for every operation the engine
// uses. These helpers mark the roundings so that the compiler can neither drop
// nor move them.

#include <cstdint>

#if defined(RK2_SOFT_EXTENDED) || !defined(__x86_64__)
#define RK2_EXTENDED_IN_SOFTWARE 1
#include "SoftExtended.h"

using TExtended = TSoftExtended;

RK2_SOFT_INLINE inline double ToDouble(TExtended value) { return value.ToDouble(); }
// Three intermediates of the exact solution are rounded to single.
RK2_SOFT_INLINE inline float ToSingle(TExtended value) { return value.ToSingle(); }

// The correctly rounded square root.
inline TExtended SquareRoot(TExtended value) { return Sqrt(value); }
// To the nearest integer, ties to even.
inline long RoundToInteger(TExtended value) { return static_cast<long>(value.RoundToInteger()); }

// The number with the given sign-and-exponent field (bias 16383) and significand.
inline constexpr TExtended ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return TSoftExtended::FromBits(signAndExponent, significand);
}
inline constexpr std::uint16_t SignAndExponentOf(TExtended value) { return value.SignAndExponent(); }
inline constexpr std::uint64_t SignificandOf(TExtended value) { return value.Significand(); }

#else
#define RK2_EXTENDED_IN_SOFTWARE 0
#include <bit>
#include <cmath>

using TExtended = long double;

static_assert(sizeof(TExtended) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the hardware path needs the x87 80-bit extended format for long double");

// Rounds to double or single, to nearest with ties to even. The empty asm
// makes the compiler store the result into memory in its own format, i.e.
// really rounded, and read it back from there: an x87 store and load, where
// the value goes on to x87 arithmetic, without a detour through SSE registers.
template <typename TStored>
inline TStored RoundTo(TExtended value)
{
    TStored rounded = static_cast<TStored>(value);
    asm("" : "+m"(rounded));
    return rounded;
}

inline double ToDouble(TExtended value) { return RoundTo<double>(value); }
// Three intermediates of the exact solution are rounded to single.
inline float ToSingle(TExtended value) { return RoundTo<float>(value); }

inline TExtended SquareRoot(TExtended value) { return sqrtl(value); }
// What the C library's lrintl does, without the call: an x87 integer store,
// in the rounding mode set (to nearest), invalid operation out of range.
// Volatile: the flag it may raise is a side effect the flag reads must see.
inline long RoundToInteger(TExtended value)
{
    long long rounded;
    asm volatile("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
    return static_cast<long>(rounded);
}

struct alignas(TExtended) TExtendedBits
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[(sizeof(TExtended) - 10) / 2];
};

inline constexpr TExtended ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return std::bit_cast<TExtended>(TExtendedBits{significand, signAndExponent, {}});
}
inline constexpr std::uint16_t SignAndExponentOf(TExtended value)
{
    return std::bit_cast<TExtendedBits>(value).signAndExponent;
}
inline constexpr std::uint64_t SignificandOf(TExtended value)
{
    return std::bit_cast<TExtendedBits>(value).significand;
}
#endif

// The double nearest to one third; products with it are formed in extended.
inline constexpr double kOneThird = 1.0 / 3.0;
