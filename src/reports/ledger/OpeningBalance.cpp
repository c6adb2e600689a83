#include "reports/ledger/OpeningBalance.h"

#include "platform/DateText.h"
#include "reports/ledger/LedgerLines.h"

namespace vantora::reports {

namespace {
QString isoText(QDate d)
{
    return d.toString(Qt::ISODate);
}
} // namespace

std::optional<OpeningBalance> fillOpeningBalance(db::Database& db, const QString& account, const QString& segCode,
                                                 QDate from, QDate to)
{
    db::Transaction tx(db);
    db.exec("DELETE FROM OB");
    // ACNO compares without regard to case, so all the account's lines make one distinct
    // ACNO: the first line found (in the order of the account's index) is that row, spelled as
    // that line spells it. Taking it at once spares walking every line of a busy account.
    auto insert = db.prepare("INSERT INTO OB (ACNO, SOFCAMT, SOFDAMT, OPBAL) "
                             "SELECT ACNO, 0, 0, 0 FROM TRANFAS WHERE ACNO = ?1 AND SEGCODE = ?2 LIMIT 1");
    insert.bind(1, account).bind(2, segCode).run();
    auto first = db.prepare("SELECT ACNO FROM OB ORDER BY rowid LIMIT 1");
    if (!first.step()) {
        tx.commit();
        return std::nullopt;
    }
    OpeningBalance ob;
    ob.account = first.getText(0);
    ob.from = from;
    ob.to = to;
    // Lines before the first day, summed exactly; SOU read without regard to case.
    auto lines = db.prepare("SELECT SOU, VAL FROM TRANFAS WHERE ACNO = ?1 AND SEGCODE = ?2 AND DATE1 < ?3");
    lines.bind(1, account).bind(2, segCode).bind(3, isoText(from));
    while (lines.step()) {
        const Side side = sideOfStored(lines.getUtf8(0));
        if (side == Side::Credit)
            ob.credits += Money::fromDouble(lines.getDouble(1));
        else if (side == Side::Debit)
            ob.debits += Money::fromDouble(lines.getDouble(1));
    }
    auto update = db.prepare("UPDATE OB SET SOFCAMT = ?1, SOFDAMT = ?2, OPBAL = ?3, PERDF = ?4, PERDT = ?5");
    update.bind(1, ob.credits.toDouble())
        .bind(2, ob.debits.toDouble())
        .bind(3, ob.opening().toDouble())
        .bind(4, isoText(from))
        .bind(5, isoText(to))
        .run();
    tx.commit();
    return ob;
}

std::optional<std::pair<QDate, QDate>> transactionDateSpan(db::Database& db)
{
    auto q = db.prepare("SELECT MIN(DATE1), MAX(DATE1) FROM TRANFAS");
    if (!q.step() || q.isNull(0) || q.isNull(1))
        return std::nullopt;
    const QDate first = dateOfIso(q.getText(0));
    const QDate last = dateOfIso(q.getText(1));
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    return std::make_pair(first, last);
}

} // namespace vantora::reports
