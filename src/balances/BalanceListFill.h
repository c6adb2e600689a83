#pragma once
#include "balances/BalanceListKind.h"
#include "platform/Db.h"
#include "reports/Money.h"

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

// The exact sums of the debit and of the credit balances listed; a side stays empty until a
// row of that side is listed, and its label then stays blank.
struct BalanceTotals {
    std::optional<reports::Money> debit; // below zero
    std::optional<reports::Money> credit;
    void add(std::optional<double> clb);
};

// A filled list: the rows read, their totals, and what stopped the fill when it did not reach
// the end.
struct BalanceListFill {
    std::vector<BalanceRow> rows;
    BalanceTotals totals;
    QString error; // empty when every row was read
};

// The texts of a row's amount cells: a debit without its sign in DR, a credit in CR, blank on
// the other side; the list of all accounts shows a zero or null balance as 0.00 in both.
QString debitCell(const BalanceListKind& kind, const BalanceRow& row);
QString creditCell(const BalanceListKind& kind, const BalanceRow& row);
// The total labels: the sum without its sign, blank while the side is empty.
QString debitTotalText(const BalanceListKind& kind, const BalanceTotals& totals);
QString creditTotalText(const BalanceListKind& kind, const BalanceTotals& totals);

// The list's query: branch and segment bound as ?1 and ?2, ordered by account.
std::string balanceListSql(BalanceList list);

// Reads the accounts of the branch and segment that the list shows. A failing query stops
// the fill: the rows read so far stay and `error` says what went wrong.
BalanceListFill fillBalanceList(db::Database& db, BalanceList list, std::int32_t branchCode,
                                const QString& segCode);

} // namespace vantora::balances
