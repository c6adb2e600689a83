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
    addLine(key, iniValue(value));
}

void SettingsText::add(const char* key, const QStringList& value)
{
    QByteArrayList items;
    for (const QString& v : value)
        items.append(iniValue(v));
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
