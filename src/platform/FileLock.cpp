#include "platform/FileLock.h"

#include "platform/EndSignals.h"
#include "platform/FileKind.h"
#include "platform/Home.h"
#include "platform/LockHolder.h"
#include "platform/NewFile.h"
#include "platform/VisibleText.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

namespace {

// How long a lock file that names no process is taken for a copy that is still starting.
constexpr long long kUnnamedGraceSeconds = 5;

// Whether a lock file's text names its holder as QLockFile writes it: the process number on
// the first line.
bool namesProcess(const QByteArray& text)
{
    const qsizetype end = text.indexOf('\n');
    bool ok = false;
    const qint64 pid = end > 0 ? text.left(end).toLongLong(&ok) : 0;
    return ok && pid > 0;
}

// Why the file at `path` (as lstat saw it) is no lock file: "it is a pipe", "it is a link to
// /dev/null, which is a device"; empty for a plain file or nothing at all.
QString notALockFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (!S_ISLNK(st.st_mode))
        return QStringLiteral("it is %1").arg(kindName(st.st_mode));
    QString target, why;
    if (!resolveLinks(path, &target, &why))
        return why;
    struct stat leads {};
    const QString kind = ::stat(native.constData(), &leads) == 0 ? kindName(leads.st_mode) : QStringLiteral("unknown");
    return QStringLiteral("it is a link to %1, which is %2").arg(target, kind);
}

// The first bytes of the open file, where QLockFile writes its holder.
QByteArray head(int fd)
{
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t n = ::read(fd, text.data(), static_cast<size_t>(text.size()));
    text.resize(n > 0 ? n : 0);
    return text;
}

// How a message names the holder: "process 1234 (vantora) on branch-pc".
QString holderText(qint64 pid, const QString& app, const QString& host)
{
    return QStringLiteral("process %1 (%2) on %3")
        .arg(pid)
        .arg(app.isEmpty() ? QStringLiteral("unnamed") : app, host.isEmpty() ? QStringLiteral("this computer") : host);
}

// Why the lock file cannot be made, in the system's words, where QLockFile says only that it could
// not (or takes a read-only disk for a refused permission): found by making and writing it as
// QLockFile does, then removing what was made.
QString whyNotMade(const QString& path)
{
    NewFile probe;
    FileStatus made = probe.create(path, 0600, NewFile::Existing::Refused);
    if (made.ok()) {
        made = probe.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        probe.abandon();
        ::unlink(QFile::encodeName(path).constData());
    }
    return made.ok() ? QStringLiteral("the system does not say why") : made.reason();
}

} // namespace

FileLock::FileLock(const QString& lockFile) : path_(lockFile), lock_(lockFile)
{
    // Age says nothing of a lock that names its holder: a build or a day's work may run for
    // hours. Only a holder that is gone leaves a lock to take over.
    lock_.setStaleLockTime(0);
}

// Before QLockFile sees the file, which would wait for ever on a pipe and never take over a
// file that names nobody. No answer: the lock is for QLockFile to take.
std::optional<FileLock::Result> FileLock::checkExisting(QString* why)
{
    if (const auto refused = refuseOtherKinds(why))
        return refused;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt; // none there, or one QLockFile tells about
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || namesProcess(head(fd)))
        return std::nullopt;
    return takeOverUnnamed(fd, st, why);
}

