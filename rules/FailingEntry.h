#pragma once
// The entry a refused Start press points at: when its message box closes, the
// focus goes there with its text selected, so that the user need not search
// thirteen entries. The window and the page follow one rule: for a text that
// is not a number, the entry the reading stopped at; for a set that makes no
// sense, FirstFailingEntry (StartReading.h).

#include "RunParams.h"
#include "StartReading.h"

#include <string>

// Reads the entries as ReadStartEntries does; when an entry's text is not a
// number, returns that entry's name (the reading stopped there), else an empty text.
std::string ReadStartEntriesNamingFailure(TRunParams& params, const TStartEntries& entries);
