#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace vantora {

// The text of an INI file as QSettings writes and reads it (its native format here): the keys
// without a group under [General], the others under their group, each section's keys sorted,
// values escaped and quoted as QSettings does. Values are taken as text (a list joined by ", ").
QByteArray iniText(const QVariantMap& values);

// One text as a value of such a file: escaped and quoted as QSettings does, a leading "@"
// doubled (QSettings keeps "@" for values of other types).
QByteArray iniValue(const QString& text);

// The values of such a text, "group/key" for a key under a group, each as text. Read afresh
// every time: QSettings keeps a file it has read, and takes a file rewritten within the same
// millisecond at the same size for the one it has.
QVariantMap iniValues(const QByteArray& text);

} // namespace vantora
