/*
 * Name rules for archive entries that must become plain files in one flat folder. A check returns
 * the first problem found as message text, a ".txt" test chooses entries when no names are given,
 * and control characters are masked for messages. Checks look at both the raw stored bytes and the
 * decoded name, since the decoding can differ from the bytes.
 */
#include "transfer/unpack/EntryName.h"

namespace vantora {

namespace {

bool hasControlCharacter(const QByteArray& raw, const QString& decoded)
{
    for (const char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        // Catches C0 bytes and DEL in the stored bytes. Bytes of 0x80 and above are left to the
        // decoded check.
        if (u < 0x20 || u == 0x7f)
            return true;
    }
    for (const QChar c : decoded) {
        // The Unicode Cc category covers C0, DEL and the C1 range U+0080 to U+009F.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool hasDrivePrefix(const QString& name)
{
    // A letter followed by a colon, as in "C:x.txt", names a drive.
    return name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter();
}

} // namespace

QString entryNameProblem(const QByteArray& raw, const QString& decoded)
{
    // Only the first problem is returned, in this order; an empty name is reported before anything
    // else.
    if (raw.isEmpty() || decoded.isEmpty())
        return QStringLiteral("has no name");
    if (hasControlCharacter(raw, decoded))
        return QStringLiteral("has a control character in its name");
    if (raw.contains('/') || raw.contains('\\') || decoded.contains(QLatin1Char('/'))
        || decoded.contains(QLatin1Char('\\')) || hasDrivePrefix(decoded))
        return QStringLiteral("names a folder or a drive");
    // Any run of two dots counts, not only a whole ".." part, so "a..txt" is refused as well.
    if (decoded.contains(QLatin1String("..")))
        return QStringLiteral("has \"..\" in its name");
    if (decoded == QLatin1String("."))
        return QStringLiteral("names a folder");
    return {};
}

bool isTextEntryName(const QString& name)
{
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

QString printableEntryName(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        // Only characters in the control category change; everything else, including separators,
        // is kept.
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return out;
}

} // namespace vantora
