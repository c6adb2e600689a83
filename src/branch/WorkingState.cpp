/*
 * Holds the single process-wide WorkingState, built on first call.
 */
#include "branch/WorkingState.h"

namespace vantora {

WorkingState& workingState()
{
    static WorkingState state;
    return state;
}

} // namespace vantora
