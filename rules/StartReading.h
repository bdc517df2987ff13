#pragma once
// The Start command's rules that need no window: the order in which the
// entries are read into the parameter set, and the command's messages. The
// desktop window (MainFormStart.cpp) and the browser edition follow them.

#include "RunParams.h"

#include <cstdint>
#include <functional>

inline constexpr const char* kSyntaxErrorMessage = "Синтаксические ошибки во введённых данных!!!";
inline constexpr const char* kSenselessMessage = "Введённые данные не имеют смысла!!!";

// The window's side of the reading. Number converts the text of the edit box
// of that name, or throws when the text is not a number.
struct TStartEntries
{
    std::function<double(const char* editName)> Number;
    std::function<std::int32_t()> StepsNum;   // the spin edit's value
    std::function<int()> MethodIndex;         // the radio group's selected item
};

// The order in which the entries are read into the parameter set (not the
// order on the screen), by the fields they feed; each field's entry is its
// run option's (RunOptionOf(field).Entry).
inline constexpr TRunField kStartReadingOrder[] = {
    rfParamA, rfXmin, rfXmax, rfYmin, rfYmax, rfX0, rfY0, rfLocDifParam, rfStepsNum, rfTime, rfStartStep, rfBordAqq,
};

// Reads the entries into the parameter set one at a time, in the reading
// order; a field changes only when its own entry converts, and the reading
// stops at the first entry that throws. The method is taken only when all
// twelve have been read.
void ReadStartEntries(TRunParams& params, const TStartEntries& entries);

// The entry to put right after «Введённые данные не имеют смысла!!!»: of the
// fields whose rules the set breaks, the one read first; null for a set that
// is accepted. A rule that keeps the initial point in the region is the
// point's: the region's bounds, read before it, held together when they were
// read, so X0 beyond Xmax points at X0, not at Xmax.
const char* FirstFailingEntry(const TRunParams& params);
