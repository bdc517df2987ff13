// What input does during a run, as both editions follow it.

#include "ChartMenu.h"
#include "FormLayout.h"
#include "RunInput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(RunInput, ARunHoldsEveryEntryAndTheMethodButNotTheStartButton)
{
    const TMainFormLayout& layout = MainFormLayout();
    // The expected names come from the form's layout, so an edit added there must also be held
    // without a change here.
    std::set<std::string> expected{layout.SpinEdit.Name, layout.RadioGroup.Name};
    for (const TTextPart& edit : layout.Edits)
        expected.insert(edit.Name);
    const std::vector<std::string> held = PartsHeldDuringRun();
    EXPECT_EQ(std::set<std::string>(held.begin(), held.end()), expected);
    // The set drops repeats; equal sizes show that no part is listed twice.
    EXPECT_EQ(held.size(), expected.size());
}

TEST(RunInput, EscGoesToTheInnermostOpenThingAndEndsTheRunOnlyWithNothingOpen)
{
    // The arguments are an open menu, then an open box. With both open the menu takes the key
    // first, so closing everything and ending the run takes three presses.
    EXPECT_EQ(EscapeTakerDuringRun(false, false), etRun);
    EXPECT_EQ(EscapeTakerDuringRun(true, false), etMenu);
    EXPECT_EQ(EscapeTakerDuringRun(false, true), etBox);
    EXPECT_EQ(EscapeTakerDuringRun(true, true), etMenu);
}

TEST(RunInput, OnlyAPressOfItsOwnCounts)
{
    // A repeat never counts, however long ago the last press was. During a run the limit itself
    // counts and one millisecond less does not; with no run the time is of no matter.
    const struct { bool Running, Repeat; double Since; bool Counts; } cases[] = {
        {false, false, 0, true},  // a press that starts a run, however soon after the last
        {false, true, 1e9, false},  // a key held down presses once
        {true, true, 1e9, false},
        {true, false, 0, false},  // the double click's second click
        {true, false, kDoubleClickMilliseconds - 1, false},
        {true, false, kDoubleClickMilliseconds, true},
        {true, false, 1e300, true},  // a run started from a link: no press before it
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartButtonPressCounts(c.Running, c.Repeat, c.Since), c.Counts)
            << c.Running << ' ' << c.Repeat << ' ' << c.Since;
}

TEST(ChartMenu, NoDataIsSavedBeforeARunOrDuringOneAndOnlyAZoomedChartUnZooms)
{
    // All eight states are tried, including a running chart that has no run yet.
    for (const bool hasRun : {false, true})
        for (const bool running : {false, true})
            for (const bool zoomed : {false, true}) {
                const TChartMenuState state{hasRun, running, zoomed};
                // Saving is open in two of the eight: a run is there, none is going on, zoomed or
                // not.
                for (const TChartMenuAction save : {cmSaveData, cmSaveAttempts})
                    EXPECT_EQ(ChartMenuItemEnabled(save, state), hasRun && !running);
                EXPECT_EQ(ChartMenuItemEnabled(cmUndoZoom, state), zoomed);
                for (const TChartMenuAction always : {cmCopyPicture, cmSavePicture, cmCopyLink})
                    EXPECT_TRUE(ChartMenuItemEnabled(always, state));
            }
}
