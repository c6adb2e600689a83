/*
 * Looks segment codes up in kSegments by exact match and returns the words the windows show; an
 * unknown code gives null or empty text.
 */
#include "branch/SegmentCodes.h"

namespace vantora {

const SegmentInfo* findSegment(const QString& code)
{
    for (const SegmentInfo& s : kSegments) {
        if (code == QLatin1String(s.code))
            return &s;
    }
    return nullptr;
}

QString balanceMenuWord(const QString& code)
{
    const SegmentInfo* s = findSegment(code);
    return s ? QLatin1String(s->menuWord) : QString();
}

QString ledgerWord(const QString& code)
{
    const SegmentInfo* s = findSegment(code);
    return s ? QLatin1String(s->ledgerWord) : QString();
}

QString shortSegmentWord(const QString& code)
{
    const SegmentInfo* s = findSegment(code);
    return s ? QLatin1String(s->shortWord) : QString();
}

QString balanceMenuCaption(const QString& code)
{
    // An unknown code still gives " - VANTORA " with nothing before it.
    return balanceMenuWord(code) + QStringLiteral(" - VANTORA ");
}

} // namespace vantora
