#pragma once
// What leaves the main window: pictures of its charts and the data of the run
// they show, through the charts' context menus.

#include "RunParams.h"

#include <cstdint>
#include <optional>

class TMForm;

// The parameter set of the run the charts show, copied when the run started;
// none before the first run.
std::optional<TRunParams>& ShownRunParams();
// Whether the user ended the run the charts show (Esc, a request to close):
// its data then end where its charts do.
bool& ShownRunStopped();
// The attempts the run the charts show made, when the user ended it: its
// attempts' file ends there.
std::int32_t& ShownRunAttempts();

class QString;

// Writes the CSV of the run the charts show, as rk2trace prints it for the same
// parameter set, up to the steps the charts show. Returns an empty text when
// the file was written, else the reason it was not.
QString WriteShownRunCsv(TMForm& form, const QString& path);
// The same for its attempts, as rk2trace --attempts prints them, up to the
// last attempt the run made.
QString WriteShownAttemptsCsv(const QString& path);

// Gives the three charts of the window their context menus.
void AttachResultChartMenus(TMForm& form);

// The two error charts on their logarithmic scale («Логарифмическая шкала»,
// --log-errors), or back on the linear one.
void SetErrorChartsLogarithmic(TMForm& form, bool logarithmic);
