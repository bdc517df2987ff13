#include "SpinEdit.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class SpinEditTest : public testing::Test
{
protected:
    SpinEditTest()
    {
        spin.SetBounds(1, 1000000000);
        spin.SetIncrement(1);
        spin.SetValue(100);
    }

    void SetText(const char* text) { spin.SetText(QString::fromUtf8(text)); }

    void LoseFocus()
    {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&spin, &focusOut);
    }

    TCSpinEdit spin;
};

TEST_F(SpinEditTest, StartsAtTheGivenValue)
{
    EXPECT_EQ(spin.text(), QStringLiteral("100"));
    EXPECT_EQ(spin.GetValue(), 100);
}

TEST_F(SpinEditTest, ReadsIntegersUnchangedAndAnythingElseAsTheMinimum)
{
    struct
    {
        const char* Text;
        int Value;
        const char* TextAfter;
    } const cases[] = {
        {"42", 42, "42"},
        {"0", 0, "0"},                      // below the bounds, still read as it is
        {"-7", -7, "-7"},
        {"2000000000", 2000000000, "2000000000"},
        {"3000000000", 1, "1"},             // beyond 32 bits
        {"abc", 1, "1"},
        {"", 1, "1"},
        {"1,5", 1, "1"},
        {"1e3", 1, "1"},
        {"+42", 42, "+42"},                 // a plus sign, as Qt's integers take it
        {"+-5", 1, "1"},                    // but not before a minus
        {"\u00a012 ", 12, "\u00a012 "},   // white space around, as Qt trims it
    };
    for (const auto& c : cases)
    {
        SetText(c.Text);
        EXPECT_EQ(spin.GetValue(), c.Value) << c.Text;
        EXPECT_EQ(spin.text(), QString::fromUtf8(c.TextAfter)) << c.Text;
    }
}

TEST_F(SpinEditTest, BringsItsTextIntoTheBoundsWhenItLosesTheFocus)
{
    struct
    {
        const char* Text;
        const char* TextAfter;
    } const cases[] = {
        {"0", "1"},
        {"-20", "1"},
        {"1000000001", "1000000000"},
        {"2147483647", "1000000000"},
        {"99999999999", "1"},
        {"x", "1"},
        {"55", "55"},
    };
    for (const auto& c : cases)
    {
        SetText(c.Text);
        LoseFocus();
        EXPECT_EQ(spin.text(), QString::fromUtf8(c.TextAfter)) << c.Text;
    }
}

TEST_F(SpinEditTest, ArrowKeysAndButtonsStepByOneWithinTheBounds)
{
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.GetValue(), 101);
    QTest::keyClick(&spin, Qt::Key_Down);
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.GetValue(), 99);

    spin.SetValue(1);
    spin.stepDown();
    EXPECT_EQ(spin.GetValue(), 1);
    spin.SetValue(1000000000);
    spin.stepUp();
    EXPECT_EQ(spin.GetValue(), 1000000000);

    SetText("0");  // stepping from outside the bounds lands inside them
    spin.stepUp();
    EXPECT_EQ(spin.GetValue(), 1);
}

// The entry is narrower than its largest value: whenever it is not being
// edited it shows the number from its first digit, not its last ones.
TEST(SpinEdit, ALongValueShowsFromItsFirstDigitOutsideEditing)
{
    QWidget window;
    TCSpinEdit& spin = *new TCSpinEdit(&window);
    spin.SetBounds(1, 1000000000);
    spin.setGeometry(0, 0, 73, 22);
    QLineEdit other(&window);
    other.move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* line = spin.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    auto showsFirstDigit = [&] { return line->cursorPosition() == 0 && line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 8; };

    other.setFocus();
    spin.SetValue(1000000000);
    EXPECT_TRUE(showsFirstDigit());
    for (const char* typed : {"1000000000", "99999999999", "123456789"})
    {
        spin.setFocus();
        line->selectAll();
        QTest::keyClicks(line, QString::fromLatin1(typed));
        other.setFocus();  // the focus leaves by Tab or a click elsewhere
        EXPECT_FALSE(spin.hasFocus());
        EXPECT_TRUE(showsFirstDigit()) << typed << " shown as " << line->text().toStdString();
        spin.stepBy(-1);  // the mouse wheel over the unfocused entry
        EXPECT_TRUE(showsFirstDigit()) << typed;
    }
    EXPECT_EQ(spin.GetValue(), 123456788);
}

} // namespace
