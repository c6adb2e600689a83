#pragma once
#include "platform/Message.h"
#include "app/core/Version.h"
#include "branch/WorkingState.h"

#include <QString>

#include <optional>

namespace vantora {

// Param.txt as the segment menu reads it: line 4 after its first blank (the whole line when it
// has none) and line 6 from column 13, neither trimmed.
struct SegmentMenuParams {
    QString branchCodeText;
    QString branchNameText;
};
// Never creates Param.txt: a missing or short file is a message.
std::optional<SegmentMenuParams> readSegmentMenuParams(QString* error);

struct SegmentMenuLoadOutcome {
    bool opened = false;            // false: show the message; the menu does not open
    std::optional<Message> message;
    QString mainCaption;            // when opened: the main window's new caption
};

// The segment menu's load: reads the branch from Param.txt, opens DATA/VANT<branch>.MDB and
// only then puts it in place of the shared connection, sets BranchCode and gives the caption.
// On any failure the working state stays as it was.
SegmentMenuLoadOutcome loadSegmentMenu(WorkingState& state, const Version& running);

} // namespace vantora
