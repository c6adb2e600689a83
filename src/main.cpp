#include "app/core/CommandLineAnswer.h"
#include "app/windows/Program.h"
#include "platform/FileLock.h"
#include "platform/FreedMemory.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/TemporaryFiles.h"
#include "platform/TypedQuery.h"
#include "platform/forms/DateField.h"
#include "platform/forms/MsgBox.h"
#include "program/ProgramWindows.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    vantora::db::TypedQuery::findWorkerAtStart(); // before an upgrade can replace the program's file
    // Help, version, a command line the program does not take and a start without a display are
    // answered before anything is made or a screen is needed.
    if (const std::optional<int> answered = vantora::answerCommandLine(argc, argv))
        return *answered;
    // The desktop finds the program's entry and icon for its windows by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTORA_APP_ID));
    vantora::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    // The program decides when it ends (the main menu, the login, the last window), not Qt.
    app.setQuitOnLastWindowClosed(false);
    vantora::app::endOnSignals();
    // No home named, one that cannot be made, or one another copy holds ends the start.
    const auto cannotStart = [](const QString& why) {
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
        // Without a screen nobody could close a box: the message above is all there is.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            vantora::forms::MsgBox(why, vantora::vbCritical);
        return 1;
    };
    QString why;
    if (vantora::Home::init(app.arguments(), &why).isEmpty())
        return cannotStart(why);

    // One program per home: two would build, write and replace the same files.
    vantora::HomeLock homeLock;
    if (!homeLock.take(&why))
        return cannotStart(why);
    // What a killed run left beside the files the program keeps.
    vantora::removeLeftTemporaries();

    // Writes Settings.ini with its defaults on the first run; what it has to say is shown
    // with the first window's boxes.
    const vantora::AppSettings settings = vantora::AppSettings::load();
    vantora::forms::DateField::setDayFirst(settings.dayFirst);

    vantora::registerProgram();
    vantora::app::startProgram();
    return app.exec();
}
