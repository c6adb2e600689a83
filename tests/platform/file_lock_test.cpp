// A lock file on its own, as the database builds and a home whose folder cannot be locked use it:
// a file that names nobody is taken for a starting copy while young and taken over once old; one
// that names a live process holds. A caller that holds what the lock guards takes any plain file
// over, and nothing else. A lock taken gives no reason, and the next to try it is refused; a lock
// file that cannot be made is said with the system's reason.
#include "QStringPrint.h"

#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using namespace vantora;

namespace {

bool writeAged(const QString& path, const QByteArray& bytes, int seconds)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    const timespec then{::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

TEST(FileLock, ALockFileIsTakenOverOnlyWhenNoOneHoldsIt)
{
    // A live process that the lock file can name as QLockFile writes it.
    QProcess live;
    live.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(live.waitForStarted(10000));
    const QByteArray namesLive =
        QByteArray::number(live.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    // What stands where the lock file goes.
    enum class Stands { File, Pipe, NoFolder };
    const struct {
        const char* what;
        Stands stands;
        QByteArray bytes; // the file's
        int age;
        bool takeOver;
        FileLock::Result result;
        QString says; // a part of why it is refused; nothing at all where it is taken
    } cases[] = {
        {"a young file that names nobody", Stands::File, "", 0, false, FileLock::HeldElsewhere, "still starting"},
        {"an old file that names nobody", Stands::File, "", 60, false, FileLock::Taken, {}},
        {"a file that names a live process", Stands::File, namesLive, 60, false, FileLock::HeldElsewhere,
         QStringLiteral("process %1 (sleep)").arg(live.processId())},
        {"a young file that names nobody, taken over", Stands::File, "", 0, true, FileLock::Taken, {}},
        {"a file that names a live process, taken over", Stands::File, namesLive, 0, true, FileLock::Taken, {}},
        {"a pipe, taken over", Stands::Pipe, {}, 0, true, FileLock::Failed, "it is a pipe"},
        // Said in the system's words, never as a full disk.
        {"no folder for it", Stands::NoFolder, {}, 0, false, FileLock::Failed,
         "cannot be made: No such file or directory"},
        {"no folder for it, taken over", Stands::NoFolder, {}, 0, true, FileLock::Failed,
         "cannot be made: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.stands == Stands::NoFolder ? QStringLiteral("gone/work.lock")
                                                                       : QStringLiteral("work.lock"));
        if (c.stands == Stands::Pipe) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (c.stands == Stands::File) {
            ASSERT_TRUE(writeAged(path, c.bytes, c.age));
        }

        FileLock lock(path);
        QString why;
        EXPECT_EQ(c.takeOver ? lock.takeOver(&why) : lock.tryLock(&why), c.result);
        if (c.result != FileLock::Taken) {
            EXPECT_TRUE(why.contains(c.says)) << why.toStdString();
            EXPECT_FALSE(why.contains(QLatin1String("disk"))) << why.toStdString();
            continue;
        }
        EXPECT_EQ(why, QString());
        QFile taken(path);
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());
        // Held: the next to try is refused, and told who holds it.
        QString refused;
        EXPECT_EQ(FileLock(path).tryLock(&refused), FileLock::HeldElsewhere);
        EXPECT_TRUE(refused.startsWith(QStringLiteral("process %1 (").arg(QCoreApplication::applicationPid())))
            << refused.toStdString();
    }
    live.kill();
    live.waitForFinished(10000);
}
