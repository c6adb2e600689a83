/*
 * Gives the one WorkingState of the run, a function-local static built on first use.
 */
#include "app/core/WorkingState.h"

namespace vantora {

WorkingState& workingState()
{
    static WorkingState state;
    return state;
}

} // namespace vantora
