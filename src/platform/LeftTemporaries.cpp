// The start's sweep of what a killed run left (removeLeftTemporaries in TemporaryFiles.h).
#include "platform/FileKind.h"
#include "platform/Home.h"
#include "platform/NoticeLines.h"
#include "platform/TemporaryFiles.h"
#include "platform/TemporaryRecordTrust.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QScopeGuard>

#include <climits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

namespace {

QString g_notice;

// Where the program makes each kind of temporary: a file being replaced beside the file it
// replaces, anywhere; the rest in DATA only. A killed run's entries mostly share a few folders,
// so each is resolved and opened once.
class Places {
public:
    Places() : data_(canonicalPath(Home::data())) {}
    ~Places()
    {
        for (const int fd : std::as_const(open_))
            ::close(fd);
    }
    Places(const Places&) = delete;
    Places& operator=(const Places&) = delete;

    // The real folder in which the program could have made `name`, recorded in `folder`; none
    // when it could not have made it there.
    std::optional<QString> madeIn(const QString& folder, const QString& name)
    {
        const QString real = realFolder(folder);
        if (isReplacementName(name) && real == folder)
            return real;
        if ((isDataTemporaryName(name) || isTemporaryFolderName(name)) && real == data_)
            return real;
        return std::nullopt;
    }

    // The real folder opened (no link in its place); -1 when it cannot be.
    int opened(const QString& real)
    {
        auto it = open_.constFind(real);
        if (it == open_.constEnd())
            it = open_.insert(real, ::open(QFile::encodeName(real).constData(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        return *it;
    }

private:
    QString realFolder(const QString& folder)
    {
        auto it = real_.constFind(folder);
        if (it == real_.constEnd())
            it = real_.insert(folder, canonicalPath(folder));
        return *it;
    }

    QString data_;
    QHash<QString, QString> real_;
    QHash<QString, int> open_;
};

// The absolute path that the record's entry `entry` (a link) names; none for anything else.
std::optional<QString> namedBy(int record, const QByteArray& entry)
{
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(record, entry.constData(), path.data(), static_cast<size_t>(path.size()));
    if (n <= 0 || n >= path.size() || path[0] != '/')
        return std::nullopt;
    path.resize(n);
    return QFile::decodeName(path);
}

// Removes `name` in the real folder `folder` (open as `dir`) when it is still one of ours: a plain
// file of this user under a temporary file's name, or such a staging folder with what is in it. A
// link is never followed.
bool removeIfOurs(int dir, const QString& folder, const QString& name)
{
    const QByteArray native = QFile::encodeName(name);
    struct stat st {};
    if (dir < 0 || ::fstatat(dir, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid())
        return false;
    if (S_ISREG(st.st_mode) && isTemporaryFileName(name))
        return ::unlinkat(dir, native.constData(), 0) == 0;
    if (S_ISDIR(st.st_mode) && isTemporaryFolderName(name))
        return QDir(folder + QLatin1Char('/') + name).removeRecursively(); // links inside are removed, not followed
    return false;
}

// Removes what the link `entry` names where the program could have made it. True when it went.
bool removeNamed(int record, const QByteArray& entry, Places& places)
{
    const std::optional<QString> path = namedBy(record, entry);
    if (!path)
        return false;
    const qsizetype slash = path->lastIndexOf(QLatin1Char('/'));
    const QString name = path->mid(slash + 1);
    const std::optional<QString> folder = places.madeIn(slash > 0 ? path->left(slash) : QStringLiteral("/"), name);
    return folder && removeIfOurs(places.opened(*folder), *folder, name);
}

// The record's entries, as lstat sees them: the links, and what stands there beside them.
struct Entries {
    QList<QByteArray> links;
    QStringList others; // "name (kind)", the name as a notice says it (noticeName)
};

Entries listed(int record, const QString& folder)
{
    Entries entries;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QByteArray entry = QFile::encodeName(name);
        struct stat st {};
        if (::fstatat(record, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode))
            entries.links << entry;
        else
            entries.others << QStringLiteral("%1 (%2)").arg(noticeName(name), kindName(st.st_mode));
    }
    return entries;
}

// Removes what the record's links name, and the links; says why when the record is not the
// program's (it holds more than links), and then touches nothing.
int sweep(const QString& folder, QString* distrust)
{
    const int record = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (record < 0)
        return 0;
    const auto closing = qScopeGuard([record] { ::close(record); });
    const Entries entries = listed(record, folder);
    if (!entries.others.isEmpty()) {
        *distrust = unusedRecord(notOnlyLinks(entries.others));
        return 0;
    }
    Places places;
    int removed = 0;
    for (const QByteArray& entry : entries.links) {
        if (removeNamed(record, entry, places))
            ++removed;
        ::unlinkat(record, entry.constData(), 0);
    }
    return removed;
}

} // namespace

int removeLeftTemporaries()
{
    g_notice.clear();
    const QString folder = temporaryRecordFolder();
    if (folder.isEmpty())
        return 0;
    QString distrust = recordDistrust();
    const int removed = distrust.isEmpty() ? sweep(folder, &distrust) : 0;
    // Never left for a later start to believe.
    if (!distrust.isEmpty())
        g_notice = distrust + setRecordAside();
    return removed;
}

QString takeLeftTemporariesNotice()
{
    return std::exchange(g_notice, {});
}

} // namespace vantora
