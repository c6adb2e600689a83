#include "app/windows/Program.h"
#include "platform/FreedMemory.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "program/ProgramWindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    vantora::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    // The program decides when it ends (the main menu, the login, the last window), not Qt.
    app.setQuitOnLastWindowClosed(false);
    vantora::Home::init(app.arguments());
    vantora::AppSettings::load(); // writes Settings.ini with its defaults on the first run

    vantora::registerProgram();
    vantora::app::startProgram();
    return app.exec();
}
