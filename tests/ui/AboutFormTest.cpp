// The About window: created by the first click on the logo, modal, reused.

#include "AboutForm.h"
#include "MainForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Clicks the logo and, once the About window's modal loop runs, does what
// the user would do there. The About window's loop can only be reached
// from inside itself, hence the zero-delay call.
void ClickLogoAndThen(TMForm& form, std::function<void(TFormAbout&)> inside)
{
    // The lambda can capture these locals by reference because it runs inside the click below,
    // before this function returns.
    bool reached = false;
    // It has to be queued before the click, which does not return until the modal window is
    // closed.
    QTimer::singleShot(0, [&] {
        reached = true;
        // A failed assertion here leaves only the lambda, not the calling test.
        ASSERT_TRUE(FormAbout);
        inside(*FormAbout);
        if (FormAbout->isVisible())  // a failed expectation must not hang the test
            FormAbout->done(QDialog::Rejected);
    });
    // The point is the middle of the 80 by 80 logo.
    QTest::mouseClick(form.ImgProgLogo, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_TRUE(reached);
    EXPECT_FALSE(FormAbout->isVisible());
}

// Three rounds on one form close the window in three ways: a click on OK, the Return key and the
// close box. After each, the next click must bring back the same object.
TEST(AboutForm, IsCreatedOnTheFirstClickAndReusedAtThePlaceItWasClosed)
{
    TMForm form;
    form.show();
    // Showing the main form alone must not create the window.
    EXPECT_FALSE(FormAbout);

    QPoint centred;
    ClickLogoAndThen(form, [&](TFormAbout& about) {
        EXPECT_TRUE(about.isVisible());
        EXPECT_TRUE(about.isModal());
        EXPECT_EQ(about.parent(), &form);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("О программе..."));
        EXPECT_EQ(about.size(), QSize(427, 135));
        EXPECT_NEAR(about.windowOpacity(), 220.0 / 255.0, 0.01);
        // Manhattan length adds both axes, so the limit forgives one pixel of rounding in one
        // direction, not in both.
        const QPoint offCentre = about.frameGeometry().center()
                                 - QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 1);
        centred = about.pos();
        EXPECT_EQ(about.focusWidget(), about.BitBtn1);
        EXPECT_TRUE(about.BitBtn1->isDefault());

        // A plain QDialog closes on Escape; this one must stay open.
        QTest::keyClick(&about, Qt::Key_Escape);
        EXPECT_TRUE(about.isVisible());

        // The shift makes the two outcomes differ: a window centred again on reopening would fail
        // the position check of the second round.
        about.move(centred + QPoint(-100, 60));  // the user moves it away
        QTest::mouseClick(about.BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
    });
    // Taken only now, since the pointer is null until the first click.
    TFormAbout* const first = FormAbout;

    ClickLogoAndThen(form, [&](TFormAbout& about) {
        EXPECT_EQ(&about, first);
        EXPECT_EQ(about.pos(), centred + QPoint(-100, 60));
        EXPECT_EQ(about.focusWidget(), about.BitBtn1);
        // The key goes to the dialog, not to the button, so it closes the window only through the
        // default button.
        QTest::keyClick(&about, Qt::Key_Return);  // OK is the default button
        EXPECT_FALSE(about.isVisible());
    });

    ClickLogoAndThen(form, [&](TFormAbout& about) {
        EXPECT_EQ(&about, first);
        EXPECT_TRUE(about.close());  // the close box
    });
    // The close box must hide the window, not delete it.
    EXPECT_EQ(FormAbout, first);
}

// The window is built directly and never shown, so all of this must be in place once its
// constructor returns.
TEST(AboutForm, ShowsItsTextsAndPictures)
{
    TMForm form;
    TFormAbout about(&form);
    struct
    {
        QLabel* Label;
        const char* Text;
        QRect Place;
        bool Bold;
    } const labels[] = {
        {about.Label2, "Разработчик программы:", {16, 51, 153, 13}, true},
        {about.Label3, "Команда rk2demo", {180, 51, 105, 13}, false},
        {about.Label5, "Среда разработки:", {55, 67, 114, 13}, true},
        {about.Label4, "C++20, Qt 6", {180, 67, 111, 13}, false},
        {about.Label10, "Дата реализации: ", {60, 82, 113, 13}, true},
        {about.Label11, "11 мая 2005 г.", {180, 82, 73, 13}, false},
        {about.Label8, "Web - сайт: ", {99, 98, 74, 13}, true},
    };
    for (const auto& l : labels)
    {
        EXPECT_EQ(l.Label->text(), QString::fromUtf8(l.Text));
        EXPECT_EQ(l.Label->geometry(), l.Place) << l.Text;
        EXPECT_EQ(l.Label->font().bold(), l.Bold) << l.Text;
        // pixelSize() gives -1 for a font set in points, so this also requires a size in pixels.
        EXPECT_EQ(l.Label->font().pixelSize(), 11) << l.Text;
        // Up to 3 pixels of overrun pass: Label3, 105 wide, may hold text 108 wide.
        EXPECT_LE(l.Label->fontMetrics().horizontalAdvance(l.Label->text()), l.Place.width() + 3) << l.Text;
    }
    EXPECT_EQ(about.Label1->text(), QStringLiteral("Tarvik Method Demonstration"));
    EXPECT_EQ(about.Label1->geometry(), QRect(8, 8, 305, 23));
    EXPECT_TRUE(about.Label1->font().underline());
    EXPECT_GE(about.Label1->font().weight(), QFont::Black);
    EXPECT_TRUE(about.Label9->font().underline());
    EXPECT_EQ(about.Label9->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(about.Label9->geometry().topLeft(), QPoint(180, 98));

    EXPECT_EQ(about.Bevel1->geometry(), QRect(5, 4, 311, 126));
    EXPECT_EQ(about.Bevel2->geometry(), QRect(8, 35, 305, 12));
    EXPECT_EQ(about.Bevel2->Shape(), TBevel::bsTopLine);
    EXPECT_EQ(about.Bevel3->geometry(), QRect(321, 4, 102, 102));
    // The picture sits one pixel inside Bevel3 on every side: 322 to 422 within 321 to 423 across.
    EXPECT_EQ(about.Image1->geometry(), QRect(322, 5, 100, 100));
    EXPECT_FALSE(about.Image1->pixmap().isNull());
    EXPECT_EQ(about.BitBtn1->geometry(), QRect(321, 109, 102, 25));
    EXPECT_EQ(about.BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_FALSE(about.BitBtn1->icon().isNull());
    // The search is recursive, so nested widgets count too.
    for (QWidget* part : about.findChildren<QWidget*>())
        EXPECT_TRUE(part->toolTip().isEmpty());
}

} // namespace
