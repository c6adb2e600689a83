/*
 * Derives an entry's size figures from its two unsigned 32-bit halves.
 */
#include "transfer/ftp/CFtpFile.h"

#include "transfer/ftp/ByteSizeText.h"

#include <QRegularExpression>

namespace vantora {

double CFtpFile::FileSize() const
{
    // High 1 and low 5 give 4294967301.
    return double(mFileSizeHigh) * 4294967296.0 + double(mFileSizeLow);
}

QString CFtpFile::FileSizeStr() const
{
    const quint64 size = (quint64(mFileSizeHigh) << 32) | quint64(mFileSizeLow);
    QString text = ftp::formatByteSize64(size).trimmed();
    static const QRegularExpression bytesWord(QStringLiteral("bytes"), QRegularExpression::CaseInsensitiveOption);
    // Below 1024 bytes the text reads "532 b"; larger sizes keep their unit.
    text.replace(bytesWord, QStringLiteral("b"));
    return text;
}

} // namespace vantora
