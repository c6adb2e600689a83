#include "balances/DayTransactions.h"

#include "balances/DateText.h"

namespace vantora::balances {

namespace {

// "2007-11-07" as "7/11/2007".
QString shortDate(const QString& iso)
{
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    if (!d.isValid())
        return iso;
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

} // namespace

std::string dayLinesSql()
{
    return "SELECT DATE1,ACNO,SOU,VAL,DESC1,DESC2,DESC3 FROM TRANFAS WHERE DATE1 = ?1 AND SEGCODE = ?2 "
           "ORDER BY ACNO, rowid";
}

std::vector<DayLine> dayLines(db::Database& db, const QDate& day, const QString& segCode)
{
    db::Statement st = db.prepare(dayLinesSql());
    st.bind(1, day.toString(Qt::ISODate)).bind(2, segCode);
    std::vector<DayLine> lines;
    while (st.step()) {
        DayLine l;
        l.date = st.isNull(0) ? QString() : shortDate(st.getText(0));
        l.acno = st.getText(1);
        l.sou = st.getText(2);
        l.val = st.isNull(3) ? QString() : plainNumber(st.getDouble(3));
        l.desc1 = st.getText(4);
        l.desc2 = st.getText(5);
        l.desc3 = st.getText(6);
        lines.push_back(std::move(l));
    }
    return lines;
}

} // namespace vantora::balances
