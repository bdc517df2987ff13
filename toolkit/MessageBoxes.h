#pragma once
// The program's two modal boxes: ShowMessage for the user's mistakes and the
// application's standard error box for exceptions. Both go through one
// replaceable presenter, so tests can see what would be shown without a
// dialog waiting for a click.

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QMessageBox;

enum class TMessageBoxKind
{
    mbMessage,  // no icon, one OK button
    mbError     // error icon, one OK button
};

struct TMessageBoxRequest
{
    TMessageBoxKind Kind;
    QString Caption;  // always the application's title
    QString Text;
};

using TMessageBoxPresenter = std::function<void(const TMessageBoxRequest&)>;

// The real box for a request, not yet shown: owned by the active window (or
// the main window), so transient for it; centred on the screen once shown,
// its text centred in it; application-modal, one "OK" button without a glyph,
// an error icon for mbError and none for mbMessage.
std::unique_ptr<QMessageBox> MakeMessageBox(const TMessageBoxRequest& request);

// Replaces the presenter and returns the previous one; an empty presenter
// restores the real, modal boxes.
TMessageBoxPresenter SetMessageBoxPresenter(TMessageBoxPresenter presenter);

// The application's title: the program file's name without its folder, cut
// at its first full stop, every letter after the first in lower case; the
// first keeps its case ("rk2demo" gives "rk2demo", "RK2DEMO.EXE" "Rk2demo").
QString ApplicationTitleFromPath(const QString& programPath);
QString ApplicationTitle();
// Lets the title be known before the application object exists.
void SetProgramPath(const QString& programPath);

// A modal box with the text, no icon and one OK button, centred on the screen.
void ShowMessage(const QString& text);

// The text of the standard error box: a full stop is appended when the
// message is not empty and its last character's code is above that of '.'.
QString ErrorBoxText(const QString& message);

// The standard error box: error icon, one OK button, ErrorBoxText(message).
void ShowErrorBox(const QString& message);

// Shows an exception the way the message loop does: a std::exception with its
// what() text, anything else as an error box without text.
void ShowException(std::exception_ptr error);

// The handler boundary: called inside a catch block, shows the exception
// being handled as ShowException does; nothing escapes from it. Both
// CallHandler and the application object's event delivery end here.
void ShowHandledException() noexcept;

// Runs an event handler so that no exception leaves it: whatever it throws is
// shown in the standard error box and the program goes on.
void CallHandler(const std::function<void()>& handler);
