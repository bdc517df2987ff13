/*
 * Decides what input does during a run from its arguments and the form layout alone, keeping no
 * state between calls.
 */
#include "RunInput.h"

#include "FormLayout.h"

#include <string_view>

std::vector<std::string> PartsHeldDuringRun()
{
    const TMainFormLayout& layout = MainFormLayout();
    std::vector<std::string> parts;
    for (const char* name : layout.TabOrder)
        if (std::string_view(name) != layout.StartButton.Name)
            parts.emplace_back(name);
    return parts;
}

TEscapeTaker EscapeTakerDuringRun(bool menuOpen, bool boxOpen)
{
    // A menu opened over a box is the innermost.
    if (menuOpen)
        return etMenu;
    return boxOpen ? etBox : etRun;
}

bool StartButtonPressCounts(bool running, bool keyRepeat, double millisecondsSinceStartPress)
{
    if (keyRepeat)
        return false;
    // While running, a press 499 ms after the start is ignored and one at 500 counts.
    return !running || millisecondsSinceStartPress >= kDoubleClickMilliseconds;
}
