#pragma once
#include "reports/Money.h"
#include "reports/ledger/LedgerLines.h"
#include "reports/page/LineBytes.h"

#include <QDate>
#include <QString>

namespace vantora::reports::ledger {

// The lines of the ledger statement file, each laid out in its columns and appended to `out`
// in Windows-1252 bytes. A line ends after its last field; amounts are shown as their absolute
// values, the side by "CR" or "DR".

// The company title of a segment; nothing (and false) for a code outside the six: no title
// line then.
bool titleLine(LineBytes& out, const QString& segCode);
// The period line up to its page number, which the writer appends page by page.
void periodLineWithoutPage(LineBytes& out, QDate from, QDate to);
void columnHeads(LineBytes& out);
void accountLine(LineBytes& out, const QString& account, const QString& name);
void accountRule(LineBytes& out);
void openingLine(LineBytes& out, QDate from, Money opening);
void broughtForwardLine(LineBytes& out, Money carriedDr, Money carriedCr);
void carriedOverLine(LineBytes& out, Money carriedDr, Money carriedCr);
void transactionFirstLine(LineBytes& out, const LedgerLineBytes& line);
void transactionSecondLine(LineBytes& out, const LedgerLineBytes& line, Money runningBalance);
void narrationLine(LineBytes& out, std::string_view text);
void footerRule(LineBytes& out);
void footerOpeningLine(LineBytes& out, Money opening);
void footerTotalsLine(LineBytes& out, Money accountDr, Money accountCr);
void footerClosingLine(LineBytes& out, Money closing);
void grandTotalsLine(LineBytes& out, Money grandDr, Money grandCr);
void noticeFirstLine(LineBytes& out);
void noticeSecondLine(LineBytes& out);
void endMark(LineBytes& out, const QString& account);

} // namespace vantora::reports::ledger
