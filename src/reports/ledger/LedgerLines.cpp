#include "reports/ledger/LedgerLines.h"

namespace vantora::reports {

Side sideOf(const QString& sou)
{
    if (sou.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return Side::Debit;
    if (sou.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        return Side::Credit;
    return Side::Neither;
}

bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

LedgerLineReader::LedgerLineReader(db::Database& db, const QString& account, const QString& segCode, QDate from,
                                   QDate to)
    : lines_(db.prepare("SELECT DOCNO, DATE1, SOU, REFACNO, VAL, DESC1, DESC2, DESC3, SOUDES FROM TRANFAS "
                        "WHERE ACNO = ?1 AND SEGCODE = ?2 AND DATE1 >= ?3 AND DATE1 <= ?4 "
                        "ORDER BY DATE1, DOCNO, SRNO, rowid")),
      names_(db)
{
    lines_.bind(1, account).bind(2, segCode).bind(3, from.toString(Qt::ISODate)).bind(4, to.toString(Qt::ISODate));
}

bool LedgerLineReader::next(LedgerLine* line)
{
    if (!lines_.step())
        return false;
    line->docno = lines_.getDouble(0);
    line->date = lines_.getText(1);
    line->side = sideOf(lines_.getText(2));
    // An empty counter account is stored as a single blank; the ledger has always shown it as "0".
    line->counter = lines_.getText(3);
    if (line->counter == QLatin1String(" "))
        line->counter = QStringLiteral("0");
    line->counterEmpty = isBlank(line->counter) || line->counter == QLatin1String("\f");
    line->counterName = line->counterEmpty ? QString() : names_.find(line->counter).value_or(QString());
    line->value = Money::fromDouble(lines_.getDouble(4));
    for (int i = 0; i < 3; ++i)
        line->desc[i] = lines_.getText(5 + i);
    line->soudes = lines_.getText(8);
    return true;
}

std::optional<QString> accountName(db::Database& db, const QString& account, const QString& segCode)
{
    auto q = db.prepare("SELECT NAM FROM ACMFAS WHERE ACNO = ?1 AND SEGCODE = ?2 ORDER BY rowid LIMIT 1");
    q.bind(1, account).bind(2, segCode);
    if (!q.step())
        return std::nullopt;
    return q.getText(0);
}

} // namespace vantora::reports
