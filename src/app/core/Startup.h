#pragma once
#include "platform/Message.h"
#include "app/core/ParamState.h"
#include "app/core/Version.h"
#include "app/core/VersionRecord.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vantora {

struct StartupOutcome {
    enum class Next {
        ShowLogin, // parameters read: the parameter window stays hidden, the login opens
        ShowEntry, // no (usable) parameters: the parameter window shows itself with empty fields
        Stop       // the program cannot run here: show the messages and end
    };
    Next next = Next::ShowEntry;
    std::vector<Message> messages; // shown in this order before going on
    QString branchNameField;       // line 6 as read, for the branch-name field
};

// The parameter window's load without the window: makes sure DATA exists (unpacking runs in
// process, so no unzip program is copied there), says what the start found unsafe in the home
// (takeLeftTemporariesNotice) and what reading the settings gave cause to say
// (AppSettings::takeNotices), checks the version, reads Param.txt with the
// start-up reader into the state and gives the generic database the branch's name.
// A Param.txt that is short or unreadable is said plainly and the parameters are asked for.
// `versionCheck` false leaves the version check out: the window loads again later in the same
// run (after a save), and by then the check has been made, and the record rewritten when it
// could be. Checking again would discard the parameters just saved whenever the record could
// not be written.
StartupOutcome startUp(ParamState& state, VersionRecordValues& values, const Version& running,
                       const QDate& today, bool versionCheck = true);

} // namespace vantora
