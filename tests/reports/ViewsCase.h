#pragma once
// The small hand-made branch behind the ledger grid, voucher and bill tests (views/): one
// client, C001, with lines in the NSE and BSE cash segments (voucher 101 exists in both), two
// bills with their trades, tax lines, a delivered trade, a trade held twice, the client's
// address held twice and one bill summary. A request for C001 in CM over April 2025 gives the
// grid its opening row, seven lines and the summary rows.
#include "LedgerCase.h"
#include "TempHome.h"
#include "reports/grid/CellTable.h"
#include "reports/ledger/LedgerRequest.h"

#include <QDir>

namespace vantora::test {

inline db::Database makeViewsDatabase(const QString& path)
{
    db::Database db = makeReportsDatabase(path);
    createTables(db, {"BR_BILLTRANS", "BR_CLIENT", "BR_BILLSUMMARY"});
    const QString folder = testDataPath(QStringLiteral("reports/views"));
    for (const char* name : {"ACMFAS", "TRANFAS", "BR_BILLTRANS", "BR_CLIENT", "BR_BILLSUMMARY"})
        loadTableFile(db, QLatin1String(name), folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".txt"));
    return db;
}

// A home of its own with the small branch as its database.
struct ViewsDb {
    TempHome home;
    db::Database db = makeViewsDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
};

// The fixture's request: C001 in the NSE cash segment over April 2025.
inline reports::LedgerRequest aprilRequest(const TempHome& home, const QString& account = QStringLiteral("C001"),
                                           const QString& segCode = QStringLiteral("CM"))
{
    return {account, segCode, QDate(2025, 4, 1), QDate(2025, 4, 30), home.path(QStringLiteral("CMLEDGER.TXT"))};
}

// The rows of a grid's table, each as its cells' texts, trimmed and joined by "|".
inline QStringList cellRows(const reports::CellTable& table, int columns)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << table.cell(r, c).trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace vantora::test
