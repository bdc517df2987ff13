#pragma once
// What the charts of one run show, gathered report by report: the run in
// words (RunWords.h) is formed from it.

#include "IntegrationRun.h"  // TStepReport

struct TRunDigest
{
    int Steps = 0;
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;  // the computed trajectory, start included
    double LocErrMax = 0, LocErrEstMax = 0;
    double GlobErrMax = 0, GlobErrLast = 0;
    TExactKind Exact = exSingle;  // what the errors were measured against: the run's, set when it starts
    double ParamA = 0, Tolerance = 0;  // the run's a and tolerance, set when it starts
    // With the single exact solution: the largest of its own errors
    // (SingleSolutionError) at the reports' local references, below which the
    // local errors are not seen. 0 with the precise one.
    double ExactFloor = 0;

    // A digest for a run of these parameters, no report yet.
    static TRunDigest Of(const TRunParams& params);

    void Add(const TStepReport& report);
};
