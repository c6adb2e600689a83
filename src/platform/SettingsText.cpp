#include "platform/SettingsText.h"

#include "platform/IniText.h"
#include "platform/TextCodec.h"

#include <QMap>

#include <algorithm>
#include <optional>

namespace vantora {

namespace {

// Where the quoted text that opens at `from` closes: the next quote that no backslash escapes.
// None when it does not close.
std::optional<qsizetype> closingQuote(const QString& text, qsizetype from)
{
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u'\\' || text[i + 1] == u'"'))
            ++i;
        else if (text[i] == u'"')
            return i;
    }
    return std::nullopt;
}

QString unescapedWithin(QStringView quoted)
{
    QString out;
    out.reserve(quoted.size());
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == u'\\' && i + 1 < quoted.size() && (quoted[i + 1] == u'\\' || quoted[i + 1] == u'"'))
            ++i;
        out += quoted[i];
    }
    return out;
}

} // namespace

QString settingsValue(const QString& written)
{
    if (!written.startsWith(QLatin1Char('"')) || closingQuote(written, 0) != written.size() - 1)
        return written;
    return unescapedWithin(QStringView(written).mid(1, written.size() - 2));
}

QStringList settingsList(const QString& written)
{
    QStringList items;
    if (written.isEmpty())
        return items;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= written.size(); ++i) {
        if (i < written.size() && written[i] == u'"' && withoutIniBlanks(QStringView(written).mid(start, i - start)).isEmpty()) {
            // An item in quotes runs to its closing quote; one that never closes is the rest.
            i = closingQuote(written, i).value_or(written.size() - 1);
        } else if (i == written.size() || written[i] == u',') {
            items.append(settingsValue(withoutIniBlanks(QStringView(written).mid(start, i - start))));
            start = i + 1;
        }
    }
    return items;
}

QString writtenValue(const QString& text, bool listItem)
{
    const bool plain = !text.startsWith(QLatin1Char('"')) && withoutIniBlanks(text) == text &&
                       !(listItem && text.contains(QLatin1Char(',')));
    if (plain)
        return text;
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

void SettingsText::addLine(const char* key, const QString& value)
{
    const QString k = QString::fromLatin1(key);
    const qsizetype slash = k.indexOf(QLatin1Char('/'));
    lines_.append({k.left(slash), k.mid(slash + 1) + QLatin1Char('=') + value});
}

void SettingsText::add(const char* key, const QString& value)
{
    addLine(key, writtenValue(value));
}

void SettingsText::add(const char* key, const QStringList& value)
{
    QStringList items;
    for (const QString& v : value)
        items.append(writtenValue(v, true));
    addLine(key, items.join(QStringLiteral(", ")));
}

void SettingsText::add(const char* key, int value)
{
    addLine(key, QString::number(value));
}

void SettingsText::add(const char* key, bool value)
{
    addLine(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QStringList SettingsText::keyNames() const
{
    QStringList names;
    for (const auto& [section, line] : lines_)
        names.append(QLatin1Char('[') + section + QStringLiteral("] ") + line.left(line.indexOf(QLatin1Char('='))));
    return names;
}

QStringList SettingsText::sectionLines() const
{
    QStringList sections;
    for (const auto& [section, line] : lines_)
        if (!sections.contains(section))
            sections.append(section);
    QStringList out;
    for (const QString& section : sections) {
        if (!out.isEmpty())
            out.append(QString()); // a blank line between sections
        out.append(QLatin1Char('[') + section + QLatin1Char(']'));
        for (const auto& [s, line] : lines_)
            if (s == section)
                out.append(line);
    }
    return out;
}

QByteArray SettingsText::text() const
{
    QByteArray out;
    for (const QString& line : sectionLines())
        out += line.toUtf8() + '\n';
    return out;
}

namespace {

// The line end the file uses, LF where it has none.
QString lineEndOf(const QByteArray& file)
{
    if (file.contains("\r\n"))
        return QStringLiteral("\r\n");
    return file.contains('\r') && !file.contains('\n') ? QStringLiteral("\r") : QStringLiteral("\n");
}

// Whether added lines are written in Windows-1252: where the file is a Windows editor's, with
// a line that is not UTF-8, none that is UTF-8 beyond ASCII and no byte-order mark. Its
// editor then shows them right.
bool writesCp1252(const QByteArray& file, const QList<QByteArray>& lines)
{
    if (startsWithByteOrderMark(file))
        return false;
    bool cp1252 = false;
    for (const QByteArray& line : lines) {
        const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; });
        if (!ascii && isUtf8(line))
            return false;
        cp1252 = cp1252 || !ascii;
    }
    return cp1252;
}

// The line after the last key of the first section named `section` (any letter case): blank
// lines and comments before the next head stay where they are. None when the file lacks it.
std::optional<qsizetype> sectionEnd(const QList<IniLine>& lines, const QString& section)
{
    const QString name = iniName(section);
    qsizetype head = 0;
    while (head < lines.size() && !(lines[head].kind == IniLine::Head && iniName(lines[head].section) == name))
        ++head;
    if (head == lines.size())
        return std::nullopt;
    qsizetype end = head + 1;
    for (qsizetype i = head + 1; i < lines.size() && lines[i].kind != IniLine::Head; ++i)
        if (lines[i].kind == IniLine::Entry || lines[i].kind == IniLine::Unread)
            end = i + 1;
    return end;
}

} // namespace

QByteArray SettingsText::addedTo(const QByteArray& file) const
{
    // A section's keys go into the first of that name the file has: a head written twice is
    // one the person has to find twice. The keys here are those the file lacks in every
    // section of the name, so nothing added sets a key again.
    const QList<IniLine> lines = iniLines(iniDecoded(file));
    QList<QByteArray> bytes = iniByteLines(file);
    const QString eol = lineEndOf(file);
    const bool cp1252 = writesCp1252(file, bytes);
    // Each line on its own, so that each reads back as the same text: a Windows-1252 line
    // whose bytes happen to be UTF-8 (or that the code page cannot hold) goes as UTF-8.
    const auto encoded = [cp1252, &eol](const QString& line) {
        const QString text = line + eol;
        if (cp1252) {
            QByteArray b = toCp1252(text);
            if (iniLineText(b) == text)
                return b;
        }
        return text.toUtf8();
    };
    if (!bytes.isEmpty() && !bytes.last().endsWith('\n') && !bytes.last().endsWith('\r'))
        bytes.last() += eol.toLatin1();
    QMap<qsizetype, QByteArray> inserted; // before the line of that index
    SettingsText rest;
    for (const auto& [section, line] : lines_) {
        if (const auto end = sectionEnd(lines, section))
            inserted[*end] += encoded(line);
        else
            rest.lines_.append({section, line});
    }
    QByteArray out;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        out += inserted.value(i);
        if (i < bytes.size())
            out += bytes[i];
    }
    if (rest.isEmpty())
        return out;
    if (!out.isEmpty())
        out += eol.toLatin1();
    for (const QString& line : rest.sectionLines())
        out += encoded(line);
    return out;
}

} // namespace vantora
