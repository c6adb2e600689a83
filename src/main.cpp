#include "app/windows/Program.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/forms/DateField.h"
#include "program/ProgramWindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program decides when it ends (the main menu, the login, the last window), not Qt.
    app.setQuitOnLastWindowClosed(false);
    vantora::Home::init(app.arguments());
    // Writes Settings.ini with its defaults on the first run.
    const vantora::AppSettings settings = vantora::AppSettings::load();
    vantora::forms::DateField::setDayFirst(settings.dayFirst);

    vantora::registerProgram();
    vantora::app::startProgram();
    return app.exec();
}
