#include "reports/bill/BillKey.h"

namespace vantora::reports {

BillKey billKeyOf(const QString& client, const QString& narration)
{
    return {client, narration.mid(0, 7).trimmed(), narration.mid(8, 10).trimmed()};
}

bool opensBill(const QString& segCode, const QString& counter)
{
    return (segCode == QLatin1String("BM") || segCode == QLatin1String("CM")) && counter == QLatin1String("BILL");
}

} // namespace vantora::reports
