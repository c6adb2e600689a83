#pragma once
#include "platform/Db.h"
#include "reports/Money.h"
#include "reports/ledger/AccountNames.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vantora::reports {

// The side of a ledger line by its SOU, read without regard to case: 'D' a debit, 'C' a credit.
enum class Side { Debit, Credit, Neither };
Side sideOf(const QString& sou);

// Whether a text is empty or blanks only (the build stores an empty field as one blank).
bool isBlank(QStringView text);

// One transaction line of an account's ledger.
struct LedgerLine {
    double docno = 0;
    QString date;          // ISO text as stored
    Side side = Side::Neither;
    QString counter;       // REFACNO; a single blank reads as "0", null as empty text
    bool counterEmpty = true; // null, blank or a lone form feed: no counter account to name
    QString counterName;   // NAM of the counter account (first row in any segment), else empty
    Money value;           // VAL as stored (not signed)
    QString desc[3];       // DESC1..DESC3; null as empty text
    QString soudes;
};

// The lines of one account in a segment and period, streamed from one query in the order of
// date, voucher number, line number and storage order, each line's counter account named from
// a cache that lives as long as the reader.
class LedgerLineReader {
public:
    LedgerLineReader(db::Database& db, const QString& account, const QString& segCode, QDate from, QDate to);
    // The next line; false at the end. Throws db::Error when the database fails.
    bool next(LedgerLine* line);

private:
    db::Statement lines_;
    AccountNames names_;
};

// The account's name in the segment (the first ACMFAS row); nothing when the segment has no row.
std::optional<QString> accountName(db::Database& db, const QString& account, const QString& segCode);

} // namespace vantora::reports
