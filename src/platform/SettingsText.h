#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace vantora {

// A value of Settings.ini as its writer meant it, from the text after "=" (blanks at its ends
// already dropped): wholly in double quotes, the text within them, where \\ and \" are the only
// escapes and every other backslash is itself ("C:\temp\x" is C:\temp\x); otherwise the text as
// it is written, quotes, commas, ";" and "@" included ("a" "b" is "a" "b", a program and its
// argument).
QString settingsValue(const QString& written);
// A comma-separated list of such values; a comma within an item in quotes is the item's.
QStringList settingsList(const QString& written);
// A text as the program writes it, so that settingsValue reads it back as the same text: as it
// is where it can be, else in double quotes with \ and " escaped. `listItem`: an item of a
// list, where a comma also needs the quotes. The text holds no control character (none of the
// program's values does, and no value read can).
QString writtenValue(const QString& text, bool listItem = false);

// Settings as lines of an INI file: "[section]" then "key=value" lines, each text as
// writtenValue writes it, lists joined by ", ".
class SettingsText {
public:
    // `key` is "section/name".
    void add(const char* key, const QString& value);
    void add(const char* key, const QStringList& value);
    void add(const char* key, int value);
    void add(const char* key, bool value);

    bool isEmpty() const { return lines_.isEmpty(); }
    // The keys in the order added, each as a notice names it: "[section] name".
    QStringList keyNames() const;
    // The sections in the order of their first key, as UTF-8 with LF line ends.
    QByteArray text() const;
    // A file's bytes with these settings added: each key at the end of its section where the
    // file has that section (its name in any letter case), the other sections after the file.
    // The file's own bytes stay as they are; added lines end as the file's do (LF, CR LF or
    // CR) and each reads back as the same text, line by line as iniDecoded reads them: in
    // Windows-1252 where the file is a Windows-1252 file and the line's bytes read back so,
    // else in UTF-8.
    QByteArray addedTo(const QByteArray& file) const;

private:
    void addLine(const char* key, const QString& value);
    QStringList sectionLines() const;

    QList<std::pair<QString, QString>> lines_; // section, "name=value"
};

} // namespace vantora
