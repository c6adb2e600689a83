/*
 * Reads and writes INI text in two ways. For editing, iniDecoded turns bytes into text one line at
 * a time: UTF-8 where a line is valid UTF-8, Windows-1252 where it is not. iniLines then
 * classifies each line as a comment, section head, entry or unread line, each carrying the section
 * it falls under. For the version record, iniValues and iniText read and write a flat map in
 * QSettings' escaping, with "section/key" names and the General section for keys without a slash.
 * The readers share lineEnd, which accepts LF, CR LF and a lone CR.
 */
#include "platform/IniText.h"

#include "platform/TextCodec.h"

#include <QMap>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace vantora {

namespace {

// Spaces and tabs at both ends are dropped before the line is classified. A head needs a ']' after
// its '['; anything after the ']' is ignored, so "[Db] ; note" names section "Db". An entry needs
// an '=' with a non-blank key before it, so " =x" is Unread, while "a = b" gives key "a" and value
// "b". A line that is not a head keeps the section it was given.
IniLine lineOf(QStringView raw, const QString& section)
{
    IniLine line;
    line.section = section;
    const QString t = withoutIniBlanks(raw);
    if (t.isEmpty())
        return line;
    // Comments are checked first, so "; [x]" and "#a=b" are comments rather than a head or an
    // entry.
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) {
        line.kind = IniLine::Comment;
    } else if (const qsizetype close = t.indexOf(QLatin1Char(']')); t.startsWith(QLatin1Char('[')) && close > 0) {
        line.kind = IniLine::Head;
        line.section = withoutIniBlanks(QStringView(t).mid(1, close - 1));
    } else if (const qsizetype eq = t.indexOf(QLatin1Char('=')); eq > 0 && !withoutIniBlanks(QStringView(t).left(eq)).isEmpty()) {
        line.kind = IniLine::Entry;
        line.key = withoutIniBlanks(QStringView(t).left(eq));
        line.value = withoutIniBlanks(QStringView(t).mid(eq + 1));
    } else {
        line.kind = IniLine::Unread;
    }
    return line;
}

// Where the line that starts at `from` ends, and where the next one starts.
template <typename Text>
std::pair<qsizetype, qsizetype> lineEnd(const Text& text, qsizetype from)
{
    qsizetype i = from;
    // A CR followed by LF ends one line with both characters consumed; a lone CR or a lone LF each
    // end one line, so "a\r\rb" yields "a", "" and "b". A last line with no break gets the text's
    // size as both its end and the next start.
    while (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
        ++i;
    if (i == text.size())
        return {i, i};
    const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    return {i, i + (crlf ? 2 : 1)};
}

} // namespace

QString withoutIniBlanks(QStringView text)
{
    // Only space and tab count as blanks, unlike QString::trimmed, which also strips other
    // whitespace such as a form feed.
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from).toString();
}

namespace {

// The text of bytes that are valid UTF-8; none for others. A mark first is a character here.
std::optional<QString> utf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decoder is stateless, so an invalid or cut-off sequence at the end of these bytes counts
    // as an error rather than being held for more input.
    QString text = decoder.decode(bytes); // decoded here, where the error is known
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

bool isUtf8(const QByteArray& bytes)
{
    return utf8Text(bytes).has_value();
}

QString iniLineText(const QByteArray& line)
{
    // Each line picks its own encoding, so a file that mixes UTF-8 lines with Windows-1252 lines
    // still decodes, and a line with one stray non-ASCII byte falls back to Windows-1252 alone.
    if (auto text = utf8Text(line))
        return *std::move(text);
    return fromCp1252(line);
}

bool startsWithByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

QString iniDecoded(const QByteArray& bytes)
{
    QString text;
    // The byte order mark is cut once from the whole. The pieces keep their line-end bytes, so the
    // text has the same breaks as the bytes.
    for (const QByteArray& line : iniByteLines(startsWithByteOrderMark(bytes) ? bytes.mid(3) : bytes))
        text += iniLineText(line);
    return text;
}

QString iniName(QStringView name)
{
    // Case-folded names compare equal across letter case, as "Paths" and "PATHS" do.
    return name.toString().toCaseFolded();
}

QList<IniLine> iniLines(const QString& text)
{
    QList<IniLine> lines;
    QString section;
    for (qsizetype from = 0; from < text.size();) {
        const auto [end, next] = lineEnd(text, from);
        lines.append(lineOf(QStringView(text).mid(from, end - from), section));
        // Each line passes its section on to the next, so entries after a head belong to it until
        // the next head; entries before any head have an empty section.
        section = lines.last().section;
        from = next;
    }
    return lines;
}

QList<QByteArray> iniByteLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype next = lineEnd(bytes, from).second;
        // Each piece keeps its own line end, a CR LF pair staying in one piece, so joining the
        // pieces gives the bytes back unchanged.
        lines.append(bytes.mid(from, next - from));
        from = next;
    }
    return lines;
}

// The version record: QSettings' own format.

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
// quotes when it holds a separator or starts or ends with a space. A leading "@" is doubled:
// QSettings keeps it for values of other types.
QByteArray escapedValue(QString text)
{
    // The doubling is undone by unescapedValue, which turns a leading "@@" back into "@".
    if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
    QString out;
    bool quote = text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
    bool afterHex = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Any ';', ',' or '=' anywhere in the value puts the whole value in quotes.
        quote = quote || c == u';' || c == u',' || c == u'=';
        if (const char* named = namedEscape(c)) {
            out += QLatin1String(named);
            afterHex = false;
        } else if (c < 0x20 || (afterHex && isHexDigit(c))) {
            out += QStringLiteral("\\x") + QString::number(c, 16);
            afterHex = true;
        } else {
            out += ch; // a character beyond U+FFFF stays whole: its two halves go out together
            afterHex = false;
        }
    }
    const QByteArray bytes = out.toUtf8();
    return quote ? '"' + bytes + '"' : bytes;
}

