/*
 * Pads a typed branch code to three characters. If the code is valid and its database opens, the
 * shared connection and the branch number in the working state are swapped; each failure returns a
 * critical message instead.
 */
#include "app/core/BranchCodeEntry.h"

#include "branch/BranchCode.h"
#include "branch/BranchDatabase.h"

namespace vantora {

QString padBranchCode(const QString& text)
{
    // "5" becomes "005" and "12" becomes "012"; longer or empty texts go to validation unchanged.
    if (text.size() == 2)
        return QStringLiteral("0") + text;
    if (text.size() == 1)
        return QStringLiteral("00") + text;
    return text;
}

BranchCodeEntryOutcome enterBranchCode(WorkingState& state, const QString& text)
{
    BranchCodeEntryOutcome out;
    out.padded = padBranchCode(text);
    if (!isValidBranchCode(out.padded)) {
        out.accepted = false;
        out.say(Message{QStringLiteral("Enter three digit branch code e.g [012]"), vbCritical,
                        QStringLiteral("Invalid Branch Code")});
        return out;
    }
    QString error;
    auto db = openBranchDatabase(out.padded, &error);
    if (!db) {
        out.accepted = false;
        out.say(Message{error, vbCritical, QStringLiteral("Error")});
        return out;
    }
    // This is reached only once the database has opened. "012".toInt() gives 12, so the stored
    // BranchCode loses the leading zeros that padded keeps.
    state.replaceBranchConn(std::move(*db));
    state.BranchCode = out.padded.toInt();
    out.accepted = true;
    return out;
}

} // namespace vantora
