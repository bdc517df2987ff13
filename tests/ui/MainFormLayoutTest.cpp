// The main window's layout: parts, places, texts, fonts, docking, splitters,
// tab order and focus.

#include "MainForm.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Checks where the main window's parts sit, how they look, and how they answer resizing, splitter
// drags and the keyboard. Two tables hold the expected state, Places for the parts and Labels for
// the captions, and each row reaches its widget through a lambda that takes the form. The tests
// compare these tables or their own case lists with the window the fixture has already shown.
// Splitter drags go through SplitterDrag, which sends the mouse events a user would cause, on a
// new window for each case. The focus tests need an active window before they press a key.
class MainFormLayoutTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each TEST_F, so a resize or a changed text in one test
    // can't reach the next. The form is shown here because Qt holds back resize events from
    // widgets not yet shown, and keyboard focus needs a visible window.
    MainFormLayoutTest() { form.show(); }

    TMForm form;
};

// A row of the geometry table. The widget is looked up from the form handed in at test time, so
// the table can be a constant built before any form exists.
struct TPartPlace
{
    const char* Name;
    std::function<QWidget*(TMForm&)> Part;
    std::function<QWidget*(TMForm&)> Parent;
    // Class name handed to QObject::inherits, so a subclass of it passes too.
    const char* Kind;
    // Relative to Parent, not to the window: bbtnCalcStart at (512, 84) in panMetContr is at (754,
    // 85) in the window, after adding that panel's (242, 1).
    QRect Place;
};

// Expands to two initializers, Name and Part, so the name in a failure message can't differ from
// the member that was tested.
#define PART(name) #name, [](TMForm& f) -> QWidget* { return f.name; }
#define PARENT(name) [](TMForm& f) -> QWidget* { return f.name; }
#define FORM [](TMForm& f) -> QWidget* { return &f; }

// Everything but the labels, which size themselves to their text.
const TPartPlace Places[] = {
    {PART(panTopContr), FORM, "TPanel", {0, 0, 850, 169}},
    {PART(panEquation), PARENT(panTopContr), "TPanel", {1, 1, 241, 167}},
    {PART(panMetContr), PARENT(panTopContr), "TPanel", {242, 1, 607, 167}},
    {PART(chartPath), FORM, "TChart", {0, 169, 850, 264}},
    {PART(Splitter1), FORM, "TSplitter", {0, 433, 850, 3}},
    {PART(panLeftChart), FORM, "TPanel", {0, 436, 473, 158}},
    {PART(chartDiff), PARENT(panLeftChart), "TChart", {1, 1, 471, 156}},
    {PART(Splitter2), FORM, "TSplitter", {473, 436, 3, 158}},
    {PART(chartGlobDiff), FORM, "TChart", {476, 436, 374, 158}},
    {PART(imgEquation), PARENT(panEquation), "TImage", {6, 27, 228, 87}},
    {PART(edParamA), PARENT(panEquation), "QLineEdit", {128, 119, 105, 21}},
    {PART(edTime), PARENT(panMetContr), "QLineEdit", {204, 30, 45, 21}},
    {PART(edBordAqq), PARENT(panMetContr), "QLineEdit", {436, 29, 69, 21}},
    {PART(edXmin), PARENT(panMetContr), "QLineEdit", {164, 59, 85, 21}},
    {PART(edYmin), PARENT(panMetContr), "QLineEdit", {300, 59, 85, 21}},
    {PART(edXmax), PARENT(panMetContr), "QLineEdit", {164, 83, 85, 21}},
    {PART(edYmax), PARENT(panMetContr), "QLineEdit", {300, 83, 85, 21}},
    {PART(edX0), PARENT(panMetContr), "QLineEdit", {164, 111, 85, 21}},
    {PART(edY0), PARENT(panMetContr), "QLineEdit", {300, 111, 85, 21}},
    {PART(edStartStep), PARENT(panMetContr), "QLineEdit", {110, 141, 51, 21}},
    {PART(edLocDifParam), PARENT(panMetContr), "QLineEdit", {320, 139, 65, 21}},
    {PART(cspedStepsNum), PARENT(panMetContr), "TCSpinEdit", {528, 139, 73, 22}},
    {PART(rgrMetChoose), PARENT(panMetContr), "TRadioGroup", {400, 55, 105, 77}},
    {PART(ImgProgLogo), PARENT(panMetContr), "TImage", {514, 2, 80, 80}},
    {PART(bbtnCalcStart), PARENT(panMetContr), "QPushButton", {512, 84, 86, 49}},
};

