#pragma once
// A step's report as the page gets it: twelve doubles, in the order the
// charts' series read their columns (web/page.js).

#include "IntegrationRun.h"

constexpr int kReportFields = 12;

inline void WriteReportRow(const TStepReport& r, double* row)
{
    const double values[kReportFields] = {r.T,       r.XPrev,  r.YPrev, r.XNew,    r.YNew,   r.XExPrev,
                                          r.YExPrev, r.XEx,    r.YEx,   r.GlobErr, r.LocErr, r.LocErrEst};
    for (int i = 0; i < kReportFields; ++i)
        row[i] = values[i];
}

// The report back from its row; the step's length is not in it.
inline TStepReport ReadReportRow(const double* row)
{
    TStepReport r{};
    r.T = row[0], r.XPrev = row[1], r.YPrev = row[2], r.XNew = row[3], r.YNew = row[4], r.XExPrev = row[5];
    r.YExPrev = row[6], r.XEx = row[7], r.YEx = row[8], r.GlobErr = row[9], r.LocErr = row[10], r.LocErrEst = row[11];
    return r;
}
