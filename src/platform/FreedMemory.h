#pragma once

namespace vantora {

// A list, ledger or grid opened on a big branch builds tens of thousands of small texts and
// frees them all when its window closes: megabytes each time. By default the allocator hands
// that memory back to the system, and the next window has every page zeroed and faulted in
// again (a third of the cost of opening a balance list a second time). The program keeps what
// it freed, up to a few tens of megabytes, for the next window instead. Call once at start-up.
void keepFreedMemoryForReuse();

} // namespace vantora
