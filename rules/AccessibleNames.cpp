/*
 * Supplies the texts a screen reader needs beyond the visible ones. The fixed tables are handed
 * out as views, while AboutDescription composes its text anew from the About window's labels,
 * found by name and put through UiText.
 */
#include "AccessibleNames.h"

#include "FormLayout.h"
#include "UiTexts.h"

#include <algorithm>
#include <utility>

namespace
{

// These arrays need static storage, because the spans in EntryGroups and Names point into them.
constexpr const char* BordEntries[] = {"edXmin", "edXmax", "edYmin", "edYmax"};
constexpr const char* StartValEntries[] = {"edX0", "edY0"};
constexpr const char* TimeSpanEntries[] = {"edTime"};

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

// The About window's captions, each with the label of its value.
constexpr std::pair<const char*, const char*> AboutPairs[] = {
    {"Label2", "Label3"}, {"Label5", "Label4"}, {"Label10", "Label11"}, {"Label8", "Label9"}};

std::string AboutLabelText(std::string_view name)
{
    const auto labels = AboutFormLayout().Labels;
    const auto found = std::find_if(labels.begin(), labels.end(), [name](const TTextPart& part) { return part.Name == name; });
    // A name the layout lacks gives an empty text.
    return found == labels.end() ? std::string() : UiText(found->Text);
}


// Adds a full stop unless one is there, so joined parts are read with pauses.
std::string Sentence(std::string text)
{
    return !text.empty() && text.back() == '.' ? text : text + '.';
}

} // namespace

const TAccessibleNames& AccessibleNames()
{
    return Names;
}

std::string RadioItemName(std::string_view text)
{
    // One ';' is removed at most: "a;;" becomes "a;".
    return std::string(text.ends_with(';') ? text.substr(0, text.size() - 1) : text);
}

std::span<const std::pair<const char*, const char*>> AboutCaptionPairs()
{
    return AboutPairs;
}

std::string AboutDescription()
{
    std::string description = Sentence(AboutLabelText("Label1"));
    // The order of AboutPairs is the order of speech: title "T", caption "A:" and value "b" give
    // "T. A: b."
    for (const auto& [caption, value] : AboutPairs)
        description += ' ' + Sentence(SimplifiedText(AboutLabelText(caption)) + ' ' + AboutLabelText(value));
    return description;
}
