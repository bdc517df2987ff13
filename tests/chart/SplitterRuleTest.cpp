// The splitter's bounds, which both editions drag by: the resized part keeps
// at least the minimum or collapses, and leaves the minimum to the far side.

#include "SplitterRule.h"

#include <gtest/gtest.h>

TEST(SplitterRule, TheResizedPartStaysBetweenItsBounds)
{
    // The trajectory chart under Splitter1: 264 pixels, 422 of room below the top panel and the splitter.
    const struct
    {
        const char* What;
        int Size, Delta, Room, Expected;
    } cases[] = {
        {"not moved", 264, 0, 422, 264},
        {"a little down", 264, 50, 422, 314},
        {"far down: the far side keeps its minimum", 264, 2000, 422, 392},
        {"to the bound exactly", 264, 128, 422, 392},
        {"up to the minimum", 264, -234, 422, 30},
        {"below the minimum: collapsed", 264, -235, 422, 0},
        {"far up", 264, -2000, 422, 0},
        {"out of collapse again", 0, 40, 422, 40},
        {"no room at all", 100, 10, 20, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitterSize(c.Size, c.Delta, c.Room), c.Expected) << c.What;
}
