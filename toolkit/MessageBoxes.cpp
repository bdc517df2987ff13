#include "MessageBoxes.h"

#include "ErrorText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace
{

QString& StoredProgramPath()
{
    static QString path;
    return path;
}

// A QMessageBox that places itself in the middle of the screen once its size
// is known, whichever window is active, with its text in the middle of the box.
class TCentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        CentreText();
        // The box takes its new size now, before it is placed.
        QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
        {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }

private:
    // Qt indents the text by the room of an icon (or by a fixed indent where
    // there is none); the same room on the right puts it in the middle.
    void CentreText()
    {
        QLabel* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!text || !layout())
            return;
        text->setAlignment(Qt::AlignCenter);
        layout()->activate();
        const int left = text->geometry().left();
        const int right = width() - 1 - text->geometry().right();
        if (left <= right)
            return;
        QMargins margins = layout()->contentsMargins();
        margins.setRight(margins.right() + left - right);
        layout()->setContentsMargins(margins);
    }
};

// The window a box belongs to: the active one, else the first window shown
// (the main window), so that window managers keep the box above it and give
// it no minimise button of its own.
QWidget* BoxOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

void PresentModally(const TMessageBoxRequest& request)
{
    std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
    const QPointer<QMessageBox> alive = box.get();
    box->exec();
    // Closing the owner during the box takes the box with it.
    if (!alive)
        (void)box.release();
}

TMessageBoxPresenter& Presenter()
{
    static TMessageBoxPresenter presenter = PresentModally;
    return presenter;
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const TMessageBoxRequest& request)
{
    auto box = std::make_unique<TCentredMessageBox>(
        request.Kind == TMessageBoxKind::mbError ? QMessageBox::Critical : QMessageBox::NoIcon,
        request.Caption, request.Text, QMessageBox::NoButton, BoxOwner());
    // A button of our own rather than the standard Ok: the standard one takes
    // the theme's check-mark glyph and the translator's wording, and the
    // button of these boxes is a plain "OK".
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setWindowModality(Qt::ApplicationModal);
    // The texts are plain (an entry's text quoted in one must not be read as
    // markup), and can be selected: a command line in a box is there to be copied.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

TMessageBoxPresenter SetMessageBoxPresenter(TMessageBoxPresenter presenter)
{
    TMessageBoxPresenter previous = std::move(Presenter());
    Presenter() = presenter ? std::move(presenter) : TMessageBoxPresenter(PresentModally);
    return previous;
}

QString ApplicationTitleFromPath(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    name = name.left(name.indexOf(u'.'));  // indexOf gives -1, so left() keeps it all
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

void SetProgramPath(const QString& programPath)
{
    StoredProgramPath() = programPath;
}

QString ApplicationTitle()
{
    if (QCoreApplication::instance())
        return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
    return ApplicationTitleFromPath(StoredProgramPath());
}

void ShowMessage(const QString& text)
{
    Presenter()({TMessageBoxKind::mbMessage, ApplicationTitle(), text});
}

QString ErrorBoxText(const QString& message)
{
    return QString::fromStdString(ErrorBoxTextOf(message.toStdString()));
}

void ShowErrorBox(const QString& message)
{
    Presenter()({TMessageBoxKind::mbError, ApplicationTitle(), ErrorBoxText(message)});
}

void ShowException(std::exception_ptr error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& exception)
    {
        ShowErrorBox(QString::fromUtf8(exception.what()));
    }
    catch (...)
    {
        ShowErrorBox(QString());
    }
}

void ShowHandledException() noexcept
{
    // Showing the box can itself fail (out of memory); nothing may escape.
    try
    {
        ShowException(std::current_exception());
    }
    catch (...)
    {
    }
}

void CallHandler(const std::function<void()>& handler)
{
    try
    {
        handler();
    }
    catch (...)
    {
        ShowHandledException();
    }
}
