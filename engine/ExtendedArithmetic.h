#pragma once
// The engine computes every formula in the x87 80-bit extended format and
// rounds to double (or single) only where a value is stored. These helpers mark
// those roundings so that the compiler can neither drop nor move them.

using TExtended = long double;

static_assert(sizeof(TExtended) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the engine needs the x87 80-bit extended format for long double");

// Rounds to double or single, to nearest with ties to even. The empty asm
// forces the result into an SSE register, i.e. really rounded, before anything
// may read it back into an x87 register.
template <typename TStored>
inline TStored RoundTo(TExtended value)
{
    TStored rounded = static_cast<TStored>(value);
#if defined(__x86_64__)
    asm("" : "+x"(rounded));
#else
    volatile TStored stored = rounded;
    rounded = stored;
#endif
    return rounded;
}

inline double ToDouble(TExtended value) { return RoundTo<double>(value); }
// Three intermediates of the exact solution are rounded to single.
inline float ToSingle(TExtended value) { return RoundTo<float>(value); }

// The double nearest to one third; products with it are formed in extended.
inline constexpr double kOneThird = 1.0 / 3.0;
