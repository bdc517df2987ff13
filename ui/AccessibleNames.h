#pragma once
// What a screen reader is told beyond the window's own texts, by part name:
// the window and the page name and describe their parts from this one table.

#include <span>

// A group caption (a label) and the entries it stands over: each entry is
// described by the caption, after its own label's name.
struct TEntryGroup
{
    const char* Caption;
    std::span<const char* const> Entries;
};

struct TAccessibleNames
{
    std::span<const TEntryGroup> EntryGroups;
    const char* Splitter;  // every splitter between the charts
    const char* Logo;      // the logo that opens the About window
    const char* Equation;  // the picture of the equation
};

const TAccessibleNames& AccessibleNames();
