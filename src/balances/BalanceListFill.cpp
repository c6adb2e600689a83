/*
 * Reads one balance list for a branch and segment from ACMFAS and formats its cells and totals.
 * balanceListSql adds the list kind's condition to a fixed query. fillBalanceList steps through
 * the rows, builds each one in place and adds its balance to the totals. The cell and total
 * functions then turn a row or a total into text of the kind's width.
 */
#include "balances/BalanceListFill.h"

#include "balances/PlainNumber.h"
#include "platform/DateText.h"
#include "platform/RepeatedText.h"
#include "reports/Formatters.h"

#include <cmath>

namespace vantora::balances {

using reports::FormatAmount;
using reports::Money;

void BalanceTotals::add(std::optional<double> clb)
{
    // The side goes by the stored balance, as the lists' conditions do; the sum is exact.
    const double b = clb.value_or(0.0);
    // Example: balances of -120.50, 0 and 80 give a debit of -120.50 and a credit of 80; the zero
    // row adds to neither, and a null balance counts as zero.
    if (b < 0)
        debit = debit.value_or(Money()) + Money::fromDouble(b);
    else if (b > 0)
        credit = credit.value_or(Money()) + Money::fromDouble(b);
}

namespace {

enum class Side { Debit, Credit };

QString amountCell(const BalanceListKind& kind, const BalanceRow& row, Side side)
{
    const double b = row.clb.value_or(0.0);
    // A zero balance is formatted as a zero amount in both columns only for the All list; other
    // lists leave both cells blank.
    if (b == 0)
        return kind.list == BalanceList::All ? FormatAmount(0.0, kind.cellWidth, 1, 2) : QString();
    // A negative balance fills only the debit cell and a positive one only the credit cell; the
    // amount shown is unsigned.
    if ((b < 0) != (side == Side::Debit))
        return {};
    return FormatAmount(std::fabs(b), kind.cellWidth, 1, 2);
}

QString totalText(const BalanceListKind& kind, const std::optional<Money>& total)
{
    // Totals are shown unsigned; a side that no row added to stays empty rather than showing zero.
    return total ? FormatAmount(total->abs(), kind.totalWidth, 1, 2) : QString();
}

} // namespace

QString debitCell(const BalanceListKind& kind, const BalanceRow& row)
{
    return amountCell(kind, row, Side::Debit);
}

QString creditCell(const BalanceListKind& kind, const BalanceRow& row)
{
    return amountCell(kind, row, Side::Credit);
}

QString debitTotalText(const BalanceListKind& kind, const BalanceTotals& totals)
{
    return totalText(kind, totals.debit);
}

QString creditTotalText(const BalanceListKind& kind, const BalanceTotals& totals)
{
    return totalText(kind, totals.credit);
}

std::string balanceListSql(BalanceList list)
{
    std::string sql = "SELECT ACNO,NAM,CLB,BRAN_CODE,ASON,PHONE FROM ACMFAS WHERE BRAN_CODE = ?1";
    const char* condition = balanceListKind(list).condition;
    // An empty condition adds nothing, so the list then covers every row of the branch and
    // segment.
    if (*condition)
        sql += std::string(" AND ") + condition;
    sql += " AND SEGCODE = ?2 ORDER BY ACNO";
    return sql;
}

BalanceListFill fillBalanceList(db::Database& db, BalanceList list, std::int32_t branchCode, const QString& segCode)
{
    BalanceListFill fill;
    try {
        db::Statement st = db.prepare(balanceListSql(list));
        st.bind(1, static_cast<std::int64_t>(branchCode)).bind(2, segCode);
        // The branch code and the day repeat from row to row: made once a run.
        db::RepeatedText asOn([](const QString& iso) { return dayMonthYearOfIso(iso); });
        std::optional<double> branch;
        QString branchText;
        while (st.step()) {
            BalanceRow& row = fill.rows.emplace_back(); // filled in place
            row.acno = st.getText(0);
            row.name = st.getText(1);
            row.clb = st.getOptDouble(2);
            if (!st.isNull(3)) {
                const double b = st.getDouble(3);
                // The branch code text is rebuilt only when the value differs from the previous
                // row's.
                if (branch != b) {
                    branch = b;
                    branchText = plainNumber(b);
                }
                row.branchCode = branchText;
            }
            row.asOn = asOn.read(st, 4);
            row.phone = st.getText(5);
            fill.totals.add(row.clb);
        }
    } catch (const db::Error& e) {
        // On a database error, the rows read so far are kept and the error text is set instead of
        // throwing.
        fill.error = QStringLiteral("Unexpected error in procedure: DISPLAY \nError #%1: %2").arg(e.code()).arg(e.text());
    }
    return fill;
}

} // namespace vantora::balances
