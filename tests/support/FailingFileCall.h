#pragma once
#include "platform/FileCalls.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vantora::test {

// While the object lives, one of the file layer's calls fails with `error`, as a failing disk
// would: every write, every sync (of files and folders), every rename or every link (EPERM: a
// file system without hard links, as vfat). With `fromEndings`, a rename or link fails only
// when the path it moves or links ends in one of them; the others go through.
class FailingFileCall {
public:
    enum Call { Write, Sync, Rename, Link };

    FailingFileCall(Call call, int error, std::vector<std::string> fromEndings = {}) : saved_(fileCalls())
    {
        errors_[call] = error;
        endings_[call] = std::move(fromEndings);
        FileCalls& calls = fileCalls();
        if (call == Write)
            calls.write = [](int, const void*, size_t) -> ssize_t { return fail(Write); };
        else if (call == Sync)
            calls.sync = [](int) { return fail(Sync); };
        else if (call == Rename) {
            passedRename_ = saved_.rename;
            calls.rename = [](const char* from, const char* to) {
                return failing(Rename, from) ? fail(Rename) : passedRename_(from, to);
            };
        } else {
            passedLink_ = saved_.link;
            calls.link = [](const char* from, const char* to) {
                return failing(Link, from) ? fail(Link) : passedLink_(from, to);
            };
        }
    }
    ~FailingFileCall() { fileCalls() = saved_; }
    FailingFileCall(const FailingFileCall&) = delete;
    FailingFileCall& operator=(const FailingFileCall&) = delete;

private:
    static int fail(Call call)
    {
        errno = errors_[call];
        return -1;
    }

    static bool failing(Call call, const char* from)
    {
        if (endings_[call].empty())
            return true;
        const size_t length = std::strlen(from);
        for (const std::string& ending : endings_[call]) {
            if (length >= ending.size() && ending.compare(0, ending.size(), from + length - ending.size()) == 0)
                return true;
        }
        return false;
    }

    static inline int errors_[4] = {EIO, EIO, EIO, EIO};
    static inline std::vector<std::string> endings_[4];
    static inline int (*passedRename_)(const char*, const char*) = nullptr;
    static inline int (*passedLink_)(const char*, const char*) = nullptr;
    FileCalls saved_;
};

} // namespace vantora::test
