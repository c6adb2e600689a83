#pragma once
#include "platform/Message.h"
#include "branch/WorkingState.h"

#include <QString>

#include <optional>

namespace vantora {

// "7" -> "007", "12" -> "012"; empty and longer texts stay as they are.
QString padBranchCode(const QString& text);

// accepted: unload the dialog and show the segment menu.
struct BranchCodeEntryOutcome : Outcome {
    QString padded; // written back into the text box
};

// OK of the branch-code dialog: pads the code, requires three digits, opens the branch's
// database from the program's own DATA folder and puts it in place of the shared connection
// (the old one closed) with the new BranchCode. On a failure the working state stays as it was.
BranchCodeEntryOutcome enterBranchCode(WorkingState& state, const QString& text);

} // namespace vantora