// A lock file that names nobody: a copy that has only just made it, or what a power cut left
// behind. Removed once it is old and nobody holds it locked.
std::optional<FileLock::Result> FileLock::takeOverUnnamed(int fd, const struct stat& st, QString* why)
{
    if (std::llabs(static_cast<long long>(std::time(nullptr) - st.st_mtime)) < kUnnamedGraceSeconds) {
        if (why)
            *why = QStringLiteral("a copy that is still starting: the lock file %1 names no process yet. If no copy "
                                  "is starting, start the program again in a few seconds")
                       .arg(path_);
        return HeldElsewhere;
    }
    // A holder keeps its lock file locked while it runs.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (why)
            *why = QStringLiteral("a process that holds the lock file %1 but does not name itself in it").arg(path_);
        return HeldElsewhere;
    }
    // Removed only while it is still the file judged here: another copy may have taken it over
    // and made its own meanwhile.
    const QByteArray native = QFile::encodeName(path_);
    struct stat now {};
    if (::lstat(native.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
        ::unlink(native.constData());
    return std::nullopt;
}

// Anything but a plain file where the lock file goes, never waited on.
std::optional<FileLock::Result> FileLock::refuseOtherKinds(QString* why) const
{
    // QLockFile makes "<lock>.rmlock" beside it to take over a dead holder's lock.
    for (const QString& file : {path_, path_ + QStringLiteral(".rmlock")}) {
        if (const QString kind = notALockFile(file); !kind.isEmpty()) {
            if (why)
                *why = QStringLiteral("the lock file %1 is not a file: %2. Only the program makes that file: remove "
                                      "it and try again")
                           .arg(file, kind);
            return Failed;
        }
    }
    return std::nullopt;
}

FileLock::Result FileLock::tryLock(QString* why)
{
    if (const auto refused = checkExisting(why))
        return *refused;
    return lockNow(why);
}

FileLock::Result FileLock::takeOver(QString* why)
{
    if (const auto refused = refuseOtherKinds(why))
        return *refused;
    // Whoever it names, and however young it is, no one holds it: the caller holds what it guards.
    ::unlink(QFile::encodeName(path_).constData());
    return lockNow(why);
}

FileLock::Result FileLock::lockNow(QString* why)
{
    if (lock_.tryLock(0))
        return Taken;
    qint64 pid = 0;
    QString host, app;
    switch (lock_.error()) {
    case QLockFile::LockFailedError:
        if (why) {
            if (lock_.getLockInfo(&pid, &host, &app))
                *why = holderText(pid, app, host);
            else
                *why = QStringLiteral("a process that cannot be named (its lock file is %1)").arg(path_);
        }
        return HeldElsewhere;
    default:
        if (why)
            *why = QStringLiteral("the lock file %1 cannot be made: %2").arg(path_, whyNotMade(path_));
        return Failed;
    }
}

QString FileLock::nameHolder(qint64 pid) const
{
    // Read as QLockFile writes it (process, program, computer, a line each), without QLockFile,
    // which would wait for ever on a pipe in its place.
    QList<QByteArray> lines;
    if (notALockFile(path_).isEmpty()) {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            lines = head(fd).split('\n');
            ::close(fd);
        }
    }
    // What the file says of another process (a killed copy, the copy whose home this one was
    // copied from) is not about the holder.
    if (namesProcess(lines.value(0) + '\n') && lines.value(0).toLongLong() == pid)
        return holderText(pid, QString::fromUtf8(lines.value(1)), QString::fromUtf8(lines.value(2)));
    return holderText(pid, processName(pid), {});
}

HomeLock::HomeLock() : lock_(path()) {}

HomeLock::~HomeLock()
{
    removeAtForcedEnd({}); // released below: the file may soon be another copy's
    if (folder_ >= 0)
        ::close(folder_);
}

bool HomeLock::holdFolder(QString* holder)
{
    // Not inherited by the programs the program starts (the query worker, the print command), so
    // the home is free once this copy ends.
    const int fd = ::open(QFile::encodeName(Home::root()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // the lock file says what is wrong with the folder
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        folder_ = fd;
        return true;
    }
    const bool held = errno == EWOULDBLOCK;
    if (held) {
        // The one the system says holds the folder: the lock file may still name the copy that
        // held it before (killed, or the one whose home this is a copy of).
        const qint64 pid = flockHolder(fd);
        *holder = pid > 0 ? lock_.nameHolder(pid)
                          : QStringLiteral("a process that holds the folder (the system does not name it)");
    }
    ::close(fd);
    return !held;
}

QString HomeLock::path()
{
    return Home::file(QStringLiteral("vantora.lock"));
}

// The folder as the command line gave it, and a holder as its lock file names it, are said as a
// notice says a name (visibleText): no control character of theirs reaches the terminal.
bool HomeLock::take(QString* message)
{
    QString why;
    FileLock::Result result = FileLock::HeldElsewhere;
    if (holdFolder(&why))
        // Holding the folder decides: the lock file then names this copy, whoever it named before.
        result = folder_ >= 0 ? lock_.takeOver(&why) : lock_.tryLock(&why);
    switch (result) {
    case FileLock::Taken:
        removeAtForcedEnd(path());
        return true;
    case FileLock::HeldElsewhere:
        *message = QStringLiteral("The program is already running on the folder %1, in %2.\n"
                                  "Only one copy may work on a folder at a time: use the one that runs.")
                       .arg(visibleText(Home::root()), visibleText(why));
        return false;
    case FileLock::Failed:
        break;
    }
    *message = QStringLiteral("The program cannot lock its folder %1: %2.").arg(visibleText(Home::root()), visibleText(why));
    return false;
}

} // namespace vantora
