#include "balances/BalanceListFill.h"

#include "balances/DateText.h"

namespace vantora::balances {

std::string balanceListSql(BalanceList list)
{
    std::string sql = "SELECT ACNO,NAM,CLB,BRAN_CODE,ASON,PHONE FROM ACMFAS WHERE BRAN_CODE = ?1";
    const char* condition = balanceListKind(list).condition;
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
        while (st.step()) {
            BalanceRow row;
            row.acno = st.getText(0);
            row.name = st.getText(1);
            row.clb = st.getOptDouble(2);
            if (!st.isNull(3))
                row.branchCode = plainNumber(st.getDouble(3));
            row.asOn = dayMonthYear(st.getText(4), QLatin1Char('/'));
            row.phone = st.getText(5);
            fill.rows.push_back(std::move(row));
        }
    } catch (const db::Error& e) {
        fill.error = QStringLiteral("Unexpected error in procedure: DISPLAY \nError #%1: %2").arg(e.code()).arg(e.text());
    }
    return fill;
}

} // namespace vantora::balances
