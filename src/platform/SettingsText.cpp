#include "platform/SettingsText.h"

#include <QStringDecoder>

namespace vantora {

namespace {

// A text as QSettings writes it: plain where it can be read back as it is, else in quotes with
// backslash escapes.
QByteArray textValue(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const bool plain = !utf8.isEmpty() && utf8.front() != ' ' && utf8.back() != ' ' && utf8.front() != '@' &&
                       !utf8.contains(',') && !utf8.contains(';') && !utf8.contains('"') && !utf8.contains('\\') &&
                       !utf8.contains('=') && !utf8.contains('\t');
    if (plain)
        return utf8;
    QByteArray quoted = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

void SettingsText::addLine(const char* key, const QByteArray& value)
{
    const QByteArray k(key);
    const qsizetype slash = k.indexOf('/');
    lines_.append({k.left(slash), k.mid(slash + 1) + '=' + value});
}

void SettingsText::add(const char* key, const QString& value)
{
    addLine(key, textValue(value));
}

void SettingsText::add(const char* key, const QStringList& value)
{
    QByteArrayList items;
    for (const QString& v : value)
        items.append(textValue(v));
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

QByteArray SettingsText::appendedTo(const QByteArray& file) const
{
    QByteArray out = file;
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += '\n';
    if (!out.isEmpty())
        out += '\n';
    return out + text();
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
        const bool ok = continued || line.isEmpty() || line.startsWith(';') || line.startsWith('#') ||
                        (line.startsWith('[') && line.endsWith(']')) || line.indexOf('=') > 0;
        if (!ok)
            return false;
        continued = line.endsWith('\\');
    }
    return true;
}

} // namespace vantora