// fRegular is 11 pixels plain, fBold 11 pixels bold, fHeading 16 pixels bold and underlined; the
// label test turns the case into these numbers.
enum TFontCase { fRegular, fBold, fHeading };

struct TLabelCase
{
    const char* Name;
    std::function<QLabel*(TMForm&)> Part;
    std::function<QWidget*(TMForm&)> Parent;
    // Position and height must match exactly, while the width is only the least the label may
    // have.
    QRect Place;
    const char* Text;
    TFontCase Font;
};

// Like PART, but without a fixed return type, so Part gets the QLabel* whose text the test reads
// without a cast.
#define LABEL(name) #name, [](TMForm& f) { return f.name; }

const TLabelCase Labels[] = {
    {LABEL(labDifEq), PARENT(panEquation), {8, 3, 221, 20}, "Дифференциальное ур-е:", fHeading},
    {LABEL(labParamA), PARENT(panEquation), {23, 124, 75, 13}, "Параметр a:", fBold},
    {LABEL(labVarConv), PARENT(panEquation), {20, 146, 197, 13}, "Замена переменных: X' = Y;   Y' = F(Y) ;", fRegular},
    {LABEL(labMetParam), PARENT(panMetContr), {8, 4, 279, 20}, "Параметры метода Рунге-Кутта:", fHeading},
    {LABEL(labTimeSpan), PARENT(panMetContr), {8, 33, 110, 13}, "Отрезок времени:", fBold},
    {LABEL(labTime), PARENT(panMetContr), {124, 33, 73, 13}, "[0, T], где  T = ", fRegular},
    {LABEL(labBordAqq), PARENT(panMetContr), {256, 33, 176, 13}, "Точность выхода на границу:", fBold},
    {LABEL(labBord), PARENT(panMetContr), {8, 64, 108, 13}, "Границы области:", fBold},
    {LABEL(labXmin), PARENT(panMetContr), {124, 64, 35, 13}, "Xmin = ", fRegular},
    {LABEL(labYmin), PARENT(panMetContr), {260, 64, 35, 13}, "Ymin = ", fRegular},
    {LABEL(labXmax), PARENT(panMetContr), {124, 88, 38, 13}, "Xmax = ", fRegular},
    {LABEL(labYmax), PARENT(panMetContr), {260, 88, 38, 13}, "Ymax = ", fRegular},
    {LABEL(labStartVal), PARENT(panMetContr), {9, 114, 123, 13}, "Начальные условия:", fBold},
    {LABEL(labX0), PARENT(panMetContr), {136, 116, 25, 13}, "X0 = ", fRegular},
    {LABEL(labY0), PARENT(panMetContr), {272, 116, 25, 13}, "Y0 = ", fRegular},
    {LABEL(labStartStep), PARENT(panMetContr), {9, 143, 97, 13}, "Начальный шаг:", fBold},
    {LABEL(labLocDifParam), PARENT(panMetContr), {166, 143, 154, 13}, "Контроль лок. погреш-ти:", fBold},
    {LABEL(labIterNum), PARENT(panMetContr), {395, 143, 129, 13}, "Число шагов метода:", fBold},
};

// QFont::pixelSize() gives -1 for a font sized in points, so this also demands that the size was
// set in pixels. Italic has no parameter because no checked font may have it.
void ExpectFont(const QFont& font, int pixelSize, bool bold, bool underline, const char* name)
{
    EXPECT_EQ(font.pixelSize(), pixelSize) << name;
    EXPECT_EQ(font.bold(), bold) << name;
    EXPECT_EQ(font.underline(), underline) << name;
    EXPECT_FALSE(font.italic()) << name;
}

