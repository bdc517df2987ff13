#pragma once
// Command line of rk2trace: every option feeds one field of the parameter set
// and defaults to the window's default entry.

#include "RunParams.h"

#include <string>
#include <vector>

struct TTraceOptions
{
    TRunParams Params;
    bool SummaryOnly = false;  // --summary: leave out the header and report lines
    bool Help = false;
};

// Parses the arguments after the program name. Returns false and sets error on
// an unknown option, a missing value, a value that is not a number or is too
// large for a double, or a budget beyond the signed 32-bit range.
bool ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options, std::string& error);

extern const char* const kTraceUsage;
