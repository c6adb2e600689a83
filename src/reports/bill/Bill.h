#pragma once
#include "platform/Db.h"
#include "reports/Money.h"
#include "reports/bill/BillKey.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantora::reports {

// One row of BR_BILLTRANS: its columns' texts in the order of billTransColumns() ("" for none).
using BillRecord = std::vector<QString>;

// The columns of BR_BILLTRANS in their order; the delivery grid shows them all.
const QStringList& billTransColumns();
enum BillTransColumn {
    bTRADE, bTRDE_TIME, bORDER1, bORDE_TIME, bSYMBOL, bPQTY, bSQTY, bRATE, bTBROK, bTPRATE, bTSRATE,
    bORDERME, bFLAGQTY, bSETTLNO, bCLIENT, bSETTLTYPE, bDELIVERY, bSEGCODE, bBRAN_CODE
};

// A tax line: "STT:" in TRADE, blanks around it allowed.
bool isSttLine(const BillRecord& record);

// The client's address as BR_CLIENT holds it.
struct BillClient {
    QString name, add1, add2, add3, city, pin, phone;
};

// The bill's charges as BR_BILLSUMMARY holds them; the EXPR columns carry the head office's
// wording for the charge beside each.
struct BillCharges {
    QString turnPer, tun, turnGVal, expr1, tranChg, expr2, stampChg, servPer, expr3, servChg, noEntries, expr4,
        dmatChg, expr5, miscChg, expr6, billVal, billNo, billDate;
};

// One client's bill for one settlement, read from the head office's bill tables. A row that the
// tables hold more than once (identical in every column) counts once.
struct Bill {
    BillKey key;
    std::vector<BillRecord> trades;     // DELIVERY 'N': the trades and their tax lines, in storage order
    std::vector<BillRecord> deliveries; // DELIVERY 'Y'
    std::optional<BillClient> client;   // the first BR_CLIENT row of the client
    std::optional<BillCharges> charges; // the first BR_BILLSUMMARY row of the client and settlement
    // The sums of the tax lines (either delivery), buy side (TPRATE) and sell side (TSRATE); 0
    // without tax lines; nothing when one of them is no number.
    std::optional<Money> sttBuy, sttSell;

    // The texts of the totals: the tax sums, the credit total (the sell-side tax) and the debit
    // total (the buy-side tax and the five charges, added as numbers); the two totals only with
    // charges. "" where an amount behind them is no number.
    QString sttBuyText() const;
    QString sttSellText() const;
    QString creditTotalText() const;
    QString debitTotalText() const;
    // The amounts behind the totals that are not numbers ("TPRATE 12,5"); empty when all are.
    QStringList badAmounts() const;
};

// Reads the bill of a client and settlement through the bill tables' index. Throws db::Error
// when the database fails.
Bill readBill(db::Database& db, const BillKey& key);

} // namespace vantora::reports
