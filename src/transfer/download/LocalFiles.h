#pragma once
#include <QString>
#include <QStringList>

namespace vantora::download {

// The temporary file a download is written to before it takes the archive's place:
// "<archive>.part" beside it.
QString partialPathFor(const QString& archivePath);

// Puts the finished download `from` in the place of `to` in one step (the old file goes only
// when the new one is there). Other spellings of the same name in the folder go too, so no
// reader finds a stale copy. False with a message when the file cannot be moved.
bool replaceWithDownload(const QString& from, const QString& to, QString* error);

// Removes the text files an unpack put in DATA for a build that did not complete: they hold the
// branch's data unencrypted, which only its database may keep. Returns, for each file that stays,
// its path and the system's reason.
QStringList removeUnpackedFiles(const QStringList& paths);

// A name that may become a file in one local folder: not empty, not "." or "..", no folder
// separator, no ".." inside, no control character.
bool isPlainFileName(const QString& name);

} // namespace vantora::download
