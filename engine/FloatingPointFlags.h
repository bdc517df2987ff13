#pragma once
// Fast access to the floating-point exception flags. The C library's
// feclearexcept saves and reloads the whole x87 environment, which costs more
// than a step of the schemes; the run instead clears the flags once, relies on
// their stickiness, and reads the status words after every attempt.

#include "ExtendedArithmetic.h"
#include "FloatingPointFault.h"

#include <optional>

namespace fpflags {

#if RK2_EXTENDED_IN_SOFTWARE
// The software extended type keeps flags of its own; the engine does no other
// arithmetic that could raise one.
inline constexpr unsigned kInvalid = softext::kFlagInvalid;
inline constexpr unsigned kZeroDivide = softext::kFlagZeroDivide;
inline constexpr unsigned kOverflow = softext::kFlagOverflow;
inline constexpr unsigned kErrors = kInvalid | kZeroDivide | kOverflow;

inline unsigned Raised() { return softext::RaisedFlags() & kErrors; }
inline void Clear() { softext::ClearFlags(); }
#else
// Exception bits, the same in the x87 status word and in MXCSR.
inline constexpr unsigned kInvalid = 0x01;
inline constexpr unsigned kZeroDivide = 0x04;
inline constexpr unsigned kOverflow = 0x08;
inline constexpr unsigned kErrors = kInvalid | kZeroDivide | kOverflow;

inline unsigned Raised()
{
    unsigned short x87Status;
    unsigned mxcsr;
    asm volatile("fnstsw %0" : "=am"(x87Status));
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return (x87Status | mxcsr) & kErrors;
}

inline void Clear()
{
    unsigned mxcsr;
    asm volatile("fnclex");
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr &= ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}
#endif

// The fault a set of raised flags stands for. An invalid operation usually
// follows from an infinity an overflow or a division by zero produced earlier
// in the same stretch of arithmetic, so those two take precedence.
inline std::optional<TFloatingPointFaultKind> FaultOf(unsigned raised)
{
    if (raised & kOverflow)
        return fkOverflow;
    if (raised & kZeroDivide)
        return fkZeroDivide;
    if (raised & kInvalid)
        return fkInvalidOp;
    return std::nullopt;
}

// Puts the x87 unit into the state the engine's arithmetic is defined for
// (64-bit significand, round to nearest, all exceptions masked) for its
// lifetime, and restores the caller's control words afterwards. The software
// type needs no such state: it only starts with clear flags.
class TExtendedPrecisionScope
{
public:
    TExtendedPrecisionScope()
    {
#if !RK2_EXTENDED_IN_SOFTWARE
        asm volatile("fnstcw %0" : "=m"(savedControl_));
        asm volatile("stmxcsr %0" : "=m"(savedMxcsr_));
        unsigned short control = 0x037F;  // extended precision, nearest, all masked
        asm volatile("fldcw %0" : : "m"(control));
        unsigned mxcsr = (savedMxcsr_ & ~0x6000u) | 0x1F80u;  // nearest, all masked
        asm volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
        Clear();
    }
    ~TExtendedPrecisionScope()
    {
#if !RK2_EXTENDED_IN_SOFTWARE
        asm volatile("fldcw %0" : : "m"(savedControl_));
        unsigned mxcsr = savedMxcsr_;
        asm volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
    }
    TExtendedPrecisionScope(const TExtendedPrecisionScope&) = delete;
    TExtendedPrecisionScope& operator=(const TExtendedPrecisionScope&) = delete;

#if !RK2_EXTENDED_IN_SOFTWARE
private:
    unsigned short savedControl_ = 0;
    unsigned savedMxcsr_ = 0;
#endif
};

}  // namespace fpflags
