/*
 * Builds the exception that ends a faulted run, pairing fixed message text with the run's summary.
 */
#include "FloatingPointFault.h"

TFloatingPointFault::TFloatingPointFault(TFloatingPointFaultKind kind, const TRunSummary& summary)
    : std::runtime_error(TextOf(kind)), kind_(kind), summary_(summary)
{
    // Changes the member copy only; the caller's summary keeps its End.
    summary_.End = reFault;
}

const char* TFloatingPointFault::TextOf(TFloatingPointFaultKind kind)
{
    switch (kind) {
    case fkOverflow: return "Floating point overflow";
    case fkZeroDivide: return "Floating point division by zero";
    case fkInvalidOp: return "Invalid floating point operation";
    }
    // Reached only by a value outside the three enumerators.
    return "Invalid floating point operation";
}
