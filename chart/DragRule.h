#pragma once
// What a left drag over a result chart does, as every front end takes it:
// towards the lower right it zooms to its rectangle, towards the left or up
// it undoes the zoom; straight right or straight down (a rectangle with no
// height or width) and a click that does not move do nothing.

enum TDragOutcome { doNothing, doZoom, doUndoZoom };

// From the pixel the button went down at to the one it came up at.
TDragOutcome DragOutcome(int x0, int y0, int x1, int y1);
