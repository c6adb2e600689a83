#include "accountsdb/windows/AccountsDbForms.h"
#include "app/AppForms.h"
#include "app/Program.h"
#include "app/ProgramHooks.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "transfer/windows/TransferForms.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program decides when it ends (the main menu, the login, the last window), not Qt.
    app.setQuitOnLastWindowClosed(false);
    vantora::Home::init(app.arguments());
    vantora::AppSettings::load(); // writes Settings.ini with its defaults on the first run

    // ==== Windows and hooks of every library: the one place where they are registered. ====
    vantora::app::registerAppForms();
    vantora::app::registerProgramHooks();
    // transfer:   its windows by name, and the FTP client's boxes (Form2 hidden on a refused
    //             connection, "File Unavailable At The Moment!!!, Contact HO")
    vantora::registerTransferForms();
    vantora::installTransferHooks();
    // accountsdb: frmGenerateMDB by name, and the accounts builder behind the download
    vantora::accountsdb::registerAccountsDbForms();
    vantora::accountsdb::installAccountsBuilder();
    // ==== end of the registrations ====

    vantora::app::startProgram();
    return app.exec();
}
