#pragma once
// What the user's input does while a run goes on, the same in the window and
// in the page: what the run holds, what Esc ends, and which press of the
// button that stops the run counts.

#include <string>
#include <vector>

// The parts a run holds, by name: every entry and the method choice (the
// parts the Tab key visits but «Старт!», in their order). They
// show as unavailable (the toolkit's disabled look, which a screen reader
// announces) and take no input until the run has ended, so that the entries
// always say what the charts are drawing. The charts answer as usual. The
// window's «Старт!» is held too; the page's turns into «Стоп» and is not.
std::vector<std::string> PartsHeldDuringRun();

// Esc during a run: the innermost open thing takes it and does with it what
// it does at any other time (a menu or a message box closes, the About
// window stays open); only with nothing open does Esc end the run.
enum TEscapeTaker
{
    etRun,
    etMenu,
    etBox
};
TEscapeTaker EscapeTakerDuringRun(bool menuOpen, bool boxOpen);

// A press of the button that starts a run and, in the page, stops it counts
// only when it is a press of its own: never a repeat of a key held down
// (Enter repeats on the button), and during a run not the second click of
// the double click whose first click started it (a press within the
// double-click interval of the start). Stopping takes a deliberate press.
inline constexpr double kDoubleClickMilliseconds = 500;
bool StartButtonPressCounts(bool running, bool keyRepeat, double millisecondsSinceStartPress);