TEST_F(MainFormLayoutTest, PartsSitWhereTheLayoutPutsThem)
{
    for (const TPartPlace& p : Places)
    {
        QWidget* part = p.Part(form);
        // Stops the test here, since the lines below dereference the pointer.
        ASSERT_NE(part, nullptr) << p.Name;
        EXPECT_TRUE(part->inherits(p.Kind)) << p.Name << " is a " << part->metaObject()->className();
        EXPECT_EQ(part->parentWidget(), p.Parent(form)) << p.Name;
        EXPECT_EQ(part->geometry(), p.Place) << p.Name;
    }
}

TEST_F(MainFormLayoutTest, LabelsShowTheirTextsInTheirFonts)
{
    for (const TLabelCase& l : Labels)
    {
        QLabel* label = l.Part(form);
        ASSERT_NE(label, nullptr) << l.Name;
        EXPECT_EQ(label->parentWidget(), l.Parent(form)) << l.Name;
        EXPECT_EQ(label->text(), QString::fromUtf8(l.Text)) << l.Name;
        EXPECT_EQ(label->pos(), l.Place.topLeft()) << l.Name;
        EXPECT_EQ(label->height(), l.Place.height()) << l.Name;
        // A label may be wider than at design, only as wide as its text needs.
        EXPECT_GE(label->width(), l.Place.width()) << l.Name;
        // For example, labTime is 73 pixels wide at design; where the platform's font needs 78,
        // the label must be exactly 78, neither cut nor with slack.
        if (label->width() > l.Place.width())
        {
            EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << l.Name;
        }
        // QRect::right() is left + width - 1. In panMetContr, 607 wide, a label may reach column
        // 605 at most, which leaves column 606, the panel's edge, uncovered.
        EXPECT_LE(label->geometry().right(), l.Parent(form)->width() - 2) << l.Name;
        ExpectFont(label->font(), l.Font == fHeading ? 16 : 11, l.Font != fRegular, l.Font == fHeading, l.Name);
    }
}

TEST_F(MainFormLayoutTest, WindowEntriesAndButtonsHaveTheirTextsAndFonts)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Метод Рунге-Кутта 2-го порядка с контролем погрешности на шаге"));
    EXPECT_EQ(form.size(), QSize(850, 612));
    EXPECT_EQ(form.minimumSize(), QSize(850, 484));  // 858 x 518 with the design frame
    ExpectFont(form.font(), 11, false, false, "MForm");

    // The texts are compared, not the numbers, so "1,0" and "0,0" must keep their decimal comma
    // and trailing zero.
    const std::pair<QLineEdit*, const char*> defaults[] = {
        {form.edParamA, "1,0"}, {form.edXmin, "-5"},         {form.edXmax, "5"},
        {form.edYmin, "-6"},    {form.edYmax, "6"},          {form.edTime, "8"},
        {form.edX0, "0,0"},     {form.edY0, "-5,5"},         {form.edLocDifParam, "0,0001"},
        {form.edStartStep, "0,001"}, {form.edBordAqq, "0,0001"},
    };
    for (const auto& [edit, text] : defaults)
        EXPECT_EQ(edit->text(), QString::fromUtf8(text)) << text;
    EXPECT_EQ(form.cspedStepsNum->GetValue(), 100);
    EXPECT_EQ(form.cspedStepsNum->MinValue(), 1);
    // The bounds make 1000000000 the longest legal value, ten digits; TheBudgetShowsEveryDigit
    // checks that it fits the edit.
    EXPECT_EQ(form.cspedStepsNum->MaxValue(), 1000000000);
    EXPECT_EQ(form.cspedStepsNum->Increment(), 1);

    EXPECT_EQ(form.rgrMetChoose->title(), QStringLiteral("Выбор метода:"));
    // Must hold before Item(0) and Item(1) are used below.
    ASSERT_EQ(form.rgrMetChoose->ItemCount(), 2);
    EXPECT_EQ(form.rgrMetChoose->Item(0)->text(), QStringLiteral("Метод № 1;"));
    EXPECT_EQ(form.rgrMetChoose->Item(1)->text(), QStringLiteral("Метод № 2;"));
    EXPECT_EQ(form.rgrMetChoose->ItemIndex(), 0);
    ExpectFont(form.rgrMetChoose->font(), 11, true, false, "rgrMetChoose");
    ExpectFont(form.rgrMetChoose->Item(1)->font(), 11, true, false, "rgrMetChoose item");

    EXPECT_EQ(form.bbtnCalcStart->text(), QStringLiteral("Старт!"));
    EXPECT_FALSE(form.bbtnCalcStart->icon().isNull());
    EXPECT_FALSE(form.bbtnCalcStart->isDefault());
    ExpectFont(form.bbtnCalcStart->font(), 16, true, false, "bbtnCalcStart");

    EXPECT_EQ(form.panLeftChart->Caption(), QStringLiteral("panLeftChart"));
    // Splitter1 is a horizontal bar dragged up and down, hence the vertical split cursor;
    // Splitter2 is the upright one.
    EXPECT_EQ(form.Splitter1->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(form.Splitter2->cursor().shape(), Qt::SplitHCursor);
    EXPECT_FALSE(form.imgEquation->pixmap().isNull());
    EXPECT_FALSE(form.ImgProgLogo->pixmap().isNull());
}

