// The chart core's gestures for the page (chart/): how far a key zooms or
// pans, how far a splitter goes. The page forwards the key or the drag and
// acts on the pixels given back, as the window does.

#include "ChartKeys.h"
#include "SplitterRule.h"

#include <emscripten/emscripten.h>

namespace
{

int Rect[4];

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

// The extent a splitter's part takes for a drag of delta pixels (SplitterSize).
EMSCRIPTEN_KEEPALIVE int rk2_splitter_size(int size, int delta, int room)
{
    return SplitterSize(size, delta, room);
}

} // extern "C"
