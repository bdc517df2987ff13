#pragma once
// What the page's chart layout (Rk2WebLayout.cpp) asks of its axes
// (Rk2WebAxes.cpp), by an axis' number; texts are measured by the page.

#include "AxisRule.h"

// The width the labels of a vertical axis take beside a plot plotHeight tall.
int AxisLabelWidth(int axis, const TAxisRange& range, int plotHeight, int chartWidth, int labelHeight);
// The width of the last label of a horizontal axis length pixels long.
int AxisLastLabelWidth(int axis, const TAxisRange& range, int length, int chartWidth);
