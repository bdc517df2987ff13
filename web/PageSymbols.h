#pragma once
// The symbols of the browser's language, set by the page before each press
// of Start: the entries are read and the run is spoken in them.

#include "NumberText.h"

TNumberSymbols& PageSymbols();
