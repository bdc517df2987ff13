/*
 * Holds the constant table of screen reader texts, built at compile time.
 */
#include "AccessibleNames.h"

namespace
{

constexpr const char* BordEntries[] = {"edXmin", "edXmax", "edYmin", "edYmax"};
constexpr const char* StartValEntries[] = {"edX0", "edY0"};
constexpr const char* TimeSpanEntries[] = {"edTime"};

// The main form looks these names up among its labels and entries, and asserts on one it doesn't
// know.
constexpr TEntryGroup EntryGroups[] = {
    {"labBord", BordEntries},
    {"labStartVal", StartValEntries},
    {"labTimeSpan", TimeSpanEntries},
};

constexpr TAccessibleNames Names = {
    EntryGroups,
    "Граница между графиками",
    "Инфа о программе",
    "d²x/dt² = a·√((dx/dt)² + 1)",
};

} // namespace

const TAccessibleNames& AccessibleNames()
{
    return Names;
}
