#include "transfer/unpack/PlaceFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace vantora {

namespace {

bool renamePath(const QString& from, const QString& to, QString* error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Undoes the moves done so far, newest first.
void rollBack(const std::vector<std::pair<QString, QString>>& moves)
{
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        renamePath(it->second, it->first, nullptr);
}

} // namespace

bool placeFiles(const QString& fromDir, const QStringList& names, const QString& toDir,
                const QString& parkDir, QStringList* placed, QString* error)
{
    const QStringList existing =
        QDir(toDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    QStringList toPark;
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
            toPark.append(e);
        }
    }

    if (!QDir().mkpath(parkDir)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(parkDir);
        return false;
    }

    // Every move is recorded as (from, to) so that a failure can put everything back.
    std::vector<std::pair<QString, QString>> moves;
    auto move = [&](const QString& from, const QString& to, const char* what, const QString& name) {
        QString why;
        if (renamePath(from, to, &why)) {
            moves.emplace_back(from, to);
            return true;
        }
        rollBack(moves);
        if (error)
            *error = QStringLiteral("cannot %1 %2: %3").arg(QLatin1String(what), name, why);
        return false;
    };

    int parked = 0;
    for (const QString& e : toPark) {
        if (!move(toDir + QLatin1Char('/') + e, parkDir + QLatin1Char('/') + QString::number(parked++), "replace", e))
            return false;
    }

    QStringList done;
    for (const QString& name : names) {
        const QString to = toDir + QLatin1Char('/') + name;
        if (!move(fromDir + QLatin1Char('/') + name, to, "write", name))
            return false;
        done.append(to);
    }
    if (placed)
        *placed = done;
    return true;
}

} // namespace vantora
