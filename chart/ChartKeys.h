#pragma once
// The keys of a focused result chart, as every front end takes them: `+` and
// `-` zoom around the middle of the plot, the arrows pan, Home or `0` undo the
// zoom, the menu key and Shift+F10 open the chart's menu.

// `+` shows the middle 1/kKeyZoomFactor of the plot's width and height over
// the whole plot; `-` the reverse.
inline constexpr double kKeyZoomFactor = 2.0;

// An arrow moves the view by this share of the plot's width or height, the
// way the arrow points (what lay that way comes into the plot).
inline constexpr double kKeyPanFraction = 0.1;
