#pragma once
// The window's entries filled from the run options of its command line
// (rules/RunOptions.h), and Start pressed once the window shows when asked.

#include "RunOptions.h"

#include <string>
#include <vector>

class TMForm;

// Writes each option's value into its entry in the locale's decimal
// separator, and selects the method; the other entries keep their defaults.
void FillEntries(TMForm& form, const TEntrySettings& settings);

// The entries as they are now, written as the run options' values (in the
// order of RunOptions(), a point for the decimal separator), and the method.
std::vector<std::string> EntryOptionValues(TMForm& form);
TMethodKind ChosenMethod(TMForm& form);

// The window's one choice of the exact solution (the charts' menu item
// «Точное решение: повышенной точности», --exact): what every Start from
// then on measures its run against.
TExactKind& ChosenExact();

// Presses Start as soon as the window's message loop runs, the window shown.
void PressStartWhenShown(TMForm& form);
