// The application object as the program starts it: handed a command line full
// of options Qt would act on, it must ignore them; Qt's standard texts are
// Russian; and an exception from any event handler ends in the standard error
// box while the message loop goes on.

#include "Application.h"
#include "MessageBoxes.h"
#include "ShownBoxes.h"
#include "SpinEdit.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{

TApplication* Application = nullptr;

TEST(Application, IgnoresTheCommandLine)
{
    // See main for the options it was started with.
    EXPECT_EQ(QCoreApplication::arguments().size(), 1);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));  // not -platform minimal
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);         // not -reverse
    EXPECT_NE(QApplication::style()->name(), QStringLiteral("windows"));     // not -style windows
}

// The texts of the context menu a widget opens on a right click, shortcuts
// and separators left out.
QStringList ContextMenuTexts(QWidget& widget)
{
    QStringList texts;
    bool opened = false;
    const auto readAndClose = [&] {
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && !opened)
        {
            opened = true;
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts.append(action->text().section(u'\t', 0, 0).remove(u'&'));
            menu->close();
        }
    };
    // A menu that runs its own loop is read from inside it; one that only
    // pops up, once the event has been handled.
    QTimer::singleShot(0, readAndClose);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&widget, &event);
    readAndClose();
    EXPECT_TRUE(opened);
    return texts;
}

bool HasLatinLetters(const QString& text)
{
    for (QChar c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    return false;
}

TEST(Application, StandardTextsAreRussianWhateverTheLocale)
{
    ASSERT_TRUE(Application->HasRussianStandardTexts());

    QLineEdit edit(QStringLiteral("1,0"));
    TCSpinEdit spinEdit;
    spinEdit.SetBounds(1, 1000000000);
    spinEdit.SetValue(100);
    struct
    {
        const char* What;
        QWidget* Widget;
        int AtLeast;  // undo, redo, cut, copy, paste, delete, select all (+ step up, step down)
    } const menus[] = {
        {"edit box", &edit, 7},
        {"spin edit", &spinEdit, 9},
    };
    for (const auto& m : menus)
    {
        m.Widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m.Widget)) << m.What;
        const QStringList texts = ContextMenuTexts(*m.Widget);
        EXPECT_GE(texts.size(), m.AtLeast) << m.What;
        for (const QString& text : texts)
        {
            EXPECT_FALSE(text.isEmpty()) << m.What;
            EXPECT_FALSE(HasLatinLetters(text)) << m.What << ": " << text.toStdString();
        }
    }
}

// The save dialog speaks Russian in its columns too: the headers, and a
// folder's kind in the "Type" column, which Qt asks for in a context that
// its Russian texts lack.
TEST(Application, FileDialogsSayTheKindOfAFolderInRussian)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFileDialog dialog(nullptr, QStringLiteral("Сохранить"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QString sub = QDir(folder.path()).filePath(QStringLiteral("sub"));
    QString kind;
    for (int wait = 0; wait < 100 && kind.isEmpty(); ++wait) {
        QTest::qWait(20);
        kind = model->index(sub, 2).data().toString();
    }
    EXPECT_EQ(kind, QStringLiteral("Папка"));
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        EXPECT_FALSE(header.isEmpty() || HasLatinLetters(header)) << header.toStdString();
    }
}

// The style of the desktop themes that put glyphs on the buttons of dialogs
// (the offscreen platform's theme puts none).
class TGlyphsOnDialogButtons : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST(Application, MessageBoxesHaveOnePlainOkButtonUnderTheRussianTexts)
{
    const QString styleName = QApplication::style()->name();
    QApplication::setStyle(new TGlyphsOnDialogButtons(QStyleFactory::create(styleName)));
    struct
    {
        TMessageBoxKind Kind;
        QMessageBox::Icon Icon;
    } const kinds[] = {
        {TMessageBoxKind::mbMessage, QMessageBox::NoIcon},
        {TMessageBoxKind::mbError, QMessageBox::Critical},
    };
    for (const auto& k : kinds)
    {
        const std::unique_ptr<QMessageBox> box =
            MakeMessageBox({k.Kind, ApplicationTitle(), QStringLiteral("Текст.")});
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("application_tests"));
        EXPECT_EQ(box->text(), QStringLiteral("Текст."));
        EXPECT_EQ(box->icon(), k.Icon);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        ASSERT_EQ(box->buttons().size(), 1);
        QAbstractButton* ok = box->buttons().front();
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->icon().isNull());  // no theme glyph
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), ok);
        // Enter and Escape both close it.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
        {
            box->show();
            QTest::keyClick(box.get(), key);
            EXPECT_FALSE(box->isVisible()) << key;
        }
    }
    QApplication::setStyle(styleName);
}

const QEvent::Type ThrowingEvent = QEvent::Type(QEvent::User + 1);

// A widget whose handlers throw once they are armed, once.
class TThrowingWidget : public QWidget
{
public:
    std::function<void()> Throw;

