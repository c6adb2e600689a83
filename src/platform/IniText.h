#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace vantora {

// Whether the bytes are valid UTF-8 (plain ASCII is).
bool isUtf8(const QByteArray& bytes);
// The text of one line's bytes: UTF-8 where they are valid UTF-8, else Windows-1252, as a
// Windows editor saves them. A byte-order mark in them is a character like any other.
QString iniLineText(const QByteArray& line);
// The text of an INI file's bytes: a byte-order mark first dropped whatever follows, then each
// line (as iniByteLines cuts them) read as iniLineText reads it, so that a line another editor
// added reads as that editor meant it and one stray byte changes only its own line. Line ends
// are kept: the n-th of iniLines is the n-th of iniByteLines.
QString iniDecoded(const QByteArray& bytes);
// Whether the bytes start with UTF-8's byte-order mark.
bool startsWithByteOrderMark(const QByteArray& bytes);

// The text without the blanks at its ends: spaces and tabs, as Windows takes them (a form feed
// or another control character at the end of a value is the value's own).
QString withoutIniBlanks(QStringView text);

// A section or key name as names are compared: in any letter case.
QString iniName(QStringView name);

// One line of an INI text, as Windows reads it.
struct IniLine {
    enum Kind {
        Blank,
        Comment, // ";" or "#" first
        Head,    // "[section]": `section` is its name, blanks at its ends dropped
        Entry,   // "key=value" under `section` (empty before the first head)
        Unread,  // none of these: no "=", or nothing before it
    };
    Kind kind = Blank;
    QString section;
    QString key;   // as written, blanks at its ends dropped
    QString value; // the rest of its line after the first "=", blanks (space, tab) at its ends dropped
};
// The lines of a text, one for each, in order; a line ends at LF, CR LF or CR.
QList<IniLine> iniLines(const QString& text);
// The same line ends cut through bytes: the n-th piece is the n-th line of the decoded text,
// its end kept with it.
QList<QByteArray> iniByteLines(const QByteArray& bytes);

// The text of an INI file as QSettings writes and reads it (its native format, which the
// version record keeps): the keys without a group under [General], the others under their
// group, each section's keys sorted, values escaped and quoted as QSettings does. Values are
// taken as text (a list joined by ", ").
QByteArray iniText(const QVariantMap& values);
// The values of such a text, "group/key" for a key under a group, each as text as QSettings
// takes it (escapes undone outside quotes too). Read afresh every time: QSettings keeps a
// file it has read, and takes a file rewritten within the same millisecond at the same size
// for the one it has.
QVariantMap iniValues(const QByteArray& text);

} // namespace vantora
