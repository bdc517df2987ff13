/*
 * Wraps the entries' Number so that each call records its name before reading, and returns the
 * last name when reading throws.
 */
#include "FailingEntry.h"

std::string ReadStartEntriesNamingFailure(TRunParams& params, const TStartEntries& entries)
{
    std::string reading;
    TStartEntries naming = entries;
    naming.Number = [&reading, &entries](const char* editName) {
        reading = editName;
        return entries.Number(editName);
    };
    try
    {
        ReadStartEntries(params, naming);
    }
    catch (...)
    {
        return reading;
    }
    return {};
}