// A key as QSettings writes it: plain characters as they are, others as %XX or %UXXXX.
QByteArray escapedKey(const QString& key)
{
    QByteArray out;
    for (const QChar ch : key) {
        const char16_t c = ch.unicode();
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'-' || c == u'.' || c == u'/';
        // For example, a space becomes %20, '%' becomes %25 and U+20AC becomes %U20AC, while '/'
        // stays plain.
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
    // A string list goes out as one value joined with ", ", so iniValues reads it back as a single
    // string, not a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QString unescapedKey(const QString& key)
{
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        // Only '%' followed by two hex digits, or "%U" followed by four, is decoded; any other '%'
        // is kept as it stands. "a%20b" gives "a b", "%U20AC" gives U+20AC, and "50%" stays "50%".
        const bool wide = key.at(i) == u'%' && key.mid(i + 1, 1) == QLatin1String("U");
        const int digits = key.at(i) != u'%' ? 0 : wide ? 4 : 2;
        bool ok = false;
        const uint code = digits ? key.mid(i + 1 + (wide ? 1 : 0), digits).toUInt(&ok, 16) : 0;
        if (!ok) {
            out += key.at(i);
            continue;
        }
        out += QChar(static_cast<char16_t>(code));
        i += digits + (wide ? 1 : 0);
    }
    return out;
}

// One escape sequence at `i` (just past the backslash); `i` ends on its last character.
QString unescapedSequence(const QString& value, qsizetype& i)
{
    static const QString named = QStringLiteral("abfnrtv\"\\");
    static const char16_t meant[] = {u'\a', u'\b', u'\f', u'\n', u'\r', u'\t', u'\v', u'"', u'\\'};
    // A backslash at the very end of the value stands for itself, and an unknown letter after a
    // backslash gives the letter alone, so "\q" becomes "q".
    const QChar c = i < value.size() ? value.at(i) : QLatin1Char('\\');
    if (const qsizetype at = named.indexOf(c); at >= 0)
        return QString(QChar(meant[at]));
    if (c != u'x')
        return QString(c);
    // \x takes every hex digit that follows, however many there are, which is why escapedValue
    // escapes a hex digit that comes right after a hex escape. "\x62" gives 'b'.
    qsizetype end = i + 1;
    while (end < value.size() && isHexDigit(value.at(end).unicode()))
        ++end;
    const uint code = value.mid(i + 1, end - i - 1).toUInt(nullptr, 16);
    // `i` is left on the last digit so that the caller's ++i moves past the whole sequence.
    i = end - 1;
    return QString(QChar(static_cast<char16_t>(code)));
}

QString unescapedValue(QString value)
{
    // One pair of outer quotes, as escapedValue adds them, is removed before any escapes are read.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != u'\\')
            out += value.at(i);
        else
            out += unescapedSequence(value, ++i);
    }
    return out.startsWith(QLatin1String("@@")) ? out.mid(1) : out;
}

} // namespace

QVariantMap iniValues(const QByteArray& text)
{
    QVariantMap values;
    // The whole text is read as UTF-8, without the per-line Windows-1252 fallback of iniDecoded.
    for (const IniLine& line : iniLines(QString::fromUtf8(text))) {
        if (line.kind != IniLine::Entry)
            continue;
        const QString section = unescapedKey(line.section);
        const QString key = unescapedKey(line.key);
        // Keys in General, or before any head, come back without a prefix, and others come back as
        // "section/key". A later duplicate of a key replaces the earlier one, and comments, heads
        // and unread lines add nothing.
        const bool general = section.isEmpty() || section == QLatin1String("General");
        values.insert(general ? key : section + QLatin1Char('/') + key, unescapedValue(line.value));
    }
    return values;
}

QByteArray iniText(const QVariantMap& values)
{
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Only the first slash splits: "a/b/c" becomes key "b/c" in section "a", and since
        // escapedKey leaves '/' plain, iniValues reads it back as "a/b/c".
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        sections[section].insert(slash < 0 ? it.key() : it.key().mid(slash + 1), it.value());
    }
    // Sections follow QMap's sorted order, with General moved first. For example, {"x": 1,
    // "Db/path": "C:\a"} gives "[General]\nx=1\n\n[Db]\npath=C:\\a\n".
    QStringList order = sections.keys();
    order.removeAll(QStringLiteral("General"));
    if (sections.contains(QStringLiteral("General")))
        order.prepend(QStringLiteral("General"));
    QByteArray text;
    for (const QString& section : order) {
        // A blank line goes between sections but not before the first one, and an empty map gives
        // empty text.
        if (!text.isEmpty())
            text += '\n';
        text += '[' + escapedKey(section) + "]\n";
        const QMap<QString, QVariant>& keys = sections[section];
        for (auto it = keys.begin(); it != keys.end(); ++it)
            text += escapedKey(it.key()) + '=' + escapedValue(joinedText(it.value())) + '\n';
    }
    return text;
}

} // namespace vantora
