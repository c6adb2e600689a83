#pragma once
#include <QString>

namespace vantora {

// Which process holds a file locked, as the system tells it (Linux's table of locks), so that a
// refusal names the live holder rather than whatever a lock file says.

// The process that holds an exclusive flock on the file open as `fd`; 0 when the system names
// none (no such lock, a process it does not show to this one, or no table to read).
qint64 flockHolder(int fd);

// The name the process goes by ("vantora"); empty when it cannot be read.
QString processName(qint64 pid);

} // namespace vantora
