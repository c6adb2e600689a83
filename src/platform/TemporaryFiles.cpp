#include "platform/TemporaryFiles.h"

#include "platform/Home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

namespace {

// Says whose the file is, so that no clerk's file is ever taken for one of ours.
const QString kMark = QStringLiteral(".vantora-");

QString randomHex(int digits)
{
    QString hex;
    while (hex.size() < digits)
        hex += QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return hex.left(digits);
}

// What the entry `entry` names; empty when it is no link of ours.
QByteArray recordedPath(const QByteArray& entry)
{
    struct stat st {};
    if (::lstat(entry.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(entry.constData(), path.data(), static_cast<size_t>(path.size()));
    if (n <= 0 || n >= path.size())
        return {};
    path.resize(n);
    return path.startsWith('/') ? path : QByteArray();
}

// Removes the temporary at `path` when it is still one of ours. True when it went.
bool removeIfOurs(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || st.st_uid != ::geteuid())
        return false;
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    if (S_ISREG(st.st_mode) && isTemporaryFileName(name))
        return ::unlink(path.constData()) == 0;
    if (S_ISDIR(st.st_mode) && isTemporaryFolderName(name))
        return QDir(QFile::decodeName(path)).removeRecursively(); // links inside are removed, not followed
    return false;
}

} // namespace

TemporaryRecord::TemporaryRecord(const QString& path)
{
    const QString folder = temporaryRecordFolder();
    if (folder.isEmpty())
        return;
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    bool madeFolder = false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QByteArray entry = QFile::encodeName(folder + QLatin1Char('/') + randomHex(16));
        if (::symlink(target.constData(), entry.constData()) == 0) {
            entry_ = entry;
            return;
        }
        if (errno == ENOENT && !madeFolder) {
            madeFolder = true;
            ::mkdir(QFile::encodeName(folder).constData(), 0700);
        } else if (errno != EEXIST) {
            return;
        }
    }
}

TemporaryRecord::~TemporaryRecord()
{
    forget();
}

TemporaryRecord::TemporaryRecord(TemporaryRecord&& other) noexcept : entry_(std::exchange(other.entry_, {})) {}

TemporaryRecord& TemporaryRecord::operator=(TemporaryRecord&& other) noexcept
{
    if (this != &other) {
        forget();
        entry_ = std::exchange(other.entry_, {});
    }
    return *this;
}

void TemporaryRecord::forget()
{
    if (!entry_.isEmpty())
        ::unlink(entry_.constData());
    entry_.clear();
}

QString temporaryRecordFolder()
{
    return Home::root().isEmpty() ? QString() : Home::temporaries();
}

QString temporaryPathBeside(const QString& target)
{
    const QFileInfo fi(target);
    return QStringLiteral("%1/.%2%3%4").arg(fi.path(), fi.fileName(), kMark, randomHex(6));
}

bool isTemporaryFileName(const QString& fileName)
{
    static const QRegularExpression forms(QStringLiteral(R"(^(\..+\.vantora-[0-9a-f]{6}|.+\.part|.+\.building(-journal|-wal|-shm|\.lock)?)$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return forms.match(fileName).hasMatch();
}

bool isTemporaryFolderName(const QString& fileName)
{
    static const QRegularExpression form(QStringLiteral(R"(^\.unpack-[A-Za-z0-9]{6}$)"));
    return form.match(fileName).hasMatch();
}

int removeLeftTemporaries()
{
    const QString folder = temporaryRecordFolder();
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const QByteArray entry = QFile::encodeName(folder + QLatin1Char('/') + name);
        const QByteArray path = recordedPath(entry);
        if (!path.isEmpty() && removeIfOurs(path))
            ++removed;
        struct stat st {};
        if (::lstat(entry.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            ::unlink(entry.constData());
    }
    return removed;
}

} // namespace vantora
