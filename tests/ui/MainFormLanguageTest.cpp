// The window in English (--lang en): no Russian anywhere a user or a screen
// reader finds text — every widget's text, title, hint, accessible name and
// description, the charts' titles and legends, the run's announcement, the
// About window and the charts' menu. In Russian the same walk finds Russian,
// so the walk itself is no empty check. Pictures keep their own texts.

#include "AboutForm.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "UiTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Every text a widget and its children show or give a screen reader.
void CollectTexts(QWidget& root, QStringList& texts)
{
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets)
    {
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
              << widget->accessibleDescription();
        if (const auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (const auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        if (const auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->text() << edit->placeholderText();
        if (const auto* chart = qobject_cast<TChart*>(widget))
        {
            texts << chart->Title().Text;
            for (int index = 0; index < chart->SeriesCount(); ++index)
                texts << chart->Series(index).Title;
        }
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                texts << accessible->text(kind);
    }
}

// The actions of the menu a right click on the chart opens.
QStringList ChartMenuTexts(TChart& chart)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        {
            for (const QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        }
    });
    emit chart.RightClicked(chart.mapToGlobal(QPoint(20, 20)));
    return texts;
}

QStringList WindowTexts()
{
    TMForm form;
    form.show();
    form.bbtnCalcStart->click();  // the run's announcement and the charts' descriptions
    QStringList texts;
    CollectTexts(form, texts);
    TFormAbout about(&form);
    CollectTexts(about, texts);
    for (TChart* chart : {form.chartPath, form.chartDiff, form.chartGlobDiff})
        texts << ChartMenuTexts(*chart);
    return texts;
}

QStringList Russian(const QStringList& texts)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList found;
    for (const QString& text : texts)
        if (text.contains(cyrillic))
            found << text;
    found.removeDuplicates();
    return found;
}

class MainFormLanguageTest : public testing::Test
{
protected:
    MainFormLanguageTest()
        : previousPresenter(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown << r.Text; }))
    {
    }
    ~MainFormLanguageTest() override
    {
        SetUiLanguage(lgRussian);
        SetMessageBoxPresenter(previousPresenter);
        CurrentRunParams() = TRunParams{};
    }

    QStringList shown;
    TMessageBoxPresenter previousPresenter;
};

TEST_F(MainFormLanguageTest, AnEnglishWindowShowsNoRussianText)
{
    SetUiLanguage(lgEnglish);
    const QStringList texts = WindowTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Start!")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Copy picture")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Save attempts…")));
    EXPECT_EQ(Russian(texts), QStringList());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(MainFormLanguageTest, TheRussianWindowIsAsItWas)
{
    const QStringList russian = Russian(WindowTexts());
    for (const char* text : {"Старт!", "Метод Рунге-Кутта 2-го порядка с контролем погрешности на шаге", "О программе...",
                             "Копировать рисунок", "Траектория, построенная  методом Рунге-Кутта и точное решение ( X, Y )"})
        EXPECT_TRUE(russian.contains(QString::fromUtf8(text))) << text;
    EXPECT_GT(russian.size(), 40);
}

TEST_F(MainFormLanguageTest, TheMessagesComeInTheLanguage)
{
    SetUiLanguage(lgEnglish);
    TMForm form;
    form.show();
    form.edTime->setText(QStringLiteral("x"));
    form.bbtnCalcStart->click();
    form.edTime->setText(QStringLiteral("8"));
    form.edXmin->setText(QStringLiteral("5"));
    form.bbtnCalcStart->click();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Syntax errors in the data entered!!!"),
                                  QStringLiteral("The data entered make no sense!!!")}));
}

} // namespace
