#pragma once
// Command line of rk2trace: every option feeds one field of the parameter set
// and defaults to the window's default entry.

#include "RunParams.h"
#include "UiTexts.h"

#include <optional>
#include <string>
#include <vector>

// --sweep TOL1:TOL2:N: N tolerances spaced logarithmically from TOL1 to TOL2.
struct TSweepRange
{
    double From = 0;
    double To = 0;
    int Count = 0;
};

struct TTraceOptions
{
    TRunParams Params;
    bool StepsGiven = false;   // --steps was given
    bool BothMethods = false;  // --method both (with --sweep only)
    bool SummaryOnly = false;  // --summary: leave out the header and report lines
    bool Attempts = false;     // --attempts: one line per attempt instead of per accepted step
    bool Help = false;         // --help or -h
    TLanguage Language = lgRussian;  // --lang: of the messages and the pictures' texts
    std::optional<TSweepRange> Sweep;
    std::string PlotFile;      // --plot: draw into this file instead of printing the lines
    int PlotWidth = 850;       // --size WxH: the window's chart area
    int PlotHeight = 425;
};

// Parses the arguments after the program name. Returns false and sets error on
// an unknown option, a missing value, a value that is not a number or is too
// large for a double, or a budget beyond the signed 32-bit range.
bool ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options, std::string& error);

// Why a picture cannot be written under this name, before anything is run:
// an extension other than .png or .svg (in any case), a folder that is
// missing or not writable, or a folder of that name; empty when none.
std::string PlotNameProblem(const std::string& file);

std::string TraceUsage();
