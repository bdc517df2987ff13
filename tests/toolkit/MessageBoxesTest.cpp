#include "MessageBoxes.h"
#include "ShownBoxes.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

// The real boxes belong to the window they are shown over: transient for it,
// so window managers give them no minimise button and keep them above it;
// they appear in the middle of the screen's available area, with their text
// in the middle of the box.
TEST(MessageBoxes, BoxesAreTransientForTheMainWindowAndCentred)
{
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    for (const TMessageBoxKind kind : {TMessageBoxKind::mbMessage, TMessageBoxKind::mbError})
        for (const char* text : {"Синтаксические ошибки во введённых данных!!!", "!", "Floating point overflow."})
        {
            SCOPED_TRACE(text);
            const std::unique_ptr<QMessageBox> box =
                MakeMessageBox({kind, ApplicationTitle(), QString::fromUtf8(text)});
            box->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
            EXPECT_EQ(box->windowType(), Qt::Dialog);
            ASSERT_NE(box->windowHandle(), nullptr);
            EXPECT_EQ(box->windowHandle()->transientParent(), mainWindow.windowHandle());

            const QPoint offCentre =
                box->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
            EXPECT_LE(offCentre.manhattanLength(), 1);

            const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            const QRect textBox = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                      QSize(textWidth, 1), label->geometry());
            const int left = textBox.left();
            const int right = box->width() - 1 - textBox.right();
            EXPECT_LE(std::abs(left - right), 1) << left << " " << right;
        }
}

// What a box quotes (an entry's text, a link's value) is shown as it is, never
// read as markup: the box's label draws what a plain label draws of it.
TEST(MessageBoxes, QuotedTextIsShownAsItIsNotAsMarkup)
{
    for (const char* text : {"«<b>1</b>»: нужно число", "«<font color=red>x</font>&amp;»", "«<br>»"})
    {
        SCOPED_TRACE(text);
        const std::unique_ptr<QMessageBox> box =
            MakeMessageBox({TMessageBoxKind::mbMessage, ApplicationTitle(), QString::fromUtf8(text)});
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QImage shown = label->grab().toImage();
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(text));
        EXPECT_EQ(shown, label->grab().toImage());
    }
}

} // namespace
