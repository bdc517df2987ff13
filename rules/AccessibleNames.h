#pragma once
// What a screen reader is told beyond the window's own texts, by part name:
// the window and the page name and describe their parts from this one table.
// Its texts are Russian, as the program's tables write them: UiText gives
// them in the program's language.

#include <span>
#include <string>
#include <string_view>
#include <utility>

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

// A radio item's name: its text without the ';' that ends it on the screen.
std::string RadioItemName(std::string_view text);

// What the About window says as it opens (a screen reader skips its short
// labels): the title, then each caption with its value, as sentences, in
// the program's language.
std::string AboutDescription();

// The About window's captions, each with the label of its value, by part name
// ("Label2" stands before "Label3").
std::span<const std::pair<const char*, const char*>> AboutCaptionPairs();
