/*
 * Zooming needs both coordinates to grow; undoing needs only one to shrink.
 */
#include "DragRule.h"

TDragOutcome DragOutcome(int x0, int y0, int x1, int y1)
{
    if (x1 > x0 && y1 > y0)
        return doZoom;
    if (x1 < x0 || y1 < y0)
        return doUndoZoom;
    return doNothing;
}
