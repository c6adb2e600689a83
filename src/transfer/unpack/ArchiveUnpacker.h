#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vantora {

struct UnpackLimits {
    // Sum of the sizes of the text files taken from one archive.
    quint64 maxTotalBytes = quint64(4) << 30;
};

struct UnpackResult {
    bool ok = false;
    QStringList files;    // paths written into the destination, in archive order
    QStringList skipped;  // entries left out: folders and files no build reads
    QString message;      // why the archive was not unpacked; empty on success
};

// Unpacks the files of one archive that a build reads into destDir, flat. `wanted` names them
// (any letter case); every one must be in the archive, and nothing else is written. With no
// names, every regular entry whose name ends in ".txt" is taken. Folders and other entries are
// left out. The whole archive is refused, before anything is written, when a wanted file is
// missing, when an entry's name holds a folder, a drive, ".." or a control character, when an
// entry is a link or another special file, when a file to take is encrypted, damaged (CRC,
// size), or appears twice, or when the files to take together exceed the limit. Files are
// unpacked into a hidden staging folder inside destDir first and moved into place only when all
// have passed, replacing files of the same name in any letter case; on failure destDir is left
// as it was. Staging folders that an earlier unpack left behind (a killed process) go first.
// Files are written owner-only and never executable. A write that fails names the file and the
// system's reason.
UnpackResult unpackArchive(const QString& zipPath, const QString& destDir, const QStringList& wanted,
                           const UnpackLimits& limits = {});
UnpackResult unpackArchive(const QString& zipPath, const QString& destDir, const UnpackLimits& limits = {});

} // namespace vantora
