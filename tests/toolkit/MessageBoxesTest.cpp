#include "MessageBoxes.h"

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

TEST(ApplicationTitle, IsTheProgramFileNameCutAtItsFirstFullStop)
{
    struct
    {
        const char* Path;
        const char* Title;
    } const cases[] = {
        {"/usr/local/bin/rk2demo", "Rk2demo"},
        {"./build/ui/rk2demo", "Rk2demo"},
        {"RK2DEMO.EXE", "Rk2demo"},
        {"/opt/a.b/my.prog.exe", "My"},
        {"rk2demo", "Rk2demo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitleFromPath(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Title)) << c.Path;
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Toolkit_tests"));
}

class MessageBoxesTest : public testing::Test
{
protected:
    MessageBoxesTest()
        : previous(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown.push_back(r); }))
    {
    }
    ~MessageBoxesTest() override { SetMessageBoxPresenter(previous); }

    std::vector<TMessageBoxRequest> shown;
    TMessageBoxPresenter previous;
};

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
