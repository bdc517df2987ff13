#pragma once
// The splitter between the result charts, as every front end drags it: the
// part it resizes keeps at least kSplitterMinSize pixels or, dragged below
// that, collapses to nothing; the parts beyond it keep kSplitterMinSize, so
// that no drag pushes them out of the window.

inline constexpr int kSplitterMinSize = 30;

// The resized part's new extent for a drag of delta pixels from its extent
// size now; room is the parent's extent less every other part docked on the
// same side (the splitter's own thickness included).
int SplitterSize(int size, int delta, int room);
