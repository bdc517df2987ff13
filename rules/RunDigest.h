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

    void Add(const TStepReport& report);
};
