// The window's program, started by "flagmill" once the command line has
// checked its options and the display: argv is the program's name, the
// definitions file, then Qt's options.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/ApplicationId.h"
#include "app/FormLook.h"
#include "app/PlatformStart.h"
#include "app/Unit1.h"
#include "toolkit/Application.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("flagmill: the window is started by flagmill\n", stderr);
        return 1;
    }
    const std::string definitionsFile = argv[1];
    // Qt sees the program's name and its own options alone.
    argv[1] = argv[0];
    int qtArgc = argc - 1;
    char** qtArgv = argv + 1;
    flagmill::TPlatformStartGuard guard;
    flagmill::TApplication application(qtArgc, qtArgv);
    guard.Started();
    application.SetTitle(QStringLiteral("Flagmill 0.2b"));
    // The window manager's class: the program's name, without its version.
    QCoreApplication::setApplicationName(QStringLiteral("Flagmill"));
    application.setWindowIcon(flagmill::ProgramIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(flagmill::kApplicationId));
    flagmill::TfrmMain frmMain(definitionsFile);
    flagmill::CentreOnScreen(frmMain);
    frmMain.show();
    return application.exec();
}
