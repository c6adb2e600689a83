#include "platform/FreedMemory.h"

#include <malloc.h>

namespace vantora {

void keepFreedMemoryForReuse()
{
    // Blocks up to 32 MiB come from the heap (not a mapping of their own), and up to 64 MiB
    // freed at the heap's top stay with the program.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

} // namespace vantora
