#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace vantora::ftp {

// One name of a remote directory listing.
struct ListEntry {
    QString name;
    bool isDirectory = false;
    quint64 size = 0;
    QDateTime modified; // calendar date and time as the server gave them, whole seconds
};

// One line of an MLSD reply ("type=file;size=2500;modify=20240102103000; name"). False for the
// folder itself, its parent and lines that are no entry.
bool parseMlsdLine(const QByteArray& line, ListEntry* out);
// One line of a LIST reply, Unix ("-rw-r--r-- 1 u g 2500 Jan 02 10:30 name") or DOS
// ("01-02-24  10:30AM  2500 name") form. today decides the year of a Unix date without one.
bool parseListLine(const QByteArray& line, const QDate& today, ListEntry* out);
// A whole listing reply, CR LF or LF separated.
QList<ListEntry> parseListing(const QByteArray& body, bool mlsd, const QDate& today);

// Wildcards "*" (any run) and "?" (one character), without regard to letter case.
// An empty pattern matches every name.
bool matchesPattern(const QString& name, const QString& pattern);

// Text from the server: UTF-8 when it is valid UTF-8, else Windows-1252.
QString decodeServerText(const QByteArray& bytes);

} // namespace vantora::ftp
