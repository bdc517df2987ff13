// What a screen reader finds in the main window: every part the user works
// with has a name, and each entry is named by the label beside it.

#include "Chart.h"
#include "MainForm.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace
{

QString NameRead(QWidget* part)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(MainFormAccessible, EntriesAreNamedByTheLabelBesideThem)
{
    TMForm form;
    struct
    {
        QLabel* Label;
        QWidget* Entry;
        const char* Name;
    } const entries[] = {
        {form.labParamA, form.edParamA, "Параметр a:"},
        {form.labTime, form.edTime, "[0, T], где T ="},
        {form.labBordAqq, form.edBordAqq, "Точность выхода на границу:"},
        {form.labXmin, form.edXmin, "Xmin ="},
        {form.labXmax, form.edXmax, "Xmax ="},
        {form.labYmin, form.edYmin, "Ymin ="},
        {form.labYmax, form.edYmax, "Ymax ="},
        {form.labX0, form.edX0, "X0 ="},
        {form.labY0, form.edY0, "Y0 ="},
        {form.labStartStep, form.edStartStep, "Начальный шаг:"},
        {form.labLocDifParam, form.edLocDifParam, "Контроль лок. погреш-ти:"},
        {form.labIterNum, form.cspedStepsNum, "Число шагов метода:"},
    };
    for (const auto& e : entries)
    {
        EXPECT_EQ(e.Label->buddy(), e.Entry) << e.Name;
        EXPECT_EQ(NameRead(e.Entry).toStdString(), e.Name);
        // The label shows its text unchanged: no mnemonic appears.
        EXPECT_FALSE(e.Label->text().contains(u'&')) << e.Name;
    }
    EXPECT_EQ(NameRead(form.rgrMetChoose->Item(0)), QStringLiteral("Метод № 1"));
    EXPECT_EQ(NameRead(form.rgrMetChoose->Item(1)), QStringLiteral("Метод № 2"));
    EXPECT_EQ(NameRead(form.bbtnCalcStart), QStringLiteral("Старт!"));
}

TEST(MainFormAccessible, EveryPartThatTakesTheFocusOrAClickHasAName)
{
    TMForm form;
    form.show();
    QList<QWidget*> parts = {form.ImgProgLogo, form.imgEquation, form.rgrMetChoose};
    for (QWidget* part : form.findChildren<QWidget*>())
        if ((part->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractSpinBox*>(part->parentWidget()))
            parts.append(part);
    EXPECT_GE(parts.size(), 3 + 11 + 1 + 2 + 1);  // entries, spin edit, items, Start button
    for (QWidget* part : parts)
        EXPECT_FALSE(NameRead(part).trimmed().isEmpty()) << part->metaObject()->className();
}

// Reached by Tab, each chart has the focus and is read by its title and by
// the summary of the run it shows (the focus event itself is heard over the
// real bus: tests/ui/atspi).
TEST(MainFormAccessible, AChartReachedByTabIsFocusedAndReadWithItsSummary)
{
    TMForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.bbtnCalcStart->click();  // the charts get their summaries
    form.edStartStep->setFocus();
    for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chart);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(chart);
        EXPECT_EQ(read->role(), QAccessible::Chart);
        EXPECT_TRUE(read->state().focusable && read->state().focused);
        EXPECT_EQ(read->text(QAccessible::Name), chart->Title().Text.simplified());
        EXPECT_FALSE(chart->accessibleDescription().isEmpty());
        EXPECT_EQ(read->text(QAccessible::Description), chart->accessibleDescription());
    }
}

} // namespace
