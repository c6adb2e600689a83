#pragma once
#include <QByteArray>
#include <QString>

namespace vantora {

// Why an archive entry's name cannot become a file in one flat folder: the name as stored (raw
// bytes) and as decoded. Empty when the name is a plain file name. The archive is flat, so a
// folder prefix is a fault of the archive, not something to strip.
QString entryNameProblem(const QByteArray& raw, const QString& decoded);

// Whether the entry is one of the text files a build reads (its name ends in ".txt", any case).
bool isTextEntryName(const QString& name);

// The name fit to show in a message: control characters become '?'.
QString printableEntryName(const QString& name);

} // namespace vantora
