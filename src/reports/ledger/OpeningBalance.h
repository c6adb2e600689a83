#pragma once
#include "platform/Db.h"
#include "reports/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vantora::reports {

// The account of a ledger request as the work table OB holds it after the request.
struct OpeningBalance {
    QString account;  // as TRANFAS spells it
    Money credits;    // credit lines of the segment before the first day (SOFCAMT)
    Money debits;     // debit lines (SOFDAMT)
    QDate from, to;   // the period (PERDF, PERDT)
    Money opening() const { return credits - debits; } // OPBAL: positive a credit
};

// Rebuilds OB for one account of a segment and the period, all or nothing: the account as
// typed (compared as the database compares text, without regard to case), its credit and
// debit sums before `from` added exactly. Nothing when the account has no line of the segment
// (OB is then empty). Throws db::Error when the database fails.
std::optional<OpeningBalance> fillOpeningBalance(db::Database& db, const QString& account, const QString& segCode,
                                                 QDate from, QDate to);

// The first and last DATE1 of TRANFAS in any segment; nothing when TRANFAS is empty.
std::optional<std::pair<QDate, QDate>> transactionDateSpan(db::Database& db);

} // namespace vantora::reports
