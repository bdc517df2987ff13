#pragma once
// The pens and brushes that series settings name: a colour that may be left to
// the point being drawn, a line style, and the "small dots" look that lights
// every other pixel.

#include <QColor>

enum TChartPenStyle
{
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear
};

struct TChartPen
{
    bool Visible = true;
    QColor Color;  // invalid: the colour of the point being drawn
    TChartPenStyle Style = psSolid;
    bool SmallDots = false;  // wins over Style: every other pixel

    // Whether the pixel (x, y) of a line drawn with this pen is lit. Patterns run
    // along x + y, which follows both vertical and horizontal lines; their
    // lengths are in logical pixels, pixelRatio device pixels each. Small dots
    // are every other pixel of the device.
    bool Lights(int x, int y, double pixelRatio = 1.0) const;
    bool Draws() const { return Visible && Style != psClear; }
};

enum TChartBrushStyle
{
    bsSolid,
    bsClear
};

struct TChartBrush
{
    QColor Color;  // invalid: the colour of the point being drawn
    TChartBrushStyle Style = bsSolid;
};
