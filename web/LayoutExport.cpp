// layout_export: writes the windows' layout tables (rules/FormLayout.*) as a
// script that defines RK2_LAYOUT, for the page to lay itself out from, in
// both languages (RK2_LAYOUTS; RK2_LAYOUT is the page's, language.js), and
// the table of texts (rules/UiTexts.*) as RK2_TEXTS for the page's own few.
// Run at build time; the page never retypes a place, a size or a text.

#include "AccessibleNames.h"
#include "FormLayout.h"
#include "ExportText.h"
#include "UiTexts.h"

#include <cstdio>
#include <string>

namespace
{

const char* FontName(TTextFont font)
{
    switch (font)
    {
    case tfBold: return "bold";
    case tfHeading: return "heading";
    case tfButton: return "button";
    case tfLink: return "link";
    case tfTitle: return "title";
    default: return "regular";
    }
}

const char* DockName(TDock dock)
{
    switch (dock)
    {
    case dkTop: return "top";
    case dkLeft: return "left";
    case dkClient: return "client";
    case dkBottom: return "bottom";
    default: return "none";
    }
}

std::string Box(const TPartBox& box)
{
    char text[96];
    std::snprintf(text, sizeof text, "\"box\": [%d, %d, %d, %d]", box.Left, box.Top, box.Width, box.Height);
    return text;
}

std::string Head(const char* name, const char* parent, const TPartBox& box)
{
    return "{\"name\": " + Quoted(name) + ", \"parent\": " + Quoted(parent) + ", " + Box(box);
}

std::string Text(const TTextPart& part)
{
    return Head(part.Name, part.Parent, part.Box) + ", \"text\": " + Quoted(UiText(part.Text)) + ", \"font\": "
           + Quoted(FontName(part.Font)) + "}";
}

std::string Picture(const TPicturePart& part)
{
    return Head(part.Name, part.Parent, part.Box) + ", \"picture\": " + Quoted(part.Picture) + "}";
}

// Both windows' layouts with their texts in the program's language.
std::string Layouts()
{
    const TMainFormLayout& main = MainFormLayout();
    const TSpinEditPart& spin = main.SpinEdit;
    const TRadioGroupPart& radio = main.RadioGroup;
    std::string out = "{\"main\": {";
    out += "\"caption\": " + Quoted(UiText(main.Caption));
    out += ", \"client\": [" + std::to_string(main.ClientWidth) + ", " + std::to_string(main.ClientHeight) + "]";
    out += ", \"minimum\": [" + std::to_string(main.MinimumWidth - main.FrameWidth) + ", "
           + std::to_string(main.MinimumHeight - main.FrameHeight) + "]";
    out += ",\n  \"areas\": " + List(main.Areas, [](const TAreaPart& part) {
        return Head(part.Name, part.Parent, part.Box) + ", \"dock\": " + Quoted(DockName(part.Dock)) + "}";
    });
    out += ",\n  \"splitters\": " + List(main.Splitters, [](const TSplitterPart& part) {
        return Head(part.Name, nullptr, part.Box) + ", \"dock\": " + Quoted(DockName(part.Dock))
               + ", \"resized\": " + Quoted(part.Resized) + "}";
    });
    out += ",\n  \"labels\": " + List(main.Labels, Text);
    out += ",\n  \"edits\": " + List(main.Edits, Text);
    out += ",\n  \"pictures\": " + List(main.Pictures, Picture);
    out += ",\n  \"spinEdit\": " + Head(spin.Name, spin.Parent, spin.Box) + ", \"value\": " + std::to_string(spin.Value)
           + ", \"minimum\": " + std::to_string(spin.Minimum) + ", \"maximum\": " + std::to_string(spin.Maximum)
           + ", \"increment\": " + std::to_string(spin.Increment) + "}";
    out += ",\n  \"radioGroup\": " + Head(radio.Name, radio.Parent, radio.Box) + ", \"caption\": " + Quoted(UiText(radio.Caption))
           + ", \"items\": [" + Quoted(UiText(radio.Items[0])) + ", " + Quoted(UiText(radio.Items[1]))
           + "], \"itemIndex\": " + std::to_string(radio.ItemIndex) + ", \"font\": " + Quoted(FontName(radio.Font)) + "}";
    out += ",\n  \"startButton\": " + Text(main.StartButton);
    out += ",\n  \"startGlyph\": " + Quoted(main.StartGlyph);
    out += ",\n  \"logoHint\": " + Quoted(UiText(main.LogoHint));
    out += ",\n  \"tabOrder\": [";
    for (std::size_t index = 0; index < main.TabOrder.size(); ++index)
        out += (index ? ", " : "") + Quoted(main.TabOrder[index]);
    out += "]},\n";

    const TAboutFormLayout& about = AboutFormLayout();
    out += "\"about\": {\"caption\": " + Quoted(UiText(about.Caption));
    out += ", \"client\": [" + std::to_string(about.ClientWidth) + ", " + std::to_string(about.ClientHeight) + "]";
    out += ", \"opacity\": " + std::to_string(about.Opacity);
    out += ",\n  \"labels\": " + List(about.Labels, Text);
    out += ",\n  \"bevels\": " + List(about.Bevels, Picture);
    out += ",\n  \"picture\": " + Picture(about.Picture);
    out += ",\n  \"okButton\": " + Text(about.OkButton);
    out += ",\n  \"okGlyph\": " + Quoted(about.OkGlyph);
    out += "},\n";

    const TAccessibleNames& names = AccessibleNames();
    out += "\"accessible\": {\"entryGroups\": " + List(names.EntryGroups, [](const TEntryGroup& group) {
        std::string entries;
        for (const char* entry : group.Entries)
            entries += (entries.empty() ? "" : ", ") + Quoted(entry);
        return "{\"caption\": " + Quoted(group.Caption) + ", \"entries\": [" + entries + "]}";
    });
    out += ",\n  \"splitter\": " + Quoted(UiText(names.Splitter)) + ", \"logo\": " + Quoted(UiText(names.Logo))
           + ", \"equation\": " + Quoted(UiText(names.Equation));
    const TRadioGroupPart& radioItems = main.RadioGroup;
    out += ",\n  \"radioItems\": [" + Quoted(RadioItemName(UiText(radioItems.Items[0])).c_str()) + ", "
           + Quoted(RadioItemName(UiText(radioItems.Items[1])).c_str()) + "]";
    out += ",\n  \"about\": " + Quoted(AboutDescription().c_str()) + "}}";
    return out;
}

} // namespace

int main()
{
    std::string out = "// Written by layout_export from rules/FormLayout.cpp and rules/UiTexts.cpp: do not edit.\n"
                      "const RK2_LAYOUTS = {";
    std::string texts = "const RK2_TEXTS = {";
    for (const TLanguage language : {lgRussian, lgEnglish})
    {
        SetUiLanguage(language);
        const std::string name = Quoted(LanguageName(language));
        out += (language == lgRussian ? "" : ",\n") + name + ": " + Layouts();
        std::string table;
        for (const TUiText& text : UiTexts())
            table += (table.empty() ? "" : ",\n  ") + Quoted(text.Russian) + ": " + Quoted(UiText(text.Russian));
        texts += (language == lgRussian ? "" : ",\n") + name + ": {" + table + "}";
    }
    out += "};\nconst RK2_LAYOUT = RK2_LAYOUTS[RK2_LANGUAGE];\n" + texts + "};\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
