#pragma once
#include "platform/Message.h"
#include "app/core/ParamEntryChecks.h"
#include "branch/ParamFile.h"
#include "app/core/ParamState.h"

#include <optional>
#include <vector>

namespace vantora {

struct SaveOutcome {
    bool saved = false;              // true: unload the parameter window and show the login
    std::vector<Message> messages;   // in the order the window shows them
    std::optional<ParamField> focus; // where the focus goes when nothing was saved
};

// SAVE of the parameter window. Needs user name, password and branch code (else does nothing)
// and a three-digit branch code. Writes Param.txt whole (the old file stays when that fails),
// and only then tells which box to show: "Parameter Saved" over an existing file, the greeting
// on a first save. The state then holds what a reader of the new file reads, and QM.txt gets
// the running version.
SaveOutcome saveParameters(const BranchParams& fields, ParamState& state);

} // namespace vantora
