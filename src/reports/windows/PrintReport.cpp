/*
 * Builds a print command from the settings' template and the file path, then starts it; a build
 * error shows at once, and a run failure shows later through the callback.
 */
#include "reports/windows/PrintReport.h"

#include "platform/Message.h"
#include "platform/Settings.h"
#include "platform/forms/MsgBox.h"
#include "reports/commands/OutsideCommand.h"

namespace vantora::reports {

void printReport(const QString& localPath)
{
    QString error;
    const QStringList command = printCommandFor(AppSettings::load().printCommand, localPath, &error);
    if (command.isEmpty()) {
        forms::MsgBox(error, vbCritical, QStringLiteral("Print"));
        return;
    }
    runCommand(command, [](const QString& failure) {
        if (!failure.isEmpty())
            forms::MsgBox(failure, vbCritical, QStringLiteral("Print"));
    });
}

} // namespace vantora::reports
