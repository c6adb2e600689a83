/*
 * Fills the shared call table with the system's own write, fsync, rename and link.
 */
#include "platform/FileCalls.h"

#include <cstdio>

#include <unistd.h>

namespace vantora {

FileCalls& fileCalls()
{
    static FileCalls calls{::write, ::fsync, std::rename, ::link};
    return calls;
}

} // namespace vantora
