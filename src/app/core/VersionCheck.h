#pragma once
#include "platform/Message.h"
#include "app/core/ParamState.h"
#include "app/core/VersionRecord.h"

#include <QDate>

#include <vector>

namespace vantora {

struct VersionCheckOutcome {
    bool changed = false;          // the record named another version (or none)
    std::vector<Message> messages; // in the order the window shows them
};

// The start-up version check. Takes the running version into the state, reads the record and,
// when it names another version (an older one or a newer one alike): deletes Param.txt, announces
// "Version x.y.z" and rewrites the record. A record that cannot be saved is said once, since
// otherwise every start would count as new and discard the parameters again.
VersionCheckOutcome checkVersion(ParamState& state, VersionRecordValues& values, const Version& running,
                                 const QDate& today);

} // namespace vantora