// The budget reads whole at every value it can take, also when typed wider
// than its bounds: 10^8 and 10^9 are told apart, not both cut to "10000000".
// A number that fits keeps the window's font.
TEST_F(MainFormLayoutTest, TheBudgetShowsEveryDigit)
{
    // The spin edit's inner line edit. Its font is read anew for each text, because it may change
    // with the length of the number.
    QLineEdit& line = *form.cspedStepsNum->findChild<QLineEdit*>();
    // From 3 to 11 characters. The last one lies below the minimum of 1 and is set as text, not as
    // a value, as typing would leave it.
    const char* const texts[] = {"100", "99999999", "100000000", "999999999", "1000000000", "-2000000000"};
    for (const char* text : texts)
    {
        form.cspedStepsNum->SetText(QString::fromLatin1(text));
        const int width = QFontMetrics(line.font()).horizontalAdvance(line.text());
        // The 5 pixels are room beside the digits: a text that only just fills the edit fails.
        EXPECT_LE(width + 5, line.contentsRect().width()) << text;
        // Shrinking has a floor, so a number can't be made to fit by becoming too small to read.
        EXPECT_GE(QFontInfo(line.font()).pixelSize(), 7) << text;
    }
    // The order matters: the longest value comes first, then a short one, so the font must return
    // to 11 pixels and not stay at the size the long number needed.
    form.cspedStepsNum->SetValue(1000000000);
    form.cspedStepsNum->SetValue(100);
    EXPECT_EQ(QFontInfo(line.font()).pixelSize(), 11);
}

TEST_F(MainFormLayoutTest, OnlyTheLogoHasAHint)
{
    EXPECT_EQ(form.ImgProgLogo->toolTip(), QStringLiteral("Инфа о программе ... Click it !"));
    // findChildren goes down the whole tree, so inner widgets such as the spin edit's line edit
    // and the radio buttons are covered. The form itself is not in that list and is checked after
    // the loop.
    for (QWidget* part : form.findChildren<QWidget*>())
        if (part != form.ImgProgLogo)
        {
            EXPECT_TRUE(part->toolTip().isEmpty()) << part->metaObject()->className();
        }
    EXPECT_TRUE(form.toolTip().isEmpty());
}

