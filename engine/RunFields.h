#pragma once
// The run's fields, written once: the parameter set's fields in the order of
// TRunParams and the accepted step's report columns in the order of the CSV.
// The messages, the run options, the Start command's reading order, the CSV
// header and the page's rows are all made from these two tables.

#include "IntegrationRun.h"
#include "RunParams.h"

#include <cstddef>
#include <span>

struct TRunFieldInfo
{
    TRunField Field;
    const char* Name;              // as messages name it: "a", "Xmin", …
    double TRunParams::*Number;    // null for StepsNum, the one integer field
};

inline constexpr TRunFieldInfo kRunFields[] = {
    {rfParamA, "a", &TRunParams::ParamA},
    {rfXmin, "Xmin", &TRunParams::Xmin},
    {rfXmax, "Xmax", &TRunParams::Xmax},
    {rfYmin, "Ymin", &TRunParams::Ymin},
    {rfYmax, "Ymax", &TRunParams::Ymax},
    {rfTime, "Time", &TRunParams::Time},
    {rfX0, "X0", &TRunParams::X0},
    {rfY0, "Y0", &TRunParams::Y0},
    {rfLocDifParam, "LocDifParam", &TRunParams::LocDifParam},
    {rfStepsNum, "StepsNum", nullptr},
    {rfStartStep, "StartStep", &TRunParams::StartStep},
    {rfBordAqq, "BordAqq", &TRunParams::BordAqq},
};
inline constexpr std::size_t kRunFieldCount = std::size(kRunFields);

// The table is indexed by the field itself.
constexpr bool RunFieldsInEnumOrder()
{
    for (std::size_t i = 0; i < kRunFieldCount; ++i)
        if (kRunFields[i].Field != static_cast<TRunField>(i))
            return false;
    return true;
}
static_assert(RunFieldsInEnumOrder(), "kRunFields must follow TRunField");

constexpr const TRunFieldInfo& RunFieldInfo(TRunField field)
{
    return kRunFields[static_cast<std::size_t>(field)];
}

// A field's value as a double (StepsNum exactly: every int32 is a double).
inline double RunFieldValue(const TRunParams& params, TRunField field)
{
    const TRunFieldInfo& info = RunFieldInfo(field);
    return info.Number ? params.*info.Number : static_cast<double>(params.StepsNum);
}

// The parameter set as a row of doubles, then the method and the exact
// solution as 0 or 1 (the page hands sets to its worker so), and back.
inline constexpr std::size_t kParamsRowWidth = kRunFieldCount + 2;
void WriteParamsRow(const TRunParams& params, double* row);
TRunParams ReadParamsRow(const double* row);

// One column of an accepted step's report.
struct TReportColumn
{
    const char* Name;  // the CSV header's word
    double TStepReport::*Member;
};

inline constexpr TReportColumn kReportColumns[] = {
    {"T", &TStepReport::T},
    {"Step", &TStepReport::Step},
    {"XPrev", &TStepReport::XPrev},
    {"YPrev", &TStepReport::YPrev},
    {"XNew", &TStepReport::XNew},
    {"YNew", &TStepReport::YNew},
    {"XExPrev", &TStepReport::XExPrev},
    {"YExPrev", &TStepReport::YExPrev},
    {"XEx", &TStepReport::XEx},
    {"YEx", &TStepReport::YEx},
    {"GlobErr", &TStepReport::GlobErr},
    {"LocErr", &TStepReport::LocErr},
    {"LocErrEst", &TStepReport::LocErrEst},
};
inline constexpr std::size_t kReportColumnCount = std::size(kReportColumns);

// The column's place in a report row; -1 for a name that is none.
int ReportColumnIndex(const char* name);
