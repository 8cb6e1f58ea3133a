#include "app/ApplicationId.h"
#include "app/FormLook.h"
#include "app/Unit1.h"
#include "toolkit/Application.h"

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    // Options, --help and the definitions commands need no window; without
    // a display the toolkit would abort, so that is told first.
    const flagmill::TLaunch launch = flagmill::RunCommandLine(argc, argv);
    if (!launch.openWindow) {
        return launch.exitCode;
    }
    flagmill::TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Flagmill 0.2b"));
    application.setWindowIcon(flagmill::ProgramIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(flagmill::kApplicationId));
    flagmill::TfrmMain frmMain(launch.definitionsFile);
    flagmill::CentreOnScreen(frmMain);
    frmMain.show();
    return application.exec();
}
