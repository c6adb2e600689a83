#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace vantora {

// The files the program keeps under fixed names, and the places it never writes them through:
// a link planted in the home must not turn one of them into a database of DATA or into another
// of them.

// <home>/drives/C/VBTEMP/RecPrnFile.txt: the list of written reports.
QString reportListFile();

// Param.txt, Settings.ini, QM.txt, the report list and the home's lock.
QStringList ownFiles();

enum class OwnFileClash {
    None,
    InData,  // the file lies in DATA (or a folder that leads there)
    OwnFile, // the file is one of ownFiles() (links followed on both sides)
};

// What the file `target` (its own links already followed) is to the program. `self`, when
// given, is the own file being written, which is not counted as a clash with itself.
OwnFileClash ownFileClash(const QString& target, const QString& self = {});

// Whether the own file at `path` may be read and written: false, with a message naming it and
// the file it leads to, when that file lies in DATA, is another of the program's own files or
// has another name (a hard link).
bool checkOwnFile(const QString& path, QString* error);

// Writes the own file at `path` whole (writeFileAtomically) once checkOwnFile lets it. False,
// with the message, when either refuses; the file then stays as it was.
bool writeOwnFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions, QString* error);

} // namespace vantora
