#include "MessageBoxes.h"
#include "ShownBoxes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt)
{
    struct
    {
        const char* Message;
        const char* Shown;
    } const cases[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"", ""},
        {"Done.", "Done."},
        {"Wow!", "Wow!"},      // '!' lies below '.'
        {"a-", "a-"},          // so does '-'
        {"a/", "a/."},         // '/' lies above
        {"7", "7."},
        {"Ошибка", "Ошибка."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.Message)), QString::fromUtf8(c.Shown)) << c.Message;
}

// The file name without its folder, cut at its first full stop; every letter
// after the first in lower case, the first as it is.
TEST(ApplicationTitle, IsTheProgramFileNameCutAtItsFirstFullStop)
{
    struct
    {
        const char* Path;
        const char* Title;
    } const cases[] = {
        {"rk2demo", "rk2demo"},
        {"/usr/local/bin/rk2demo", "rk2demo"},
        {"./build/ui/rk2demo", "rk2demo"},
        {"RK2DEMO.EXE", "Rk2demo"},
        {"Rk2Demo", "Rk2demo"},
        {"/opt/a.b/my.prog.exe", "my"},   // the folder's full stop does not count
        {"/opt/Tarvik.Demo.exe", "Tarvik"},
        {"ДЕМО.exe", "Демо"},
        {"2RK", "2rk"},
        {".hidden", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitleFromPath(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Title)) << c.Path;
    // The running program's title comes from its own file.
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("toolkit_tests"));
}

using MessageBoxesTest = TShownBoxesTest;

TEST_F(MessageBoxesTest, MessagesAndErrorsGoThroughThePresenterWithTheTitle)
{
    ShowMessage(QStringLiteral("Введённые данные не имеют смысла!!!"));
    ShowErrorBox(QStringLiteral("Floating point overflow"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Kind, TMessageBoxKind::mbMessage);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Введённые данные не имеют смысла!!!"));
    EXPECT_EQ(shown[1].Kind, TMessageBoxKind::mbError);
    EXPECT_EQ(shown[1].Text, QStringLiteral("Floating point overflow."));
    for (const TMessageBoxRequest& request : shown)
        EXPECT_EQ(request.Caption, ApplicationTitle());
}

TEST_F(MessageBoxesTest, HandlerBoundaryShowsWhateverEscapesAndNothingElse)
{
    CallHandler([] {});
    EXPECT_TRUE(shown.empty());

    CallHandler([] { throw std::runtime_error("Floating point division by zero"); });
    CallHandler([] { throw 42; });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Kind, TMessageBoxKind::mbError);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(shown[1].Kind, TMessageBoxKind::mbError);
    EXPECT_EQ(shown[1].Text, QString());
}

} // namespace