TEST_F(MainFormLayoutTest, OnlyTheBottomRowGrowsInHeightAndTheRightPartsInWidth)
{
    // BottomRow is the client height less 454, that is 169 + 264 + 3 above the row and 18 below
    // it: 612 gives 158, and 484 gives 30, the same minimum the splitters keep.
    struct
    {
        QSize Client;
        int BottomRow;
    } const cases[] = {
        {{850, 612}, 158},
        {{1000, 718}, 264},
        {{850, 484}, 30},   // the smallest window
        {{1300, 918}, 464},
    };
    // Taken before the first resize: the button must hold its place inside panMetContr even though
    // that panel widens.
    const QRect startPlace = form.bbtnCalcStart->geometry();
    // One window goes through all the sizes, growing, shrinking and growing again, so a place that
    // depended on the size before would show.
    for (const auto& c : cases)
    {
        form.resize(c.Client);
        const int width = c.Client.width();
        const int height = c.Client.height();
        EXPECT_EQ(form.panTopContr->geometry(), QRect(0, 0, width, 169)) << width;
        EXPECT_EQ(form.panEquation->geometry(), QRect(1, 1, 241, 167)) << width;
        // The 243 is 242 pixels to the left of the panel and 1 to its right, so a width of 1000
        // gives 757.
        EXPECT_EQ(form.panMetContr->geometry(), QRect(242, 1, width - 243, 167)) << width;
        EXPECT_EQ(form.chartPath->geometry(), QRect(0, 169, width, 264)) << width;
        EXPECT_EQ(form.Splitter1->geometry(), QRect(0, 433, width, 3)) << width;
        EXPECT_EQ(form.panLeftChart->geometry(), QRect(0, 436, 473, c.BottomRow)) << width;
        EXPECT_EQ(form.chartDiff->geometry(), QRect(1, 1, 471, c.BottomRow - 2)) << width;
        EXPECT_EQ(form.Splitter2->geometry(), QRect(473, 436, 3, c.BottomRow)) << width;
        EXPECT_EQ(form.chartGlobDiff->geometry(), QRect(476, 436, width - 476, c.BottomRow)) << width;
        // The run's line under the charts keeps its height.
        EXPECT_EQ(form.panRunState->geometry(), QRect(0, height - 18, width, 18)) << width;
        EXPECT_EQ(form.labRunState->geometry().topLeft(), QPoint(6, 2)) << width;
        EXPECT_EQ(form.bbtnCalcStart->geometry(), startPlace) << width;
        // Checks the table row itself, so a new case whose two numbers don't agree fails here.
        EXPECT_EQ(height, 436 + c.BottomRow + 18);
    }
}

// Drags a splitter by the mouse: press, move, release.
class SplitterDrag
{
public:
    explicit SplitterDrag(TSplitter* splitter) : splitter_(splitter) {}

    void Press() { Send(QEvent::MouseButtonPress, QPoint(), Qt::LeftButton); }
    // Both this delta and the one in ReleaseAt count from the press point, not from the last
    // position, so a release with the same delta adds no further movement.
    void MoveBy(QPoint delta) { Send(QEvent::MouseMove, delta, Qt::NoButton); }
    void ReleaseAt(QPoint delta) { Send(QEvent::MouseButtonRelease, delta, Qt::LeftButton); }

private:
    // Builds one event in local and global coordinates and delivers it with sendEvent, which
    // returns only after the splitter has handled it, so its state can be checked right after each
    // call.
    void Send(QEvent::Type type, QPoint delta, Qt::MouseButton button)
    {
        // The press point (1, 1) lies inside the bar, which is 3 pixels thick.
        const QPointF local = QPointF(1, 1) + delta;
        const QPointF global = splitter_->mapToGlobal(QPointF(1, 1)) + delta;
        // Qt's buttons() tells what is still held after the event: the left button for press and
        // move, nothing once it is released.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(splitter_, &event);
    }

    // Not owned; the splitter's window must outlive the drag.
    TSplitter* splitter_;
};

