/*
 * Finds and opens a branch's VANT<code>.MDB in the data folder. openBranchDatabase checks the
 * code, looks the file up, then opens it through openBranchFile with the settings key. It turns
 * every failure, including a thrown db::Error, into a message.
 */
#include "branch/BranchDatabase.h"

#include "branch/BranchCode.h"
#include "platform/Files.h"
#include "platform/Home.h"

namespace vantora {

namespace {
QString fileName(const QString& code)
{
    return QStringLiteral("VANT%1.MDB").arg(code);
}
} // namespace

QString findBranchDatabase(const QString& code)
{
    return findInFolder(Home::data(), fileName(code));
}

db::Database openBranchFile(const QString& path, const QString& key)
{
    // A failed open throws before the page cache is set.
    db::Database db = db::Database::openExisting(path, key);
    db.setPageCache(kBranchPageCacheKib);
    return db;
}

std::optional<db::Database> openBranchDatabase(const QString& code, QString* error)
{
    // Each failure path writes its text when a pointer was given and returns an empty optional.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (!isValidBranchCode(code))
        return fail(QStringLiteral("The branch code \"%1\" is not three digits.").arg(code));
    const QString path = findBranchDatabase(code);
    if (path.isEmpty())
        return fail(QStringLiteral("The branch database %1 does not exist yet.\n"
                                   "Download the branch accounts first (FAS, DOWNLOAD).")
                        .arg(Home::dataFile(fileName(code))));
    try {
        return openBranchFile(path, db::settingsKey());
    } catch (const db::Error& e) {
        // Only a build from the archive can make a database the key opens.
        const QString lead = e.otherKey() ? QStringLiteral("\nFAS, DOWNLOAD builds it anew from the head office's "
                                                           "archive with the password in Settings.ini.")
                                          : QString();
        // A key mismatch gives the library's text followed by the FAS, DOWNLOAD hint; any other
        // error gives the text alone.
        return fail(QStringLiteral("The branch database cannot be opened.\n%1%2").arg(e.text(), lead));
    }
}

} // namespace vantora
