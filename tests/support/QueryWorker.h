#pragma once
// Test programs are not the program: the query worker is not beside them, so they name it.
#include <QtGlobal>

namespace vantora::test {

// Points VANTORA_QUERY_WORKER at the worker built with the tests, unless the run names one.
inline void useQueryWorker()
{
    if (!qEnvironmentVariableIsSet("VANTORA_QUERY_WORKER"))
        qputenv("VANTORA_QUERY_WORKER", VANTORA_QUERY_WORKER_FILE);
}

} // namespace vantora::test
