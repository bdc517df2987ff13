#pragma once
// The entry a refused Start press points at: when its message box closes, the
// focus goes there with its text selected, so that the user need not search
// thirteen entries. The window and the page follow this one rule.

#include "RunParams.h"
#include "StartReading.h"

#include <string>
#include <vector>

// The entries by name («edXmin», the spin edit «cspedStepsNum») in the order
// the Start command reads them (ReadStartEntries).
std::vector<std::string> StartReadingOrder();

// The entry whose text feeds the field.
const char* EntryOfField(TRunField field);

// Reads the entries as ReadStartEntries does; when an entry's text is not a
// number, returns that entry's name (the reading stopped there), else an empty text.
std::string ReadStartEntriesNamingFailure(TRunParams& params, const TStartEntries& entries);

// After «Введённые данные не имеют смысла!!!»: of the entries whose fields take
// part in a rule the set breaks, the first in the reading order; an empty text
// for a set that breaks none.
std::string FirstSenselessEntry(const TRunParams& params);
