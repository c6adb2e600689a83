#include "branch/ParamFile.h"

#include "branch/BranchCode.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/OwnFiles.h"

namespace vantora::ParamFile {

QString path()
{
    return resolveCase(Home::file(QStringLiteral("Param.txt")));
}

bool exists()
{
    return existsAnyCase(Home::file(QStringLiteral("Param.txt")));
}

QString mid(const QString& line, int start, int length)
{
    // Columns are 1-based. A start before column 1 or past the line's end gives empty text, and
    // QString::mid shortens a length that runs past the end.
    if (start < 1 || start > line.size())
        return {};
    return line.mid(start - 1, length);
}

std::optional<QStringList> readLines(int lineCount, QString* error)
{
    QStringList l;
    if (!exists()) {
        if (error)
            *error = QStringLiteral("The parameter file Param.txt is missing. Enter the branch parameters again.");
        return std::nullopt;
    }
    QString readError;
    // The file passes checkOwnFile before its lines are read under the kOwnFileLimit cap; either
    // failure hands its own message up.
    if (!checkOwnFile(path(), &readError) || !readTextLines(path(), &l, &readError, kOwnFileLimit)) {
        if (error)
            *error = readError;
        return std::nullopt;
    }
    if (l.size() < lineCount) {
        if (error)
            *error = QStringLiteral("The parameter file Param.txt is incomplete: %1 lines instead of %2.")
                         .arg(l.size())
                         .arg(lineCount);
        return std::nullopt;
    }
    return l;
}

BranchParams parse(const QStringList& l)
{
    BranchParams p;
    auto at = [&](int n, int start, int len) { return n <= l.size() ? mid(l[n - 1], start, len).trimmed() : QString(); };
    p.user = at(1, 10, 20);
    p.password = at(2, 10, 20);
    p.server = at(3, 11, 40);
    p.branch = at(4, 10, 20);
    p.ftpFolder = at(5, 11, 20);
    p.branchName = at(6, 13, 20);
    return p;
}

std::optional<BranchParams> read(int lineCount, QString* error)
{
    auto l = readLines(lineCount, error);
    if (!l)
        return std::nullopt;
    return parse(*l);
}

std::optional<QString> readBranchCode(QString* error)
{
    auto p = read(4, error);
    if (!p)
        return std::nullopt;
    if (!isValidBranchCode(p->branch)) {
        if (error)
            *error = badBranchCodeMessage(p->branch);
        return std::nullopt;
    }
    return p->branch;
}

QString badBranchCodeMessage(const QString& code)
{
    return QStringLiteral("The branch code \"%1\" in Param.txt is not three digits.").arg(code);
}

QStringList lines(const BranchParams& p)
{
    // Labels fix where parse finds each value. "IP ADDRESS " is 11 characters, so the value starts
    // at column 12. Parse's 40-wide window from column 11 spends one place on the blank, which
    // leaves 39 for the value (kServerMax).
    return {QStringLiteral("USERNAME ") + p.user,        QStringLiteral("PASSWORD  ") + p.password,
            QStringLiteral("IP ADDRESS ") + p.server,    QStringLiteral("BRAN_CODE ") + p.branch,
            QStringLiteral("FTP FOLDER ") + p.ftpFolder, QStringLiteral("BRANCH NAME ") + p.branchName};
}

bool write(const BranchParams& p, QString* error)
{
    // Kept under the spelling the writer uses; an older file of another spelling goes first
    // only once the new one is safely in place.
    const QString target = Home::file(QStringLiteral("Param.txt"));
    const QString old = path();
    // Left read-only for its owner (the old file's read-only attribute); the next SAVE
    // replaces it whole all the same.
    if (!writeOwnFile(target, crlfText(lines(p)), QFileDevice::ReadOwner, error))
        return false;
    // A copy under another letter case is deleted only after the new file is written.
    if (old != target)
        removeAnyCase(old);
    return true;
}

bool remove(QString* error)
{
    return removeAnyCase(Home::file(QStringLiteral("Param.txt")), error);
}

} // namespace vantora::ParamFile
