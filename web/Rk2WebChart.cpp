// The chart core's gestures and marks for the page (chart/): how far a key
// zooms or pans, how far a splitter goes, where a tick and its label go. The
// page forwards the key or the drag and acts on, or draws, the pixels given
// back, as the window does.

#include "ChartKeys.h"
#include "ChartLayout.h"
#include "DragRule.h"
#include "SplitterRule.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <iterator>

namespace
{

int Rect[4];
int Mark[8];

} // namespace

extern "C" {

// One arrow's move in pixels along a plot of this extent.
EMSCRIPTEN_KEEPALIVE int rk2_key_pan_pixels(int plotExtent)
{
    return KeyPanPixels(plotExtent);
}

// The pixel rectangle `+` (zoomIn 1) or `-` (0) zooms to over the plot's box:
// four ints, its first and last pixel's x and y.
EMSCRIPTEN_KEEPALIVE const int* rk2_key_zoom_rect(int left, int top, int width, int height, int zoomIn)
{
    const TPixelRect r = KeyZoomRect(TLayoutBox{left, top, width, height}, zoomIn != 0);
    Rect[0] = r.X0;
    Rect[1] = r.Y0;
    Rect[2] = r.X1;
    Rect[3] = r.Y1;
    return Rect;
}

// Where a tick at pixel and its label go beside the plot's box on a side
// (0 left, 1 right, 2 top, 3 bottom): eight ints, the tick's first and last
// pixel (x, y each), then the label's box.
EMSCRIPTEN_KEEPALIVE const int* rk2_axis_mark(int side, int left, int top, int width, int height, int pixel,
                                              int labelStart, int labelWidth, int labelHeight)
{
    const TAxisMark m = AxisMarkOf(side >= 0 && side < csSideCount ? static_cast<TChartSide>(side) : csBottom,
                                   TLayoutBox{left, top, width, height}, pixel, labelStart, labelWidth, labelHeight);
    const int values[8] = {m.X0, m.Y0, m.X1, m.Y1, m.Label.Left, m.Label.Top, m.Label.Width, m.Label.Height};
    std::copy(std::begin(values), std::end(values), Mark);
    return Mark;
}

// What a left drag from (x0, y0) to (x1, y1) does (DragOutcome): 0 nothing, 1
// zoom to its rectangle, 2 undo the zoom.
EMSCRIPTEN_KEEPALIVE int rk2_drag_outcome(int x0, int y0, int x1, int y1)
{
    return DragOutcome(x0, y0, x1, y1);
}

// The extent a splitter's part takes for a drag of delta pixels (SplitterSize).
EMSCRIPTEN_KEEPALIVE int rk2_splitter_size(int size, int delta, int room)
{
    return SplitterSize(size, delta, room);
}

} // extern "C"
