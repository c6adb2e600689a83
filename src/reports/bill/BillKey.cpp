/*
 * Links a ledger row to its bill: it cuts the settlement number and type from the narration,
 * decides which rows open the bill view, and writes the SELECT text the bill view keeps for its
 * query mode.
 */
#include "reports/bill/BillKey.h"

namespace vantora::reports {

namespace {

QString quoted(QString value)
{
    // Each quote inside the value is doubled before the value is wrapped in quotes, so O'Neil
    // becomes 'O''Neil'.
    return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

BillKey billKeyOf(const QString& client, const QString& narration)
{
    // Character 8 of the narration, between the number and the type, belongs to neither part; a
    // short narration gives short or empty parts.
    return {client, narration.mid(0, 7).trimmed(), narration.mid(8, 10).trimmed()};
}

bool opensBill(const QString& segCode, const QString& counter)
{
    // Both comparisons are exact and case-sensitive.
    return (segCode == QLatin1String("BM") || segCode == QLatin1String("CM")) && counter == QLatin1String("BILL");
}

QString tradeQueryText(const BillKey& key, QChar delivery)
{
    return QStringLiteral("select * from Br_BillTrans where client=") + quoted(key.client) +
           QStringLiteral(" and settlno=") + quoted(key.settlNo) + QStringLiteral(" and settltype=") +
           quoted(key.settlType) + QStringLiteral("    AND DELIVERY=") + quoted(QString(delivery)) +
           QLatin1Char(' ');
}

} // namespace vantora::reports
