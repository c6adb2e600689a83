#include "platform/SettingsText.h"

#include "platform/IniText.h"

#include <QStringDecoder>

namespace vantora {

void SettingsText::addLine(const char* key, const QByteArray& value)
{
    const QByteArray k(key);
    const qsizetype slash = k.indexOf('/');
    lines_.append({k.left(slash), k.mid(slash + 1) + '=' + value});
}

void SettingsText::add(const char* key, const QString& value)
{
    addLine(key, quotedValue(value));
}

void SettingsText::add(const char* key, const QStringList& value)
{
    QByteArrayList items;
    for (const QString& v : value)
        items.append(quotedValue(v));
    addLine(key, items.join(", "));
}

void SettingsText::add(const char* key, int value)
{
    addLine(key, QByteArray::number(value));
}

void SettingsText::add(const char* key, bool value)
{
    addLine(key, value ? "true" : "false");
}

QByteArray SettingsText::text() const
{
    QByteArrayList sections;
    for (const auto& [section, line] : lines_)
        if (!sections.contains(section))
            sections.append(section);
    QByteArray out;
    for (const QByteArray& section : sections) {
        if (!out.isEmpty())
            out += '\n';
        out += '[' + section + "]\n";
        for (const auto& [s, line] : lines_)
            if (s == section)
                out += line + '\n';
    }
    return out;
}

namespace {

// The line after the last key of the section headed at `head`: blank lines and comments
// before the next head stay where they are.
qsizetype sectionEnd(const QByteArrayList& lines, qsizetype head)
{
    qsizetype end = head + 1;
    for (qsizetype i = head + 1; i + 1 < lines.size(); ++i) { // the last is after the last line end
        const QByteArray t = lines[i].trimmed();
        if (iniSectionHead(t))
            break;
        if (!(t.isEmpty() || isIniComment(t)))
            end = i + 1;
    }
    return end;
}

} // namespace

QByteArray SettingsText::addedTo(const QByteArray& file) const
{
    // QSettings takes a section's keys from every place it appears, but a head written twice
    // is one the user has to find twice: keys go into the section the file has.
    const QByteArray eol = file.contains("\r\n") ? "\r\n" : "\n";
    QByteArray text = file;
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += eol;
    const QByteArray lineEnd = eol.chopped(1); // what is left of an end once split at '\n'
    QByteArrayList lines = text.split('\n');  // the last one is what follows the last line end
    SettingsText rest;
    for (const auto& [section, line] : lines_) {
        qsizetype head = 0;
        while (head < lines.size() && iniSectionHead(lines[head]) != section)
            ++head;
        if (head == lines.size())
            rest.lines_.append({section, line});
        else
            lines.insert(sectionEnd(lines, head), line + lineEnd);
    }
    text = lines.join('\n');
    if (rest.isEmpty())
        return text;
    if (!text.isEmpty())
        text += eol;
    QByteArray added = rest.text();
    if (eol != "\n")
        added.replace('\n', eol);
    return text + added;
}

bool looksLikeSettings(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes); // decoded here, where the result is taken
    if (utf8.hasError())
        return false;
    bool continued = false;
    for (QByteArray line : bytes.split('\n')) {
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r')
                return false;
        line = line.trimmed();
        const bool ok = continued || line.isEmpty() || isIniComment(line) || iniSectionHead(line) ||
                        line.indexOf('=') > 0;
        if (!ok)
            return false;
        continued = line.endsWith('\\');
    }
    return true;
}

} // namespace vantora
