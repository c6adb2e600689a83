#pragma once
#include "platform/Message.h"
#include "app/core/ParamEntryChecks.h"
#include "branch/ParamFile.h"
#include "app/core/ParamState.h"

#include <optional>
#include <vector>

namespace vantora {

// The boxes in the order the window shows them, and where the focus goes when nothing was saved.
struct SaveOutcome : Outcome {
    bool saved = false; // true: unload the parameter window and show the login
};

// SAVE of the parameter window. Needs user name, password and branch code (else does nothing)
// and a three-digit branch code. Writes Param.txt whole (the old file stays when that fails),
// and only then tells which box to show: "Parameter Saved" over an existing file, the greeting
// on a first save. The state then holds what a reader of the new file reads, and QM.txt gets
// the running version.
SaveOutcome saveParameters(const BranchParams& fields, ParamState& state);

} // namespace vantora
