#pragma once
// What leaves the main window: pictures of its charts and the data of the run
// they show, through the charts' context menus.

#include "RunParams.h"

#include <optional>

class TMForm;

// The parameter set of the run the charts show, copied when the run started;
// none before the first run.
std::optional<TRunParams>& ShownRunParams();

// Gives the three charts of the window their context menus.
void AttachResultChartMenus(TMForm& form);
