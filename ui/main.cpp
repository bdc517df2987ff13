// Start-up: the application object, the main window and the message loop.

#include "Application.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "WindowParts.h"

#include <QIcon>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    SetProgramPath(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""));
    try
    {
        // Ends the program with exit code 1 where no display can be opened.
        TApplication application(argc, argv);
        try
        {
            application.setWindowIcon(QIcon(QStringLiteral(":/pictures/app-icon.png")));
            application.setFont(WindowFont(11));
            // Lets the desktop match the window to the menu entry (on Wayland
            // that is how the window gets its icon and name in the task bar).
            application.setDesktopFileName(QStringLiteral(RK2_APP_ID));
            TMForm form;
            MForm = &form;
            // Task bars that show a window's icon name show the application's
            // title there, not the window's caption.
            form.setWindowIconText(ApplicationTitle());
            form.show();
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
