#pragma once
// The program's application object: Qt's, with the differences the program
// relies on.
// - Qt is handed the program's name alone: the program reads its own
//   options before (ui/main.cpp), and options such as -reverse, -style or
//   -geometry that Qt would otherwise act on have no effect.
// - The interface is Russian whatever the locale: Qt's own Russian texts
//   (context menus of the entries, the spin edit's "step up" and "step down")
//   replace its English ones.
// - Every event passes the handler boundary: an exception that leaves any
//   event handler (painting, the mouse, a splitter, the spin edit, a dialog)
//   is shown in the standard error box and the message loop goes on.
// - Where no display can be opened, the program says so in one line on the
//   standard error stream and ends with exit code 1, instead of letting Qt
//   abort.

#include "FileKindTexts.h"

#include <QApplication>
#include <QTranslator>

// What must be in place before QApplication's constructor runs: the argument
// list it keeps a reference to, and the watch over its start-up messages.
class TApplicationStart
{
protected:
    explicit TApplicationStart(char* programName);
    ~TApplicationStart();

    // Stops watching: the messages held during the start go out as usual.
    void EndStart();

    int argumentCount_ = 1;
    char* arguments_[2];
};

class TApplication : private TApplicationStart, public QApplication
{
public:
    // Only argv[0] is used; the rest of the command line is ignored.
    TApplication(int argc, char* argv[]);
    ~TApplication() override;

    // Whether Qt's Russian texts were found and put in place. Without them the
    // program still runs, with Qt's standard texts in English.
    bool HasRussianStandardTexts() const { return hasRussianTexts_; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator standardTexts_;
    TFileKindTexts fileKindTexts_;
    bool hasRussianTexts_ = false;
};

// The one line printed where no display could be opened; programName is the
// program as it was started, which is also how to start it on a virtual
// display.
QString NoDisplayMessage(const QString& programName);
