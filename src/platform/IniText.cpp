#include "platform/IniText.h"

#include <QMap>
#include <QStringList>

namespace vantora {

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// One character as an escape sequence, when it needs one.
const char* namedEscape(char16_t c)
{
    switch (c) {
    case u'\a': return "\\a";
    case u'\b': return "\\b";
    case u'\f': return "\\f";
    case u'\n': return "\\n";
    case u'\r': return "\\r";
    case u'\t': return "\\t";
    case u'\v': return "\\v";
    case u'"': return "\\\"";
    case u'\\': return "\\\\";
    default: return nullptr;
    }
}

// A value as QSettings escapes it: control characters escaped (a hex escape is followed by
// another when a hex digit comes next, so the reader does not run them together), the whole in
// quotes when it holds a separator or starts or ends with a space.
QByteArray escapedValue(const QString& text)
{
    QByteArray out;
    bool quote = text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
    bool afterHex = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        quote = quote || c == u';' || c == u',' || c == u'=';
        if (const char* named = namedEscape(c)) {
            out += named;
            afterHex = false;
        } else if (c < 0x20 || (afterHex && isHexDigit(c))) {
            out += "\\x" + QByteArray::number(c, 16);
            afterHex = true;
        } else {
            out += QString(ch).toUtf8();
            afterHex = false;
        }
    }
    return quote ? '"' + out + '"' : out;
}

// A key as QSettings writes it: plain characters as they are, others as %XX or %UXXXX.
QByteArray escapedKey(const QString& key)
{
    QByteArray out;
    for (const QChar ch : key) {
        const char16_t c = ch.unicode();
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'-' || c == u'.' || c == u'/';
        if (plain)
            out += static_cast<char>(c);
        else if (c < 0x100)
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

QString joinedText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QString unescapedKey(const QByteArray& key)
{
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const bool wide = key.at(i) == '%' && key.mid(i + 1, 1) == "U";
        const int digits = key.at(i) != '%' ? 0 : wide ? 4 : 2;
        bool ok = false;
        const uint code = digits ? key.mid(i + 1 + (wide ? 1 : 0), digits).toUInt(&ok, 16) : 0;
        if (!ok) {
            out += QChar(static_cast<uchar>(key.at(i)));
            continue;
        }
        out += QChar(static_cast<char16_t>(code));
        i += digits + (wide ? 1 : 0);
    }
    return out;
}

// One escape sequence at `i` (just past the backslash); `i` ends on its last character.
QString unescapedSequence(const QByteArray& value, qsizetype& i)
{
    static const QByteArray named("abfnrtv\"\\");
    static const char16_t meant[] = {u'\a', u'\b', u'\f', u'\n', u'\r', u'\t', u'\v', u'"', u'\\'};
    const char c = i < value.size() ? value.at(i) : '\\';
    if (const qsizetype at = named.indexOf(c); at >= 0)
        return QString(QChar(meant[at]));
    if (c != 'x')
        return QString(QLatin1Char(c));
    qsizetype end = i + 1;
    while (end < value.size() && isHexDigit(static_cast<uchar>(value.at(end))))
        ++end;
    const uint code = value.mid(i + 1, end - i - 1).toUInt(nullptr, 16);
    i = end - 1;
    return QString(QChar(static_cast<char16_t>(code)));
}

QString unescapedValue(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != '\\') {
            const qsizetype start = i;
            while (i + 1 < value.size() && value.at(i + 1) != '\\')
                ++i;
            out += QString::fromUtf8(value.mid(start, i - start + 1));
        } else {
            out += unescapedSequence(value, ++i);
        }
    }
    return out.startsWith(QLatin1String("@@")) ? out.mid(1) : out;
}

} // namespace

QByteArray iniValue(const QString& text)
{
    return escapedValue(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text);
}

QByteArray quotedValue(const QString& text)
{
    const QByteArray value = iniValue(text);
    if (value.startsWith('"') || value == text.toUtf8())
        return value;
    // Escapes and a doubled "@" stand for the text only within quotes: outside them a value
    // is taken as it is written.
    return '"' + value + '"';
}

std::optional<QByteArray> iniSectionHead(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']'))
        return std::nullopt;
    return t.mid(1, t.size() - 2).trimmed();
}

bool isIniComment(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    return t.startsWith(';') || t.startsWith('#');
}

QList<IniEntry> iniEntries(const QByteArray& text)
{
    QList<IniEntry> entries;
    QString section;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (const auto head = iniSectionHead(line)) {
            section = unescapedKey(*head);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || isIniComment(line))
            continue;
        // A value is the rest of its line: a "\" at its end is the value's own (a password may
        // end in one), never a join with the next line, which may head the next section.
        const QByteArray value = line.mid(eq + 1);
        const QString key = unescapedKey(line.left(eq).trimmed());
        const bool general = section.isEmpty() || section == QLatin1String("General");
        entries.append({general ? key : section + QLatin1Char('/') + key, value.trimmed()});
    }
    return entries;
}

QVariantMap iniValues(const QByteArray& text)
{
    QVariantMap values;
    for (const IniEntry& entry : iniEntries(text))
        values.insert(entry.key, unescapedValue(entry.value));
    return values;
}

QString literalText(const QByteArray& value)
{
    const QByteArray v = value.trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
        return unescapedValue(v);
    return QString::fromUtf8(v);
}

QStringList literalList(const QByteArray& value)
{
    QStringList items;
    if (value.trimmed().isEmpty())
        return items;
    qsizetype start = 0;
    bool quoted = false; // within an item that starts with a quote, up to its closing one
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (quoted) {
            if (c == '\\')
                ++i; // an escaped character, a quote among them
            else if (c == '"')
                quoted = false;
        } else if (c == '"' && value.mid(start, i - start).trimmed().isEmpty()) {
            quoted = true;
        } else if (c == ',') {
            items.append(literalText(value.mid(start, i - start)));
            start = i + 1;
        }
    }
    items.append(literalText(value.mid(start)));
    return items;
}

QByteArray iniText(const QVariantMap& values)
{
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        sections[section].insert(slash < 0 ? it.key() : it.key().mid(slash + 1), it.value());
    }
    QStringList order = sections.keys();
    order.removeAll(QStringLiteral("General"));
    if (sections.contains(QStringLiteral("General")))
        order.prepend(QStringLiteral("General"));
    QByteArray text;
    for (const QString& section : order) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + escapedKey(section) + "]\n";
        const QMap<QString, QVariant>& keys = sections[section];
        for (auto it = keys.begin(); it != keys.end(); ++it)
            text += escapedKey(it.key()) + '=' + iniValue(joinedText(it.value())) + '\n';
    }
    return text;
}

} // namespace vantora
