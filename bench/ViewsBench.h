#pragma once
// The ledger grid and the bill view in the ledger benchmark: a bill history topped up to a given
// size around one client's big bill, and the windows shown on an offscreen screen.
#include "platform/Db.h"
#include "reports/bill/BillKey.h"
#include "reports/ledger/LedgerRequest.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace vantora::bench {

// Adds to BR_BILLTRANS the bill of one client with `trades` trades over 50 securities (each
// security's tax line after its trades, one trade in twenty delivered), its address and its
// summary, then other clients' trades until the table holds `historyRows` rows. Done once: a
// database that holds the bill already is left as it is. Returns the bill.
reports::BillKey prepareBillHistory(db::Database& db, std::int64_t historyRows, int trades);

// The rows of a bill as the bare indexed query reads them.
std::int64_t bareBill(db::Database& db, const reports::BillKey& key);

// The report windows on an offscreen screen, over the shared connection to the branch, opened
// as the program opens it.
class WindowBench {
public:
    WindowBench(const QString& mdb, const QString& key);
    ~WindowBench();

    // The shared connection the windows read.
    db::Database& connection();

    // Shows the ledger grid of a request whose OB is filled, and paints it; its row count.
    int showLedger(const reports::LedgerRequest& request);
    // Ctrl+End in the grid shown (from its first row), and paints; the row it ends on.
    int scrollToEnd();
    // Shows the bill, collapsed to its tax lines, and paints it; its trade rows.
    int showBill(const reports::BillKey& key);
    // The message boxes the windows asked for (none when all went well).
    QStringList boxes() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vantora::bench
