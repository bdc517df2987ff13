// Main of the widget tests (toolkit and windows). They run without a display
// and, unless a test puts another
// locale in place, under a Russian numeric locale: the texts the tests type
// are written with its decimal comma. Qt reads it from the environment when
// the application object starts.

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
