/*
 * Starts the QApplication while holding back what Qt logs, and turns a fatal start-up message into
 * one line and exit code 1. The TApplicationStart base installs the message handler before
 * QApplication's constructor runs; TApplication's constructor then calls EndStart, which restores
 * the previous handler and replays the held messages in order. The watch is a single static object
 * because a Qt message handler is a plain function that carries no data of its own. Once running,
 * notify catches whatever an event handler throws.
 */
#include "Application.h"

#include "MessageBoxes.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// A message Qt wrote while the application object was starting, held back
// until we know whether the start succeeded.
struct THeldMessage
{
    QtMsgType Type;
    // Copies, because the context's pointers need not outlive the handler call.
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};

struct TStartWatch
{
    bool Active = false;
    QtMessageHandler Previous = nullptr;
    std::vector<THeldMessage> Held;
    QString ProgramName;
};

TStartWatch& Watch()
{
    static TStartWatch watch;
    return watch;
}

// Reverses Copied, which stores a null pointer as an empty string, so the replayed context has
// null there again.
const char* OrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

std::string Copied(const char* text)
{
    return text ? std::string(text) : std::string();
}

[[noreturn]] void EndWithOneLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // Nothing half-started is torn down: the process ends here.
    std::_Exit(1);
}

void WatchStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    TStartWatch& watch = Watch();
    // Qt aborts once the handler returns from a fatal message, so both paths end the process here;
    // messages already in Held are not printed.
    if (type == QtFatalMsg)
    {
        // Qt gives up when no platform plugin can start, which for a desktop
        // program means no display could be opened; the abort that would
        // follow leaves a core dump and the list of plugins tried. One line
        // says what happened and how to go on instead.
        if (text.contains(QLatin1String("platform plugin")))
            EndWithOneLine(NoDisplayMessage(watch.ProgramName));
        EndWithOneLine(QFileInfo(watch.ProgramName).fileName() + QStringLiteral(": ")
                       + text.section(u'\n', 0, 0));
    }
    watch.Held.push_back({type, Copied(context.file), context.line, Copied(context.function),
                          Copied(context.category), text});
}

} // namespace

QString NoDisplayMessage(const QString& programName)
{
    const auto variable = [](const char* name) { return qEnvironmentVariable(name); };
    QStringList where;
    if (!variable("QT_QPA_PLATFORM").isEmpty())
        where << QStringLiteral("QT_QPA_PLATFORM=") + variable("QT_QPA_PLATFORM");
    // DISPLAY wins over WAYLAND_DISPLAY when both are set. With none of the three variables set,
    // "./rk2demo" gives "rk2demo: no display could be opened (DISPLAY is not set)", followed by
    // the xvfb-run hint with "./rk2demo" as typed.
    if (!variable("DISPLAY").isEmpty())
        where << QStringLiteral("DISPLAY=") + variable("DISPLAY");
    else if (!variable("WAYLAND_DISPLAY").isEmpty())
        where << QStringLiteral("WAYLAND_DISPLAY=") + variable("WAYLAND_DISPLAY");
    else
        where << QStringLiteral("DISPLAY is not set");
    const QString started = programName.isEmpty() ? QStringLiteral("rk2demo") : programName;
    return QFileInfo(started).fileName() + QStringLiteral(": no display could be opened (") + where.join(QStringLiteral(", "))
           + QStringLiteral("); to start it on a virtual display: xvfb-run ") + started;
}

// A null name gives a count of 0; either way the list ends with a null pointer, as argv does.
TApplicationStart::TApplicationStart(char* programName)
    : argumentCount_(programName ? 1 : 0), arguments_{programName, nullptr}
{
    TStartWatch& watch = Watch();
    watch.ProgramName = QString::fromLocal8Bit(programName ? programName : "");
    watch.Held.clear();
    watch.Previous = qInstallMessageHandler(WatchStartMessages);
    watch.Active = true;
}

TApplicationStart::~TApplicationStart()
{
    EndStart();
}

void TApplicationStart::EndStart()
{
    TStartWatch& watch = Watch();
    // The destructor calls this again after a normal start, which then does nothing; its call
    // matters when QApplication's constructor throws.
    if (!watch.Active)
        return;
    watch.Active = false;
    // Restored before the replay, so that anything logged meanwhile reaches the previous handler
    // instead of being held again.
    qInstallMessageHandler(watch.Previous);
    std::vector<THeldMessage> held;
    held.swap(watch.Held);
    for (const THeldMessage& message : held)
    {
        const QMessageLogContext context(OrNull(message.File), message.Line,
                                         OrNull(message.Function), OrNull(message.Category));
        if (watch.Previous)
            watch.Previous(message.Type, context, message.Text);
        else
            std::fprintf(stderr, "%s\n", message.Text.toLocal8Bit().constData());
    }
}

TApplication::TApplication(int argc, char* argv[])
    : TApplicationStart(argc > 0 ? argv[0] : nullptr), QApplication(argumentCount_, arguments_)
{
    EndStart();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    hasRussianTexts_ = standardTexts_.load(QStringLiteral("qtbase_ru"), folder)
                       && installTranslator(&standardTexts_);
    // Qt asks the translator installed last first, so these texts take precedence over the
    // standard ones.
    installTranslator(&fileKindTexts_);
    if (!hasRussianTexts_)
        qWarning("Qt's Russian texts (qtbase_ru.qm) are not in %s; its standard texts stay English.",
                 qPrintable(folder));
}

TApplication::~TApplication() = default;

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try
    {
        return QApplication::notify(receiver, event);
    }
    catch (...)
    {
        // Called inside the catch block, while the exception is still the current one; the false
        // below reports the event as not handled.
        ShowHandledException();
        return false;
    }
}
