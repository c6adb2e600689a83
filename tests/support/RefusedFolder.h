#pragma once
#include <QDir>
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vantora::test {

// Folder permissions bind root only once it gives up its override of them; this thread
// lays it down for the test's lifetime and takes it up again afterwards.
class NoPermissionOverride {
public:
    NoPermissionOverride()
    {
        if (geteuid() != 0 || syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~NoPermissionOverride()
    {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// A folder made read-only for the test, writable again at its end (so it can be removed).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& dir) : dir_(dir)
    {
        QDir().mkpath(dir_);
        QFile::setPermissions(dir_, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(dir_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString dir_;
};

// A folder that refuses new names while the object lives, for root too.
class RefusedFolder {
public:
    explicit RefusedFolder(const QString& dir) : readOnly_(dir) {}

private:
    NoPermissionOverride noOverride_;
    ReadOnlyFolder readOnly_;
};

} // namespace vantora::test
