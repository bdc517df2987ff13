/*
 * Clamps the dragged extent: with room 100, 29 collapses to 0 and 90 becomes 70.
 */
#include "SplitterRule.h"

#include <algorithm>

int SplitterSize(int size, int delta, int room)
{
    const int wanted = size + delta;
    if (wanted < kSplitterMinSize)
        return 0;
    return std::max(0, std::min(wanted, room - kSplitterMinSize));
}
