#include "app/ApplicationId.h"
#include "app/FormLook.h"
#include "app/Unit1.h"
#include "toolkit/Application.h"

int main(int argc, char** argv) {
    flagmill::TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Flagmill 0.2b"));
    application.setWindowIcon(flagmill::ProgramIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(flagmill::kApplicationId));
    flagmill::TfrmMain frmMain;
    flagmill::CentreOnScreen(frmMain);
    frmMain.show();
    return application.exec();
}
