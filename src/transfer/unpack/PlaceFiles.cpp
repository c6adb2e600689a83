#include "transfer/unpack/PlaceFiles.h"

#include "platform/FileMove.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace vantora {

namespace {

// The entries of `toDir` that the files `names` replace (any letter case). False when one of
// them is a folder.
bool entriesInTheWay(const QStringList& names, const QString& toDir, QStringList* toPark, QString* error)
{
    const QStringList existing =
        QDir(toDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        for (const QString& e : existing) {
            if (e.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QFileInfo fi(toDir + QLatin1Char('/') + e);
            if (fi.isDir() && !fi.isSymLink()) {
                if (error)
                    *error = QStringLiteral("a folder named %1 is in the way").arg(e);
                return false;
            }
            toPark->append(e);
        }
    }
    return true;
}

// Renames, each recorded as (from, to) so that a failure can put everything back.
class Moves {
public:
    explicit Moves(QString* error) : error_(error) {}

    bool move(const QString& from, const QString& to, const char* what, const QString& name)
    {
        const FileStatus moved = renameFile(from, to);
        if (moved.ok()) {
            done_.emplace_back(from, to);
            return true;
        }
        return undo(what, name, moved);
    }

    // The new names outlast a power cut only once their folders are on the disk.
    bool syncFolders(const QStringList& folders)
    {
        for (const QString& folder : folders) {
            if (const FileStatus synced = syncFolder(folder); !synced.ok())
                return undo("write", folder, synced);
        }
        return true;
    }

private:
    // Undoes the moves done so far, newest first, and says what failed.
    bool undo(const char* what, const QString& name, const FileStatus& failure)
    {
        for (auto it = done_.rbegin(); it != done_.rend(); ++it)
            renameFile(it->second, it->first);
        if (error_)
            *error_ = QStringLiteral("cannot %1 %2: %3").arg(QLatin1String(what), name, failure.reason());
        return false;
    }

    QString* error_;
    std::vector<std::pair<QString, QString>> done_;
};

} // namespace

bool placeFiles(const QString& fromDir, const QStringList& names, const QString& toDir,
                const QString& parkDir, QStringList* placed, QString* error)
{
    QStringList toPark;
    if (!entriesInTheWay(names, toDir, &toPark, error))
        return false;
    if (!QDir().mkpath(parkDir)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(parkDir);
        return false;
    }
    Moves moves(error);
    int parked = 0;
    for (const QString& e : toPark) {
        if (!moves.move(toDir + QLatin1Char('/') + e, parkDir + QLatin1Char('/') + QString::number(parked++), "replace", e))
            return false;
    }
    QStringList done;
    for (const QString& name : names) {
        const QString to = toDir + QLatin1Char('/') + name;
        if (!moves.move(fromDir + QLatin1Char('/') + name, to, "write", name))
            return false;
        done.append(to);
    }
    if (!moves.syncFolders({toDir, fromDir}))
        return false;
    if (placed)
        *placed = done;
    return true;
}

} // namespace vantora
