// Start-up: the application object, the main window and the message loop.

#include "MainForm.h"
#include "MessageBoxes.h"
#include "WindowParts.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    SetProgramPath(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""));
    try
    {
        QApplication application(argc, argv);
        try
        {
            application.setWindowIcon(QIcon(QStringLiteral(":/pictures/app-icon.png")));
            application.setFont(WindowFont(11));
            TMForm form;
            MForm = &form;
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
