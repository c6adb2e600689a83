#pragma once
#include <QString>

namespace vantora::reports {

// Which bill a ledger row stands for: the client and the settlement.
struct BillKey {
    QString client;
    QString settlNo;   // characters 1 to 7 of the row's narration, trimmed
    QString settlType; // characters 9 to 18, trimmed

    friend bool operator==(const BillKey&, const BillKey&) = default;
};

// The bill of a ledger row of `client` whose narration (its narration lines joined and
// trimmed, as the row's tooltip shows them) begins with the settlement number and type.
BillKey billKeyOf(const QString& client, const QString& narration);

// Whether a ledger row of the segment opens the bill view rather than the voucher view: a
// counter account of exactly "BILL" in the NSE or BSE cash segment.
bool opensBill(const QString& segCode, const QString& counter);

// The statement of the bill's trades that the bill view carries in its query fields, for the
// query mode to start from: those not delivered ('N') or delivered ('Y'). A quote inside a
// value is doubled, so the text always reads as one SELECT of this bill.
QString tradeQueryText(const BillKey& key, QChar delivery);

} // namespace vantora::reports
