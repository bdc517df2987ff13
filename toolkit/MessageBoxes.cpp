#include "MessageBoxes.h"

#include "ErrorText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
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
// is known, whichever window is active.
class TCentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
        {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

void PresentModally(const TMessageBoxRequest& request)
{
    std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
    box->exec();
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
        request.Caption, request.Text);
    // A button of our own rather than the standard Ok: the standard one takes
    // the theme's check-mark glyph and the translator's wording, and the
    // button of these boxes is a plain "OK".
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setWindowModality(Qt::ApplicationModal);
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
