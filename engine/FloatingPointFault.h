#pragma once
// Overflow, division by zero and invalid operation are errors of a run;
// underflow and inexact results are not. The run detects them by testing the
// exception flags (no hardware traps) and reports them with this exception.

#include "IntegrationRun.h"

#include <stdexcept>

enum TFloatingPointFaultKind
{
    fkOverflow,
    fkZeroDivide,
    fkInvalidOp
};

class TFloatingPointFault : public std::runtime_error
{
public:
    TFloatingPointFault(TFloatingPointFaultKind kind, const TRunSummary& summary);

    TFloatingPointFaultKind Kind() const { return kind_; }
    // The run as far as it went; End is reFault.
    const TRunSummary& Summary() const { return summary_; }

    // "Floating point overflow", "Floating point division by zero",
    // "Invalid floating point operation".
    static const char* TextOf(TFloatingPointFaultKind kind);

private:
    TFloatingPointFaultKind kind_;
    TRunSummary summary_;
};
