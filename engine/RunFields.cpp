/*
 * Flattens a parameter set into a row of doubles and rebuilds it, and looks up a report column by
 * name. Writer and reader both place values by the field table's index, with the method and
 * exact-solution flags in the two slots after it.
 */
#include "RunFields.h"

#include <cstdint>
#include <cstring>

void WriteParamsRow(const TRunParams& params, double* row)
{
    for (const TRunFieldInfo& info : kRunFields)
        row[info.Field] = RunFieldValue(params, info.Field);
    row[kRunFieldCount] = params.MetChoose == mkHeun ? 1.0 : 0.0;
    row[kRunFieldCount + 1] = params.Exact == exPrecise ? 1.0 : 0.0;
}

TRunParams ReadParamsRow(const double* row)
{
    TRunParams params;
    for (const TRunFieldInfo& info : kRunFields)
    {
        if (info.Number)
            params.*info.Number = row[info.Field];
        else
            params.StepsNum = static_cast<std::int32_t>(row[info.Field]);
    }
    // Only exactly 1.0 selects Heun; any other value, NaN included, gives midpoint.
    params.MetChoose = row[kRunFieldCount] == 1.0 ? mkHeun : mkMidpoint;
    params.Exact = row[kRunFieldCount + 1] == 1.0 ? exPrecise : exSingle;
    return params;
}

int ReportColumnIndex(const char* name)
{
    for (std::size_t i = 0; i < kReportColumnCount; ++i)
        if (std::strcmp(kReportColumns[i].Name, name) == 0)
            return static_cast<int>(i);
    return -1;
}
