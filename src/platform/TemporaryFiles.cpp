/*
 * Names and records temporary files. temporaryPathBeside makes a hidden name beside a target from
 * the mark and six random hex digits, and isReplacementName recognizes exactly that form.
 * isDataTemporaryName and isTemporaryFolderName recognize other temporary names. While a
 * TemporaryRecord lives, it keeps a symbolic link in the temporaries folder pointing at a file's
 * resolved path, and it removes the link when destroyed or overwritten, so a sweep can find files
 * a run left behind.
 */
#include "platform/TemporaryFiles.h"

#include "platform/FileKind.h"
#include "platform/Home.h"
#include "platform/TemporaryRecordTrust.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace vantora {

namespace {

// Says whose the file is, so that no clerk's file is ever taken for one of ours.
const QString kMark = QStringLiteral(".vantora-");

// Joins zero-padded 8-digit groups from 32-bit randoms and cuts the result to `digits`: 6 takes
// part of one group, 16 takes two whole groups.
QString randomHex(int digits)
{
    QString hex;
    while (hex.size() < digits)
        hex += QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return hex.left(digits);
}

} // namespace

TemporaryRecord::TemporaryRecord(const QString& path)
{
    // Without a home root, or when recordReady is false, no link is made and entry_ stays empty,
    // so forget does nothing.
    if (temporaryRecordFolder().isEmpty() || !recordReady())
        return;
    // As the sweep finds it again: the folder's real path, no link or ".." on the way.
    const QFileInfo file(path);
    const QByteArray target = QFile::encodeName(canonicalPath(file.absolutePath()) + QLatin1Char('/') + file.fileName());
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QByteArray entry = QFile::encodeName(temporaryRecordFolder() + QLatin1Char('/') + randomHex(16));
        // Each attempt picks a fresh random link name; only an existing name leads to another of
        // at most 10 tries.
        if (::symlink(target.constData(), entry.constData()) == 0) {
            entry_ = entry;
            return;
        }
        if (errno != EEXIST)
            return;
    }
}

TemporaryRecord::~TemporaryRecord()
{
    forget();
}

// The moved-from record is left empty, so its destructor removes nothing.
TemporaryRecord::TemporaryRecord(TemporaryRecord&& other) noexcept : entry_(std::exchange(other.entry_, {})) {}

TemporaryRecord& TemporaryRecord::operator=(TemporaryRecord&& other) noexcept
{
    // The link this record held is removed before it takes the other's.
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
    // A target of /d/stock.db gives /d/.stock.db.vantora-1a2b3c, say.
    return QStringLiteral("%1/.%2%3%4").arg(fi.path(), fi.fileName(), kMark, randomHex(6));
}

bool isReplacementName(const QString& fileName)
{
    // Matches the form temporaryPathBeside makes: a leading dot, any name, the mark, and six
    // lowercase hex digits.
    static const QRegularExpression form(QStringLiteral(R"(^\..+\.vantora-[0-9a-f]{6}$)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form.match(fileName).hasMatch();
}

bool isDataTemporaryName(const QString& fileName)
{
    // Matches names ending in .part, or in .building alone or followed by -journal, -wal, -shm or
    // .lock.
    static const QRegularExpression forms(QStringLiteral(R"(^(.+\.part|.+\.building(-journal|-wal|-shm|\.lock)?)$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return forms.match(fileName).hasMatch();
}

bool isTemporaryFileName(const QString& fileName)
{
    return isReplacementName(fileName) || isDataTemporaryName(fileName);
}

bool isTemporaryFolderName(const QString& fileName)
{
    static const QRegularExpression form(QStringLiteral(R"(^\.unpack-[A-Za-z0-9]{6}$)"));
    return form.match(fileName).hasMatch();
}

} // namespace vantora
