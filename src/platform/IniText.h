#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace vantora {

// The text of an INI file as QSettings writes and reads it (its native format here): the keys
// without a group under [General], the others under their group, each section's keys sorted,
// values escaped and quoted as QSettings does. Values are taken as text (a list joined by ", ").
QByteArray iniText(const QVariantMap& values);

// One text as a value of such a file: escaped and quoted as QSettings does, a leading "@"
// doubled (QSettings keeps "@" for values of other types).
QByteArray iniValue(const QString& text);

// The section a line heads ("[ftp]", " [ ftp ] " head "ftp"), as the file spells it; none
// for any other line.
std::optional<QByteArray> iniSectionHead(const QByteArray& line);
// Whether a line is a comment (";" or "#" first).
bool isIniComment(const QByteArray& line);

// One "key=value" line of an INI text: the key, "group/key" for a key under a group, and the
// text after "=" on its line as the file has it, without the blanks at its ends.
struct IniEntry {
    QString key;
    QByteArray value;
};
// The keys of an INI text in the order of the file: the one reader of its sections and keys.
QList<IniEntry> iniEntries(const QByteArray& text);

// The values of such a text, "group/key" for a key under a group, each as text as QSettings
// takes it (escapes undone outside quotes too). Read afresh every time: QSettings keeps a
// file it has read, and takes a file rewritten within the same millisecond at the same size
// for the one it has.
QVariantMap iniValues(const QByteArray& text);

// A value of a file a person edits (Settings.ini) as its text: the text as written, commas,
// "@" and backslashes included; a value in double quotes (the program's own form, see
// quotedValue) is the text within them with its escapes undone.
QString literalText(const QByteArray& value);
// A comma-separated list of such values; a comma within an item in quotes is the item's.
QStringList literalList(const QByteArray& value);
// A text as a value that literalText (and QSettings) reads back as the same text: iniValue's
// form, in double quotes wherever that form is not the text itself.
QByteArray quotedValue(const QString& text);

} // namespace vantora