    void Arm() { armed_ = true; }
    void ThrowIfArmed()
    {
        if (!armed_)
            return;
        armed_ = false;
        Throw();
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == ThrowingEvent)
            ThrowIfArmed();
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override { ThrowIfArmed(); }
    void mousePressEvent(QMouseEvent*) override { ThrowIfArmed(); }

private:
    bool armed_ = false;
};

using ApplicationGuardTest = TShownBoxesTest;

// Every way an event handler is reached, with a std::exception and with
// something else thrown: one error box each, and the loop runs on to its end.
TEST_F(ApplicationGuardTest, AnExceptionFromAnyHandlerIsShownAndTheLoopGoesOn)
{
    struct
    {
        const char* What;
        std::function<void(TThrowingWidget&)> Deliver;
    } const deliveries[] = {
        {"posted event", [](TThrowingWidget& w) { QCoreApplication::postEvent(&w, new QEvent(ThrowingEvent)); }},
        {"sent event",
         [](TThrowingWidget& w) {
             QEvent event(ThrowingEvent);
             QCoreApplication::sendEvent(&w, &event);
         }},
        {"painting", [](TThrowingWidget& w) { w.update(); }},
        {"mouse press", [](TThrowingWidget& w) { QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(10, 10)); }},
        {"timer", [](TThrowingWidget& w) { QTimer::singleShot(0, &w, [&w] { w.ThrowIfArmed(); }); }},
        {"queued call",
         [](TThrowingWidget& w) {
             QMetaObject::invokeMethod(&w, [&w] { w.ThrowIfArmed(); }, Qt::QueuedConnection);
         }},
    };
    struct
    {
        const char* What;
        std::function<void()> Throw;
        const char* Text;
    } const throws[] = {
        {"std::exception", [] { throw std::overflow_error("Floating point overflow"); }, "Floating point overflow."},
        {"anything else", [] { throw 42; }, ""},
    };

    TThrowingWidget widget;
    widget.resize(100, 60);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    for (const auto& d : deliveries)
        for (const auto& t : throws)
        {
            SCOPED_TRACE(std::string(d.What) + ", " + t.What);
            shown.clear();
            widget.Throw = t.Throw;
            QEventLoop loop;
            bool ranOn = false;
            QTimer::singleShot(0, [&] {
                widget.Arm();
                d.Deliver(widget);
            });
            QTimer::singleShot(100, [&] {
                ranOn = true;
                loop.quit();
            });
            EXPECT_EQ(loop.exec(), 0);
            EXPECT_TRUE(ranOn);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Kind, TMessageBoxKind::mbError);
            EXPECT_EQ(shown[0].Caption, ApplicationTitle());
            EXPECT_EQ(shown[0].Text, QString::fromUtf8(t.Text));
        }
}

TEST(Application, NoDisplayMessageIsOneLineNamingTheDisplayAndTheWayOut)
{
    struct
    {
        const char* Display;  // null: not set
        const char* Wayland;  // null: not set
        const char* Platform;
        const char* Names;
    } const cases[] = {
        {nullptr, nullptr, nullptr, "DISPLAY is not set"},
        {":7", nullptr, nullptr, "DISPLAY=:7"},
        {nullptr, nullptr, "xcb", "QT_QPA_PLATFORM=xcb, DISPLAY is not set"},
        {":0", nullptr, "xcb", "QT_QPA_PLATFORM=xcb, DISPLAY=:0"},
        // A Wayland session without X: the line names the display that was there.
        {nullptr, "wayland-3", nullptr, "(WAYLAND_DISPLAY=wayland-3)"},
        {":0", "wayland-3", nullptr, "(DISPLAY=:0)"},
    };
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (const auto& c : cases)
    {
        c.Display ? qputenv("DISPLAY", c.Display) : qunsetenv("DISPLAY");
        c.Wayland ? qputenv("WAYLAND_DISPLAY", c.Wayland) : qunsetenv("WAYLAND_DISPLAY");
        c.Platform ? qputenv("QT_QPA_PLATFORM", c.Platform) : qunsetenv("QT_QPA_PLATFORM");
        const QString line = NoDisplayMessage(QStringLiteral("./build/ui/rk2demo"));
        EXPECT_FALSE(line.contains(u'\n')) << c.Names;
        EXPECT_TRUE(line.startsWith(QStringLiteral("rk2demo: no display could be opened"))) << c.Names;
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.Names))) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral("xvfb-run ./build/ui/rk2demo"))) << line.toStdString();
    }
    display.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", display);
    wayland.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", wayland);
    qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Options Qt acts on when it is given them: each one would show in the
    // tests above if it reached Qt.
    char reverse[] = "-reverse";
    char style[] = "-style";
    char windows[] = "windows";
    char platform[] = "-platform";
    char minimal[] = "minimal";
    char geometry[] = "-geometry";  // acts on X displays only; left for the count
    char geometryValue[] = "10x10+3+4";
    char* commandLine[] = {argv[0], reverse, style, windows, platform, minimal, geometry, geometryValue, nullptr};
    TApplication application(int(std::size(commandLine)) - 1, commandLine);
    Application = &application;
    return RUN_ALL_TESTS();
}
