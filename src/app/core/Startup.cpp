/*
 * Runs the parameter window's start without the window: creates DATA, gathers the start-up notices
 * and the version check's boxes, then reads Param.txt into the shared state and tells the caller
 * whether to show the login or ask for parameters. Messages are collected in the order they are to
 * be shown, and only a DATA folder that cannot be made gives Stop.
 */
#include "app/core/Startup.h"

#include "app/core/GenericDatabase.h"
#include "branch/ParamFile.h"
#include "app/core/VersionCheck.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/TemporaryFiles.h"

#include <QDir>

namespace vantora {

StartupOutcome startUp(ParamState& state, VersionRecordValues& values, const Version& running,
                       const QDate& today, bool versionCheck)
{
    StartupOutcome out;
    // Checked first: a failure stops before any notice is taken or the version is checked.
    if (!QDir().mkpath(Home::data())) {
        out.messages.push_back(Message{QStringLiteral("The folder %1 cannot be created.").arg(Home::data()),
                                       vbCritical, QStringLiteral("Error")});
        out.next = StartupOutcome::Next::Stop;
        return out;
    }

    if (versionCheck) {
        // A home others could write in comes first: what it holds may not be the clerk's.
        if (const QString unsafe = takeLeftTemporariesNotice(); !unsafe.isEmpty())
            out.messages.push_back(Message{unsafe, vbExclamation});
        // What reading the settings gave cause to say comes next, once a run.
        for (const QString& notice : AppSettings::takeNotices())
            out.messages.push_back(Message{notice, vbCritical, QStringLiteral("Error")});
        VersionCheckOutcome version = checkVersion(state, values, running, today);
        for (Message& m : version.messages)
            out.messages.push_back(std::move(m));
    } else {
        // The state still needs the running version without the check, since the save's stamp is
        // written from state.version().
        state.setVersion(running);
    }

    // The version check may just have deleted Param.txt, so existence is tested only after it.
    if (!ParamFile::exists()) {
        out.next = StartupOutcome::Next::ShowEntry;
        return out;
    }
    QString error;
    // Asks for six lines; a short or unreadable file leaves the state as it was and sends the user
    // back to entry.
    const auto params = ParamFile::read(6, &error);
    if (!params) {
        out.messages.push_back(Message{error + QStringLiteral("\nEnter the branch parameters again."),
                                       vbCritical, QStringLiteral("Error")});
        out.next = StartupOutcome::Next::ShowEntry;
        return out;
    }
    state.takeParams(*params);
    out.branchNameField = params->branchName;
    // Only a Failed move is reported; the login follows whatever the move gave.
    if (moveGenericDatabase(state.ParamBranch, &error) == GenericMove::Failed)
        out.messages.push_back(Message{error, vbCritical, QStringLiteral("Error")});
    out.next = StartupOutcome::Next::ShowLogin;
    return out;
}

} // namespace vantora
