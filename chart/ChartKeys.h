#pragma once
// The keys of a focused result chart, as every front end takes them: `+` and
// `-` zoom around the middle of the plot, the arrows pan, Home or `0` undo the
// zoom, the menu key and Shift+F10 open the chart's menu. The front ends turn
// a key into the pixels below and act on them as on the mouse's gesture.

#include "ChartLayout.h"  // TLayoutBox

// `+` shows the middle 1/kKeyZoomFactor of the plot's width and height over
// the whole plot; `-` the reverse.
inline constexpr double kKeyZoomFactor = 2.0;

// An arrow moves the view by this share of the plot's width or height, the
// way the arrow points (what lay that way comes into the plot).
inline constexpr double kKeyPanFraction = 0.1;

// One arrow's move in pixels along a plot of this extent: its share, to the
// nearest pixel, and never less than one pixel.
int KeyPanPixels(int plotExtent);

// A rectangle of plot pixels, its corners included.
struct TPixelRect
{
    int X0, Y0, X1, Y1;
};

// The rectangle `+` (zoomIn) or `-` zooms to, as a drag over it would: the
// middle 1/kKeyZoomFactor of the plot, or kKeyZoomFactor times the plot around
// its middle.
TPixelRect KeyZoomRect(const TLayoutBox& plot, bool zoomIn);
