/*
 * Reads one day's TRANFAS lines for a segment across every branch. It binds the date in ISO form
 * and the segment code, and turns each row into a DayLine.
 */
#include "balances/DayTransactions.h"


namespace vantora::balances {

std::string dayLinesSql()
{
    // rowid as the second key keeps an account's lines in stored order.
    return "SELECT ACNO,SOU,VAL,DESC1,DESC2,DESC3 FROM TRANFAS WHERE DATE1 = ?1 AND SEGCODE = ?2 "
           "ORDER BY ACNO, rowid";
}

std::vector<DayLine> dayLines(db::Database& db, const QDate& day, const QString& segCode)
{
    db::Statement st = db.prepare(dayLinesSql());
    st.bind(1, day.toString(Qt::ISODate)).bind(2, segCode);
    // Every line holds the chosen date, so its text is made once: 7/11/2007.
    const QString date = QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
    std::vector<DayLine> lines;
    while (st.step()) {
        DayLine l;
        l.date = date;
        l.acno = st.getText(0);
        l.sou = st.getText(1);
        l.val = st.getOptDouble(2);
        l.desc1 = st.getText(3);
        l.desc2 = st.getText(4);
        l.desc3 = st.getText(5);
        lines.push_back(std::move(l));
    }
    return lines;
}

} // namespace vantora::balances
