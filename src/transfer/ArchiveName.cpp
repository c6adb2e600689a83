/*
 * Maps each ArchiveKind to the word that starts its file names and to a word used in messages. It
 * builds the archive (.zip) and database (.mdb) names as word + branch code + extension, and only
 * when isValidBranchCode accepts the code.
 */
#include "transfer/ArchiveName.h"

#include "branch/BranchCode.h"

namespace vantora {

QString archiveWord(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Accounts:
        return QStringLiteral("VANT");
    case ArchiveKind::Holding:
        return QStringLiteral("HOLD");
    case ArchiveKind::Receipt:
        return QStringLiteral("RCPT");
    }
    // Reached only for a value outside the three enumerators, which yields an empty string.
    return {};
}

QString archiveDescription(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Accounts:
        return QStringLiteral("accounts");
    case ArchiveKind::Holding:
        return QStringLiteral("holding");
    case ArchiveKind::Receipt:
        return QStringLiteral("receipt");
    }
    return {};
}

namespace {

std::optional<QString> branchFileName(ArchiveKind kind, const QString& branch, const char* extension)
{
    if (!isValidBranchCode(branch))
        return std::nullopt;
    // For example, Accounts with branch "012" and ".zip" gives "VANT012.zip".
    return archiveWord(kind) + branch + QLatin1String(extension);
}

} // namespace

std::optional<QString> archiveFileName(ArchiveKind kind, const QString& branch)
{
    return branchFileName(kind, branch, ".zip");
}

std::optional<QString> databaseFileName(ArchiveKind kind, const QString& branch)
{
    return branchFileName(kind, branch, ".mdb");
}

} // namespace vantora
