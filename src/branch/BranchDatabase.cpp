#include "branch/BranchDatabase.h"

#include "branch/BranchCode.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/Settings.h"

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
    db::Database db = db::Database::openExisting(path, key);
    db.setPageCache(kBranchPageCacheKib);
    return db;
}

std::optional<db::Database> openBranchDatabase(const QString& code, QString* error)
{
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
        return openBranchFile(path, AppSettings::load().dbPassword);
    } catch (const db::Error& e) {
        return fail(QStringLiteral("The branch database cannot be opened.\n%1").arg(e.text()));
    }
}

} // namespace vantora
