#pragma once
#include "platform/Db.h"
#include "reports/Money.h"
#include "reports/grid/CellTable.h"
#include "reports/ledger/LedgerLines.h"
#include "reports/ledger/LedgerRequest.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vantora::reports {

// The ledger of one account as the ledger grid shows it, for the segment and period of a ledger
// request: the opening row, one row per line with its running balance, the opening balance
// restated, the period's totals, the closing balance, the grand totals and an empty last row.
// An account without lines gives no rows at all. Amounts are exact; their texts are made by
// FormatAmount when a cell is asked for.
class LedgerGrid : public CellTable {
public:
    enum Col { Date, DocNo, Particulars, RefAcNo, DrAmount, CrAmount, Balance, Marker, SouDes };
    static const std::vector<ColumnHead>& columns();

    LedgerGrid() = default;
    LedgerGrid(QString account, QString name, QDate from, QDate to, Money opening);
    // The next line of the ledger, in order: moves the running balance and the totals.
    void add(LedgerLine line);

    int rowCount() const override;
    QString cell(int row, int col) const override;
    // Black text; white and light grey rows in turn, the opening row white.
    CellLook look(int row, int col) const override;
    // A line's narration, its three parts joined by two blanks and trimmed; "" on other rows.
    QString toolTip(int row) const override;

    bool isEmpty() const { return lines_.empty(); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The line shown in a row, or nullptr for the opening, summary and empty rows.
    const LedgerLine* lineAt(int row) const;
    // The voucher number of a row as its DOCNO cell shows it; "" on rows without a line.
    QString voucherNumber(int row) const;
    // The cell the grid starts on: column 0 of the last row; and whether the grid scrolls there
    // (more rows than one screen of the grid holds).
    int startRow() const { return rowCount() - 1; }
    bool startsScrolled() const { return rowCount() > 24; }

    // The texts beside the grid.
    QString heading() const;         // "LEDGER ACCOUNT : <acno>   <name>    PERIOD FROM   ..."
    QString openingCaption() const;  // "Cr   OPENING BALANCE" or "Dr   OPENING BALANCE"
    QString openingText() const;     // the opening amount with " Cr" or " Dr"
    bool openingIsCredit() const { return opening_.isPositive(); }
    QString closingCaption() const;  // "Dr   CLOSING BALANCE", "Cr   CLOSING BALANCE" or "Closing Balance:"
    uint32_t closingColour() const;  // red for a debit, dark blue for a credit, black at zero
    QString closingDebitText() const;  // the closing debit with "  Dr" (0.00 when the closing is no debit)
    QString closingCreditText() const; // the closing credit with "  Cr"
    bool closingDebitShown() const { return !closing().isPositive(); }
    bool closingCreditShown() const { return !closing().isNegative(); }

    Money opening() const { return opening_; }
    Money closing() const { return running_; }

private:
    struct Row {
        LedgerLine line;
        Money balance; // after the line
    };
    QString lineCell(const Row& r, int col) const;
    QString summaryCell(int index, int col) const;
    QString openingAgainCell(int col) const;
    QString closingCell(int col) const;
    QString grandTotalCell(int col) const;

    QString account_, name_;
    QDate from_, to_;
    Money opening_, running_, debits_, credits_;
    std::vector<Row> lines_;
};

// The grid of a ledger request whose work table OB has been filled: the opening balance that OB
// holds for the account, the account's name in the segment and its lines of the segment in the
// period, each counter account named from a per-run cache. No rows when OB does not hold the
// account or it has no line. Throws db::Error when the database fails.
LedgerGrid readLedgerGrid(db::Database& db, const LedgerRequest& request);

} // namespace vantora::reports
