#pragma once
#include "FailingFileCall.h"
#include "FileSizeLimit.h"
#include "RefusedFolder.h"

#include <QString>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>

namespace vantora::test {

// One way for the disk to fail, set up for a folder while what arrange() returns lives: the
// system's error number it gives, and a name for the test's table.
struct DiskFailure {
    const char* name;
    int number;
    std::function<std::shared_ptr<void>(const QString& folder)> arrange;
    friend void PrintTo(const DiskFailure& f, std::ostream* os) { *os << f.name; }
};

// Writes beyond `room` bytes fail ("File too large").
inline DiskFailure fullDisk(rlim_t room = 10)
{
    return {"FullDisk", EFBIG, [room](const QString&) { return std::make_shared<FileSizeLimit>(room); }};
}

inline DiskFailure failingCall(const char* name, FailingFileCall::Call call, int number)
{
    return {name, number, [=](const QString&) { return std::make_shared<FailingFileCall>(call, number); }};
}
inline DiskFailure failedWrite() { return failingCall("FailedWrite", FailingFileCall::Write, ENOSPC); }
inline DiskFailure failedSync() { return failingCall("FailedSync", FailingFileCall::Sync, EIO); }
inline DiskFailure failedRename() { return failingCall("FailedRename", FailingFileCall::Rename, EXDEV); }

// The folder refuses new names.
inline DiskFailure refusedFolder()
{
    return {"RefusedFolder", EACCES, [](const QString& folder) { return std::make_shared<RefusedFolder>(folder); }};
}

} // namespace vantora::test
