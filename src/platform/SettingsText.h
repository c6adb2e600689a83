#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace vantora {

// Settings as the text of an INI file: "[section]" then "key=value" lines, each text as
// quotedValue writes it (read back by literalText), lists joined by ", ".
class SettingsText {
public:
    // `key` is "section/name".
    void add(const char* key, const QString& value);
    void add(const char* key, const QStringList& value);
    void add(const char* key, int value);
    void add(const char* key, bool value);

    bool isEmpty() const { return lines_.isEmpty(); }
    // The sections in the order of their first key.
    QByteArray text() const;
    // A file's bytes with these settings added: each key at the end of its section where the
    // file has that section, the other sections after the file. The file's own lines stay as
    // they are; added lines end as the file's do.
    QByteArray addedTo(const QByteArray& file) const;

private:
    void addLine(const char* key, const QByteArray& value);

    QList<std::pair<QByteArray, QByteArray>> lines_; // section, "name=value"
};

// Whether the bytes can be a settings file: UTF-8 text without control characters whose lines
// are empty, comments, "[section]" heads or "key=value". A line after one that ends in "\" may be
// anything: files written for QSettings, which joins them, stay usable (the reader takes
// each line on its own).
bool looksLikeSettings(const QByteArray& bytes);

} // namespace vantora
