/*
 * Decides whether the home's record of temporaries can be believed and written, and words the
 * notices for when it cannot. recordDistrust judges the home by the owner and mode Home found at
 * start, then lstats the record itself. unusedRecord and notOnlyLinks build the reasons, and
 * setRecordAside moves a distrusted record out of the way. recordReady checks the home and the
 * record as they are now, and makes a missing record 0700. All of these judge ownership by
 * notOwnersAlone.
 */
#include "platform/TemporaryRecordTrust.h"

#include "platform/FileKind.h"
#include "platform/FileMove.h"
#include "platform/Home.h"
#include "platform/VisibleText.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

namespace {

// Why a folder of this owner and mode is not the user's alone; empty when it is. `is` says
// whether the mode is as it is now or as it was found.
QString notOwnersAlone(uid_t owner, mode_t mode, const char* is)
{
    // The effective user is the one the program acts as, so a folder of any other user number
    // fails, root's included.
    if (owner != ::geteuid())
        return QStringLiteral("it belongs to another user (user number %1)").arg(owner);
    // Only write bits count: 0755 passes, while 0775 fails on S_IWGRP. Others may still read or
    // enter the folder.
    if ((mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("other users may write in it (its mode %1 %2)")
            .arg(QLatin1String(is), permissionText(mode));
    return {};
}

QString homeFault()
{
    // Uses the owner and mode as found at start, so a home made private during this run still
    // leaves this start's record distrusted.
    return notOwnersAlone(Home::foundOwner(), Home::foundMode(), "was");
}

// Why the record folder (as lstat saw it) cannot be believed; empty when it can.
QString recordFault(const QString& folder, const struct stat& st)
{
    // The stat came from lstat, so a link is judged as a link and never by its target; the target
    // is read only for the message.
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("it is a link to %1, not a folder of its own").arg(visibleText(QFile::symLinkTarget(folder)));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("it is %1, not a folder").arg(kindName(st.st_mode));
    return notOwnersAlone(st.st_uid, st.st_mode, "is");
}

bool ownersAloneNow(const QString& path, bool followLink)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    const int got = followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st);
    return got == 0 && S_ISDIR(st.st_mode) && notOwnersAlone(st.st_uid, st.st_mode, "is").isEmpty();
}

} // namespace

QString recordDistrust()
{
    if (const QString why = homeFault(); !why.isEmpty()) {
        // The home is checked again as it is now, following a link, so that the notice says it is
        // closed only when it passes today.
        const bool closed = ownersAloneNow(Home::root(), true);
        return QStringLiteral("The program's folder %1 is not yours alone: %2. Whoever could write in it could "
                              "have changed its files, Settings.ini among them, whose print command the program "
                              "runs as you: check them before you go on.%3 Nothing that its record of temporary "
                              "files names was removed.")
            .arg(visibleText(Home::root()), why,
                 closed ? QStringLiteral(" The folder has now been made yours alone.") : QString());
    }
    const QString folder = Home::temporaries();
    struct stat st {};
    // No record (lstat fails) leaves nothing to distrust, and the start goes on.
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return {};
    if (const QString why = recordFault(folder, st); !why.isEmpty())
        return unusedRecord(why);
    return {};
}

QString unusedRecord(const QString& why)
{
    return QStringLiteral("The program's record of its temporary files, %1, was not used: %2. Nothing it names "
                          "was removed.")
        .arg(visibleText(Home::temporaries()), why);
}

QString notOnlyLinks(const QStringList& others)
{
    constexpr qsizetype kNamed = 3;
    // With five entries, the first three are joined and " and 2 more" follows.
    QString named = others.mid(0, kNamed).join(QStringLiteral(", "));
    if (others.size() > kNamed)
        named += QStringLiteral(" and %1 more").arg(others.size() - kNamed);
    return QStringLiteral("it holds what the program never records there, entries that are no links: %1").arg(named);
}

QString setRecordAside()
{
    const QString folder = Home::temporaries();
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    // With no record at all, nothing is added to the message.
    if (::lstat(native.constData(), &st) != 0)
        return {};
    // An empty folder holds nothing to keep.
    if (S_ISDIR(st.st_mode) && ::rmdir(native.constData()) == 0)
        return QStringLiteral(" The record held nothing and has been removed.");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = QStringLiteral("%1.set-aside-%2").arg(folder, stamp);
    // A name already taken in the same second gets "-2", then "-3", until lstat finds it free.
    for (int n = 2; ::lstat(QFile::encodeName(aside).constData(), &st) == 0; ++n)
        aside = QStringLiteral("%1.set-aside-%2-%3").arg(folder, stamp).arg(n);
    const FileStatus moved = renameFile(folder, aside);
    // A failed rename leaves the record in place, so the next start distrusts it again.
    if (!moved.ok())
        return QStringLiteral(" The record could not be moved aside to %1 (%2): move it away yourself before the "
                              "next start, and look through it for what is yours.")
            .arg(visibleText(aside), moved.reason());
    syncFolder(Home::root()); // a power cut now at worst leaves it where it was, for the next start to set aside
    return QStringLiteral(" The record has been moved aside, with everything in it, to %1, and is never used again: "
                          "look through it and move back what is yours.")
        .arg(visibleText(aside));
}

bool recordReady()
{
    const QString folder = Home::temporaries();
    // The home is followed through a link, since --home may name one, but it must be the user's
    // alone now.
    if (!ownersAloneNow(Home::root(), true))
        return false;
    // Checked with lstat: a link to a good folder still fails, and it is never replaced by mkdir.
    if (ownersAloneNow(folder, false))
        return true;
    // Made only where nothing stands: a link or file in its place stays as it is.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 && ownersAloneNow(folder, false);
}

} // namespace vantora
