#pragma once
#include "reports/Money.h"
#include "reports/ledger/LedgerLines.h"

#include <QDate>
#include <QString>

#include <functional>

namespace vantora::reports {

// What the statement's header repeats on every page.
struct LedgerHead {
    QString segCode;
    QString account; // as TRANFAS spells it
    QString name;    // the account's name in the segment
    Money opening;   // positive a credit
    QDate from, to;
};

// Writes the ledger statement of one account to `path`: pages of 60 lines with the segment's
// title, the period and page number, the carried-over and brought-forward blocks, two lines per
// transaction with the running balance and its narrations, the footer with the closing balance
// on the opposite side and the grand totals, the notice and the end mark, then a form feed.
// `nextLine` gives the lines in order (each valid until the next call). The file is replaced only when it is written whole;
// false with a message otherwise. Sums are exact.
bool writeLedgerStatement(const QString& path, const LedgerHead& head,
                          const std::function<bool(LedgerLineBytes*)>& nextLine, QString* error);

} // namespace vantora::reports