TEST_F(MainFormLayoutTest, SplittersApplyTheNewSizeOnReleaseAndCollapseBelowThirtyPixels)
{
    // chartPath starts 264 high and panLeftChart 473 wide. So 264 - 234 = 30 stays, while 264 -
    // 235 = 29 becomes 0. The upper limits leave 30 pixels on the far side: 612 - 169 - 3 - 18 -
    // 30 = 392 and 850 - 3 - 30 = 817.
    struct
    {
        bool Vertical;  // Splitter1 (chartPath's height) or Splitter2 (panLeftChart's width)
        int Delta;
        int NewSize;
    } const cases[] = {
        {true, 50, 314},
        {true, -234, 30},     // exactly the minimum stays
        {true, -235, 0},      // below it collapses
        {true, 128, 392},     // the bottom row keeps its 30 pixels
        {true, 1000, 392},
        {false, -100, 373},
        {false, -443, 30},
        {false, -444, 0},
        {false, 1000, 817},   // and so does the global-error chart
    };
    for (const auto& c : cases)
    {
        // A new window for each case, since the deltas are reckoned from the starting sizes; the
        // fixture's form is not used.
        TMForm fresh;
        fresh.show();
        TSplitter* splitter = c.Vertical ? fresh.Splitter1 : fresh.Splitter2;
        // The cast gives both branches one type, which the conditional operator needs for two
        // different widget classes.
        QWidget* resized = c.Vertical ? static_cast<QWidget*>(fresh.chartPath) : fresh.panLeftChart;
        auto sizeOf = [&] { return c.Vertical ? resized->height() : resized->width(); };
        const int before = sizeOf();
        const QPoint delta = c.Vertical ? QPoint(0, c.Delta) : QPoint(c.Delta, 0);

        SplitterDrag drag(splitter);
        drag.Press();
        drag.MoveBy(delta);
        // While dragging only the hatched line moves.
        EXPECT_TRUE(splitter->IsDragging());
        EXPECT_EQ(sizeOf(), before) << c.Delta;
        const QRect line = splitter->DragLineGeometry();
        // The line already shows the limited result, not the raw mouse position: with -235 it lies
        // on the chart's top edge, an offset of 0.
        EXPECT_EQ(c.Vertical ? line.top() - resized->y() : line.left() - resized->x(), c.NewSize) << c.Delta;

        drag.ReleaseAt(delta);
        EXPECT_FALSE(splitter->IsDragging());
        EXPECT_EQ(sizeOf(), c.NewSize) << c.Delta;
        // The splitter follows the part, and the far side takes the rest.
        if (c.Vertical)
        {
            EXPECT_EQ(fresh.Splitter1->y(), 169 + c.NewSize);
            // What is left under the top panel, the chart, the splitter and the run's line: 108
            // pixels when the chart is 314 high.
            EXPECT_EQ(fresh.panLeftChart->height(), 612 - 169 - 3 - 18 - c.NewSize);
        }
        else
        {
            EXPECT_EQ(fresh.Splitter2->x(), c.NewSize);
            EXPECT_EQ(fresh.chartGlobDiff->width(), 850 - 3 - c.NewSize);
        }
    }
}

TEST_F(MainFormLayoutTest, TabMovesThroughTheEntriesInTheirOrderStartingAtParamAThenThroughTheCharts)
{
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // key clicks below would have no target.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.edParamA);

    // Each item is the widget expected after one more Tab, so edParamA, where the focus starts,
    // comes last and closes the circle. The radio group is a single stop, at its checked item.
    const QWidget* expected[] = {
        form.bbtnCalcStart, form.edXmin,        form.edXmax, form.edYmin,
        form.edYmax,        form.edX0,          form.edY0,   form.edLocDifParam,
        form.rgrMetChoose->Item(0), form.edTime, form.edBordAqq, form.cspedStepsNum,
        form.edStartStep,   form.chartPath, form.chartDiff, form.chartGlobDiff,
        form.edParamA,
    };
    for (const QWidget* next : expected)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The spin edit's inner line edit holds the focus for it.
        while (focused && focused->focusProxy())
            focused = focused->focusProxy();
        const QWidget* want = next;
        // The expected widget is followed to the end of its proxies too, so the comparison holds
        // whichever widget of a pair passes the focus on.
        while (want->focusProxy())
            want = want->focusProxy();
        EXPECT_EQ(focused, want) << (focused ? focused->metaObject()->className() : "nothing");
    }
}

// F6 jumps from wherever the typing is to the first chart, and from any chart
// back to the entry it came from; Shift+F6 does the same.
TEST_F(MainFormLayoutTest, F6JumpsBetweenTheEntriesAndTheCharts)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)})
    {
        // Two different entries, so a jump back to one fixed widget would fail.
        for (QWidget* entry : {static_cast<QWidget*>(form.edTime), static_cast<QWidget*>(form.bbtnCalcStart)})
        {
            entry->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, modifiers);
            EXPECT_EQ(QApplication::focusWidget(), form.chartPath);
            // Moves on to the second chart, so the jump back starts from a chart that F6 itself
            // did not land on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), form.chartDiff);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, modifiers);
            EXPECT_EQ(QApplication::focusWidget(), entry);
        }
    }
}

} // namespace
