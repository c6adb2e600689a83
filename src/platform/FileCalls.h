#pragma once
#include <cstddef>

#include <sys/types.h>

namespace vantora {

// The system calls by which the file layer writes, syncs, renames and links, all in one table, so
// that a test can make one of them fail as a failing disk would (or a disk without hard links).
// Nothing outside the file layer calls them.
struct FileCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*sync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
};

// The table in use; the system's own calls unless a test has put others in.
FileCalls& fileCalls();

} // namespace vantora
