#pragma once
#include "platform/Db.h"
#include "reports/grid/CellTable.h"

#include <QString>

#include <vector>

namespace vantora::reports {

// Every line of one voucher of a segment, in line order, as the voucher view shows it: a row per
// line (date, voucher number, account and counter account with their names, source, side,
// amount) followed by a row for each narration that is not blank. A line and its narration rows
// share a shade; light grey and white alternate from line to line, starting with grey.
class VoucherTable : public CellTable {
public:
    enum Col { Date, DocNo, Account, Counter, SouDes, Sou, Val };
    static const std::vector<ColumnHead>& columns();

    struct Line {
        QString date;    // d/m/yyyy without leading zeros
        QString docno;   // plain number text
        QString account; // "<acno>   <name>", the number alone when no account has it, "" for none
        QString counter; // the same for the counter account
        QString soudes, sou;
        QString val;     // plain number text
        std::vector<QString> narrations; // the ones that are not blank, as stored
    };

    void add(Line line);

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QString cell(int row, int col) const override;
    CellLook look(int row, int col) const override;

    int lineCount() const { return static_cast<int>(lines_.size()); }

private:
    struct RowRef {
        int line;
        int narration; // -1: the line's own row
    };
    std::vector<Line> lines_;
    std::vector<RowRef> rows_;
};

// The lines of voucher `docno` in the segment, ordered by line number (then storage order),
// with the names of their accounts from a per-run cache (the first ACMFAS row of a number, in
// any segment). A counter account that the build stored as a blank reads "0", as in the
// ledger. No rows when the segment has no such voucher. Throws db::Error when the database fails.
VoucherTable readVoucher(db::Database& db, double docno, const QString& segCode);

} // namespace vantora::reports
