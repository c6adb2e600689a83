/*
 * Compares the version record with the running version at start-up and, on a mismatch, deletes
 * Param.txt, announces the version and rewrites the record.
 */
#include "app/core/VersionCheck.h"

#include "branch/ParamFile.h"

namespace vantora {

VersionCheckOutcome checkVersion(ParamState& state, VersionRecordValues& values, const Version& running,
                                 const QDate& today)
{
    VersionCheckOutcome out;
    state.setVersion(running);
    QString error;
    // With VersionChanged clear this call only reads the record into values; its result is not
    // checked.
    syncVersionRecord(state, values, today, &error);
    // A record never read leaves values at 0, so any running version other than 0.0.0 counts as
    // changed.
    if (values.matches(running))
        return out;

    out.changed = true;
    // A failed delete is reported, but the check goes on.
    if (!ParamFile::remove(&error))
        out.messages.push_back(Message{error, vbCritical, QStringLiteral("Error")});
    out.messages.push_back(Message{QStringLiteral("Version ") + running.text(), vbInformation,
                                   QStringLiteral("Version Information")});
    // Setting the flag is what makes this second sync write; the sync clears it again whatever the
    // write gives.
    state.VersionChanged = true;
    if (!syncVersionRecord(state, values, today, &error)) {
        out.messages.push_back(
            Message{QStringLiteral("The version record could not be saved: %1.\n"
                                   "The next start will count as a new version again and ask for "
                                   "the branch parameters once more.")
                        .arg(error),
                    vbCritical, QStringLiteral("Version Information")});
    }
    return out;
}

} // namespace vantora
