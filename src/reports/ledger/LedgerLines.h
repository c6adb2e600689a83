#pragma once
#include "platform/Db.h"
#include "platform/RepeatedText.h"
#include "reports/Money.h"
#include "reports/ledger/AccountNames.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vantora::reports {

// The side of a ledger line by its SOU, read without regard to case: 'D' a debit, 'C' a credit.
enum class Side { Debit, Credit, Neither };
Side sideOf(const QString& sou);
// The same for SOU as the database stores it (UTF-8).
Side sideOfStored(std::string_view sou);

// Whether a text is empty or blanks only (the build stores an empty field as one blank).
bool isBlank(QStringView text);
// The same for a text as the database stores it (UTF-8).
bool isBlankStored(std::string_view text);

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

// The same line for a writer of the statement file: its texts in Windows-1252 bytes, valid
// until the reader's next step. Nothing is copied or converted that is ASCII already.
struct LedgerLineBytes {
    double docno = 0;
    std::string_view date;
    Side side = Side::Neither;
    std::string_view counter;
    bool counterEmpty = true;
    std::string_view counterName;
    Money value;
    std::string_view desc[3];
    bool descBlank[3] = {true, true, true}; // the narration is empty or blanks only
    std::string_view soudes;
};

// The lines of one account in a segment and period: ?1 account, ?2 segment, ?3 and ?4 the first
// and last day as ISO text.
inline constexpr char kLedgerLinesSql[] =
    "SELECT DOCNO, DATE1, SOU, REFACNO, VAL, DESC1, DESC2, DESC3, SOUDES FROM TRANFAS "
    "WHERE ACNO = ?1 AND SEGCODE = ?2 AND DATE1 >= ?3 AND DATE1 <= ?4 ORDER BY DATE1, DOCNO, SRNO, rowid";

// The lines of one account in a segment and period, streamed from one query in the order of
// date, voucher number, line number and storage order, each line's counter account named from
// a cache that lives as long as the reader.
class LedgerLineReader {
public:
    LedgerLineReader(db::Database& db, const QString& account, const QString& segCode, QDate from, QDate to);
    // The next line; false at the end. Throws db::Error when the database fails.
    bool next(LedgerLine* line);
    bool next(LedgerLineBytes* line);

private:
    // The next row, its side and its counter account read; false at the end.
    bool step();

    db::Statement lines_;
    AccountNames names_;
    // Of the current row.
    Side side_ = Side::Neither;
    std::string_view counter_; // a single blank reads as "0"
    bool counterEmpty_ = true;
    const AccountName* counterName_ = nullptr;
    std::string scratch_[6]; // the texts of the row that are not ASCII, in the code page
    db::RepeatedText texts_[9]; // by column: the same day or a blank narration is not made again
};

// The account's name in the segment (the first ACMFAS row); nothing when the segment has no row.
std::optional<QString> accountName(db::Database& db, const QString& account, const QString& segCode);

} // namespace vantora::reports
