#pragma once
// A test fixture that takes the place of the real message boxes: every box
// the code under test asks for is kept in `shown` instead of appearing.

#include "MessageBoxes.h"

#include <gtest/gtest.h>

#include <vector>

class TShownBoxesTest : public testing::Test
{
protected:
    TShownBoxesTest()
        : previous(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown.push_back(r); }))
    {
    }
    ~TShownBoxesTest() override { SetMessageBoxPresenter(previous); }

    std::vector<TMessageBoxRequest> shown;
    TMessageBoxPresenter previous;
};
