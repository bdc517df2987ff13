#pragma once
// The engine computes every formula in the x87 80-bit extended format and
// rounds to double (or single) only where a value is stored. These helpers mark
// those roundings so that the compiler can neither drop nor move them.

using TExtended = long double;

static_assert(sizeof(TExtended) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the engine needs the x87 80-bit extended format for long double");

// Rounds to double, to nearest with ties to even.
inline double ToDouble(TExtended value)
{
    double rounded = static_cast<double>(value);
#if defined(__x86_64__)
    // Forces the value into an SSE register, i.e. really rounded to binary64,
    // before anything may read it back into an x87 register.
    asm("" : "+x"(rounded));
#else
    volatile double stored = rounded;
    rounded = stored;
#endif
    return rounded;
}

// Rounds to single, as three intermediates of the exact solution are.
inline float ToSingle(TExtended value)
{
    float rounded = static_cast<float>(value);
#if defined(__x86_64__)
    asm("" : "+x"(rounded));
#else
    volatile float stored = rounded;
    rounded = stored;
#endif
    return rounded;
}

// The double nearest to one third; products with it are formed in extended.
inline constexpr double kOneThird = 1.0 / 3.0;
