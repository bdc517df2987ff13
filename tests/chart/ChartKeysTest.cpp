// The chart keys' pixels, which both editions act on: an arrow's pan to the
// nearest pixel, and `+`/`-` rectangles centred on the plot.

#include "ChartKeys.h"
#include "DragRule.h"

#include <gtest/gtest.h>

TEST(KeyRule, AnArrowPansATenthOfThePlotToTheNearestPixel)
{
    const struct
    {
        int Extent, Pixels;
    } cases[] = {
        // Halves go up; integer division would give 79, 41, 33, 17, 7.
        {799, 80}, {415, 42}, {331, 33}, {336, 34}, {171, 17}, {175, 18}, {74, 7}, {76, 8}, {105, 11},
        // A plot squeezed to nothing still moves.
        {4, 1}, {1, 1}, {0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyPanPixels(c.Extent), c.Pixels) << c.Extent;
}

TEST(KeyRule, PlusAndMinusZoomAroundThePlotsMiddle)
{
    for (const TLayoutBox plot : {TLayoutBox{41, 25, 799, 171}, TLayoutBox{38, 20, 336, 76}, TLayoutBox{0, 0, 2, 3}}) {
        SCOPED_TRACE(plot.Width);
        const TPixelRect in = KeyZoomRect(plot, true), out = KeyZoomRect(plot, false);
        // The view spans the middles of its first and last pixel: half that
        // span or twice it, to the pixel, about the same middle.
        const double spanX = plot.Width - 1, spanY = plot.Height - 1;
        EXPECT_NEAR(in.X1 - in.X0, spanX / 2, 1);
        EXPECT_NEAR(in.Y1 - in.Y0, spanY / 2, 1);
        EXPECT_NEAR(out.X1 - out.X0, spanX * 2, 1);
        EXPECT_NEAR(out.Y1 - out.Y0, spanY * 2, 1);
        for (const TPixelRect& r : {in, out}) {
            EXPECT_NEAR(r.X0 + r.X1, 2 * plot.Left + spanX, 1);
            EXPECT_NEAR(r.Y0 + r.Y1, 2 * plot.Top + spanY, 1);
        }
        EXPECT_GE(in.X0, plot.Left);
        EXPECT_LE(in.X1, plot.Left + plot.Width - 1);
        EXPECT_LT(out.X0, plot.Left);
        EXPECT_GT(out.Y1, plot.Top + plot.Height - 1);
    }
    // Pixels 41..839: the middle half is 241..640.
    const TPixelRect in = KeyZoomRect(TLayoutBox{41, 25, 799, 171}, true);
    EXPECT_EQ(in.X0, 241);
    EXPECT_EQ(in.X1, 640);
}

TEST(DragRule, TowardsTheLowerRightZoomsLeftOrUpUndoesItAndNothingElseActs)
{
    const struct
    {
        int X1, Y1;
        TDragOutcome Expected;
    } cases[] = {
        // From (100, 50).
        {180, 90, doZoom},     {101, 51, doZoom},
        {60, 20, doUndoZoom},  {60, 90, doUndoZoom}, {180, 20, doUndoZoom},
        {60, 50, doUndoZoom},  {100, 20, doUndoZoom},
        {180, 50, doNothing},  {100, 90, doNothing}, {100, 50, doNothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DragOutcome(100, 50, c.X1, c.Y1), c.Expected) << c.X1 << ", " << c.Y1;
}
