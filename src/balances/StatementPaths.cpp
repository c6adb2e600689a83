/*
 * Builds a statement's default file name from the segment code and side. A code that findSegment
 * does not find falls back to CM, and FO debit gives C:\FODBS.TXT.
 */
#include "balances/StatementPaths.h"

#include "branch/SegmentCodes.h"

namespace vantora::balances {

QString defaultStatementPath(StatementSide side, const QString& segCode)
{
    const QString code = findSegment(segCode) ? segCode : QStringLiteral("CM");
    return QStringLiteral("C:\\") + code + (side == StatementSide::Debit ? QLatin1String("DBS.TXT") : QLatin1String("CBS.TXT"));
}

} // namespace vantora::balances
