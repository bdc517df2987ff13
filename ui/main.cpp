// Start-up: the application object, the main window and the message loop.

#include "Application.h"
#include "MainForm.h"
#include "MainFormOptions.h"
#include "MessageBoxes.h"
#include "WindowParts.h"

#include <QIcon>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // The run options, read before any window: --help and a bad option need no display.
    TWindowCommandLine commandLine;
    std::string error;
    if (!ParseWindowCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc), commandLine, error))
    {
        std::fprintf(stderr, "rk2demo: %s (rk2demo --help lists the options)\n", error.c_str());
        return 2;
    }
    if (commandLine.Help)
    {
        std::fputs(WindowUsage().c_str(), stdout);
        return 0;
    }
    SetUiLanguage(commandLine.Language);
    SetProgramPath(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""));
    try
    {
        // Ends the program with exit code 1 where no display can be opened.
        TApplication application(argc, argv, commandLine.Language == lgRussian);
        try
        {
            application.setWindowIcon(QIcon(QStringLiteral(":/pictures/app-icon.png")));
            application.setFont(WindowFont(11));
            // Lets the desktop match the window to the menu entry (on Wayland
            // that is how the window gets its icon and name in the task bar).
            application.setDesktopFileName(QStringLiteral(RK2_APP_ID));
            TMForm form;
            MForm = &form;
            FillEntries(form, commandLine.Settings);
            // Task bars that show a window's icon name show the application's
            // title there, not the window's caption.
            form.setWindowIconText(ApplicationTitle());
            form.show();
            EndWhenDestroyedFromOutside(form);
            if (commandLine.Settings.Start)
                PressStartWhenShown(form);
            application.exec();
            MForm = nullptr;
        }
        catch (...)
        {
            MForm = nullptr;
            ShowException(std::current_exception());
        }
    }
    catch (const std::exception& error)
    {
        // Without an application object no box can be shown.
        std::fprintf(stderr, "%s\n", error.what());
    }
    catch (...)
    {
    }
    return 0;
}
