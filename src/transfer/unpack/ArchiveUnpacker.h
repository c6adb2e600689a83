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
    QStringList skipped;  // entries left out: folders and files that are not ".txt"
    QString message;      // why the archive was not unpacked; empty on success
};

// Unpacks the text files of one archive into destDir, flat. Only regular entries whose names
// end in ".txt" are taken; folders and other files are left out. The whole archive is refused
// when an entry's name holds a folder, a drive, ".." or a control character, when an entry is
// a link or another special file, when a text file is encrypted, damaged (CRC, size), or appears
// twice, or when the text files together exceed the limit. Files are unpacked into a hidden
// folder inside destDir first and moved into place only when all have passed, replacing files
// of the same name in any letter case; on failure destDir is left exactly as it was. Files are
// written owner-only and never executable.
UnpackResult unpackArchive(const QString& zipPath, const QString& destDir, const UnpackLimits& limits = {});

} // namespace vantora
