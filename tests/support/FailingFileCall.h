#pragma once
#include "platform/FileCalls.h"

#include <cerrno>

namespace vantora::test {

// While the object lives, one of the file layer's calls fails with `error`, as a failing disk
// would: every write, every sync (of files and folders) or every rename.
class FailingFileCall {
public:
    enum Call { Write, Sync, Rename };

    FailingFileCall(Call call, int error) : saved_(fileCalls())
    {
        error_ = error;
        FileCalls& calls = fileCalls();
        if (call == Write)
            calls.write = [](int, const void*, size_t) -> ssize_t { return fail(); };
        else if (call == Sync)
            calls.sync = [](int) { return fail(); };
        else
            calls.rename = [](const char*, const char*) { return fail(); };
    }
    ~FailingFileCall() { fileCalls() = saved_; }
    FailingFileCall(const FailingFileCall&) = delete;
    FailingFileCall& operator=(const FailingFileCall&) = delete;

private:
    static int fail()
    {
        errno = error_;
        return -1;
    }

    static inline int error_ = EIO;
    FileCalls saved_;
};

} // namespace vantora::test
