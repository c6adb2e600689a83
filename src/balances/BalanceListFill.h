#pragma once
#include "balances/BalanceListKind.h"
#include "platform/Db.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantora::balances {

// One account of a balance list, as read from ACMFAS.
struct BalanceRow {
    QString acno;
    QString name;
    std::optional<double> clb; // the closing balance; null when the row holds none
    QString branchCode;        // BRAN_CODE as text: "12"
    QString asOn;              // ASON as "DD/MM/YYYY"; empty when null
    QString phone;
};

// A filled list: the rows read, and what stopped the fill when it did not reach the end.
struct BalanceListFill {
    std::vector<BalanceRow> rows;
    QString error; // empty when every row was read
};

// The list's query: branch and segment bound as ?1 and ?2, ordered by account.
std::string balanceListSql(BalanceList list);

// Reads the accounts of the branch and segment that the list shows. A failing query stops
// the fill: the rows read so far stay and `error` says what went wrong.
BalanceListFill fillBalanceList(db::Database& db, BalanceList list, std::int32_t branchCode,
                                const QString& segCode);

} // namespace vantora::balances
