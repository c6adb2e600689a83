#pragma once
#include "reports/Money.h"
#include "reports/ledger/LedgerLines.h"

#include <QDate>
#include <QString>

namespace vantora::reports::ledger {

// The lines of the ledger statement file, each laid out in its columns. A line ends after its
// last field; amounts are shown as their absolute values, the side by "CR" or "DR".

// The company title of a segment; empty for a code outside the six (no title line then).
QString titleLine(const QString& segCode);
QString periodLine(QDate from, QDate to, int pageNo);
QString columnHeads();
QString accountLine(const QString& account, const QString& name);
QString accountRule();
QString openingLine(QDate from, Money opening);
QString broughtForwardLine(Money carriedDr, Money carriedCr);
QString carriedOverLine(Money carriedDr, Money carriedCr);
QString transactionFirstLine(const LedgerLine& line);
QString transactionSecondLine(const LedgerLine& line, Money runningBalance);
QString narrationLine(const QString& text);
QString footerRule();
QString footerOpeningLine(Money opening);
QString footerTotalsLine(Money accountDr, Money accountCr);
QString footerClosingLine(Money closing);
QString grandTotalsLine(Money grandDr, Money grandCr);
QString noticeFirstLine();
QString noticeSecondLine();
QString endMark(const QString& account);

// "CR" above zero, "DR" at zero and below.
QString marker(Money balance);
// DD-MM-YYYY.
QString dmy(QDate d);

} // namespace vantora::reports::ledger
