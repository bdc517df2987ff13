#pragma once
// A step's report as the page gets it: one double a column, in the order of
// the CSV's columns (engine/RunFields.h); the charts' series find their
// columns there by name (web/ChartExport.cpp writes their places).

#include "RunFields.h"

constexpr int kReportFields = static_cast<int>(kReportColumnCount);

inline void WriteReportRow(const TStepReport& r, double* row)
{
    for (int i = 0; i < kReportFields; ++i)
        row[i] = r.*kReportColumns[i].Member;
}

inline TStepReport ReadReportRow(const double* row)
{
    TStepReport r{};
    for (int i = 0; i < kReportFields; ++i)
        r.*kReportColumns[i].Member = row[i];
    return r;
}
