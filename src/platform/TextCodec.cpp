#include "platform/TextCodec.h"

namespace vantora {

namespace {

// The byte of a character, or -1 when the code page has none.
int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c > 0x2122) // past the highest the code page has (the trade mark sign)
        return -1;
    for (int i = 0; i < 32; ++i) {
        if ((kCp1252High[i] == c && c != 0) || (kCp1252High[i] == 0 && c == 0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

// Writes one byte a character from d on; the room is there.
void encodeCp1252(char* d, QStringView text)
{
    for (QChar qc : text) {
        const int b = cp1252Byte(qc.unicode());
        *d++ = b >= 0 ? static_cast<char>(b) : '?';
    }
}

} // namespace

bool cp1252CanHold(QChar c)
{
    return cp1252Byte(c.unicode()) >= 0;
}

void appendCp1252(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    encodeCp1252(out.data() + at, text);
}

void appendCp1252(std::string& out, QStringView text)
{
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(text.size()));
    encodeCp1252(out.data() + at, text);
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    appendCp1252(out, text);
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(cp1252Char(static_cast<unsigned char>(bytes[i])));
    return out;
}

} // namespace vantora
