/*
 * Sets up the window steps of the ledger benchmark. prepareBillHistory writes one client's large
 * bill into BR_BILLTRANS, plus filler trades for other clients, in a single transaction. bareBill
 * then reads that bill with a plain select as the floor. WindowBench owns a QApplication and
 * installs the branch connection into the shared working state. Its show and scroll methods open
 * the report forms, force a paint with grab(), and report row counts. The destructor resets the
 * forms before it closes the connection they read.
 */
#include "ViewsBench.h"

#include "QueryBench.h"
#include "branch/BranchDatabase.h"
#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "reports/bill/Bill.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/LedgerGridWindow.h"

#include <QApplication>
#include <QKeyEvent>

#include <string>

namespace vantora::bench {

namespace {

// The bill's client and settlement. The filler settlements start at 2090000 and rise by one every
// million rows, so for any history short of billions of rows only the big bill carries this
// settlement.
const char* const kClient = "BENCH01";
const char* const kSettlement = "2099001";

// Reads the first column of the first row, or 0 when the query yields no row.
std::int64_t count(db::Database& db, const char* sql)
{
    auto q = db.prepare(sql);
    return q.step() ? q.getInt(0) : 0;
}

// Turns paise into rupees with two decimals: 12345 gives "123" + "." + "145".substr(1) = "123.45".
// Adding 100 keeps the leading zero, so 5 paise gives "0.05".
std::string money(std::int64_t paise)
{
    return std::to_string(paise / 100) + "." + std::to_string(100 + paise % 100).substr(1);
}

} // namespace

reports::BillKey prepareBillHistory(db::Database& db, std::int64_t historyRows, int trades)
{
    const reports::BillKey key{QLatin1String(kClient), QLatin1String(kSettlement), QStringLiteral("N")};
    // The check looks at the client alone. Any BR_BILLTRANS row for it skips the whole setup,
    // filler included, so historyRows is not checked again on a reused database.
    auto has = db.prepare("SELECT COUNT(*) FROM BR_BILLTRANS WHERE CLIENT = ?1");
    has.bind(1, key.client);
    if (has.step() && has.getInt(0) > 0)
        return key;
    // All inserts go in one transaction, and the one prepared insert is rebound for every row.
    db::Transaction t(db);
    auto insert = db.prepare("INSERT INTO BR_BILLTRANS (TRADE, TRDE_TIME, ORDER1, ORDE_TIME, SYMBOL, PQTY, SQTY, RATE, "
                             "TBROK, TPRATE, TSRATE, ORDERME, FLAGQTY, SETTLNO, CLIENT, SETTLTYPE, DELIVERY, SEGCODE, "
                             "BRAN_CODE) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ' ', ' ', ?12, ?13, 'N', "
                             "?14, 'CM', '12')");
    // Works out a row's fields from its arguments. The time starts at 09:00:00 and wraps every six
    // hours: second 3725 gives 10:02:05. Brokerage is 0.3% of gross in whole paise, added to the
    // buy value and taken off the sell value. The order number is 700000 plus the second.
    auto row = [&](const std::string& trade, int second, const std::string& symbol, int qty, bool buy,
                   std::int64_t ratePaise, const std::string& settlement, const std::string& client, bool delivered) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", 9 + second / 3600 % 6, second / 60 % 60, second % 60);
        const std::int64_t gross = ratePaise * qty, brok = gross * 3 / 1000;
        insert.bind(1, trade).bind(2, time).bind(3, std::to_string(700000 + second)).bind(4, time).bind(5, symbol);
        insert.bind(6, buy ? std::to_string(qty) : "0").bind(7, buy ? "0" : std::to_string(qty));
        insert.bind(8, money(ratePaise)).bind(9, money(brok));
        insert.bind(10, buy ? money(gross + brok) : "0").bind(11, buy ? "0" : money(gross - brok));
        insert.bind(12, settlement).bind(13, client).bind(14, delivered ? "Y" : "N");
        insert.run();
    };
    // The big bill: 50 securities, their trades, then their tax line.
    const int perSecurity = trades / 50;
    // Trades that are not a multiple of 50 lose the remainder: 1000 and 1030 both give 20 per
    // security. Two securities in three are buys, each security's rate is one rupee above the
    // last, and every twentieth trade overall is delivered.
    for (int s = 0; s < 50; ++s) {
        const std::string symbol = "SEC" + std::to_string(100 + s);
        for (int i = 0; i < perSecurity; ++i) {
            const int n = s * perSecurity + i;
            row(std::to_string(900000 + n), n * 7, symbol, 10 + i, s % 3 != 0, 15000 + s * 100, kSettlement, kClient,
                n % 20 == 19);
        }
        // The tax line takes the time of its security's first trade and has zero quantity and
        // rate, so every amount it binds is zero.
        row("STT:", s * perSecurity * 7, symbol, 0, true, 0, kSettlement, kClient, false);
    }
    // The client and summary rows are inserted without a check of their own; only the earlier
    // existence check keeps them from being added twice.
    db.exec("INSERT INTO BR_CLIENT (CLIENT, CLIENTDES, ADD1, ADD2, ADD3, CITY, PIN, PHONE) VALUES ('BENCH01', "
            "'BENCH CLIENT', '1 MAIN ROAD', 'ANDHERI', 'WEST', 'MUMBAI', '400058', '9820000000')");
    db.exec("INSERT INTO BR_BILLSUMMARY (TURN_PER, TUN, TURNGVAL, EXPR1, TRANCHG, EXPR2, STAMPCHG, SERV_PER, EXPR3, "
            "SERVCHG, NOENTRIES, EXPR4, DMATCHG, EXPR5, MISCCHG, EXPR6, BILLVAL, BILL_NO, CLIENT, BILL_DATE, "
            "SETTL_NO, SETTL_TYPE) VALUES ('0.00325', '10.00', '300000.00', 'SEBI FEES', '1.00', 'STAMP DUTY', "
            "'15.00', '18.00', 'GST', '120.00', '2', 'DP CHARGES', '31.86', 'ROUND OFF', '0.14', 'NET AMOUNT', "
            "'1000.00', '25999999', 'BENCH01', '2099-01-01', '2099001', 'N')");
    // Other clients' bills, 40 rows each, until the history is full.
    std::int64_t have = count(db, "SELECT COUNT(*) FROM BR_BILLTRANS");
    // have counts up from the table's current size, so the filler stops at historyRows exactly,
    // and adds nothing if the table already holds that many. The client changes every 40 rows
    // across 25000 names (F10000 to F34999).
    for (std::int64_t n = 0; have < historyRows; ++n, ++have) {
        const std::string client = "F" + std::to_string(10000 + n / 40 % 25000);
        const std::string settlement = std::to_string(2090000 + n / 1000000);
        row(std::to_string(n), static_cast<int>(n % 20000), "SEC" + std::to_string(n % 300), 1 + n % 50, n % 2 == 0,
            10000 + n % 5000, settlement, client, false);
    }
    t.commit();
    return key;
}

std::int64_t bareBill(db::Database& db, const reports::BillKey& key)
{
    // Selects the same nineteen columns the insert writes, filtered on the full key, through
    // bareSelect: every value is read, and none is converted.
    return bareSelect(db,
                      "SELECT TRADE, TRDE_TIME, ORDER1, ORDE_TIME, SYMBOL, PQTY, SQTY, RATE, TBROK, TPRATE, TSRATE, "
                      "ORDERME, FLAGQTY, SETTLNO, CLIENT, SETTLTYPE, DELIVERY, SEGCODE, BRAN_CODE FROM BR_BILLTRANS "
                      "WHERE CLIENT = ?1 AND SETTLNO = ?2 AND SETTLTYPE = ?3",
                      [&](sqlite3_stmt* st) {
                          bindText(st, 1, key.client);
                          bindText(st, 2, key.settlNo);
                          bindText(st, 3, key.settlType);
                      });
}

// argc and argv live here because QApplication keeps references to them for its whole lifetime;
// argv points into name, so a State must stay where it was made.
struct WindowBench::State {
    int argc = 1;
    char name[16] = "ledger_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    forms::MsgBoxSeam boxes;
};

WindowBench::WindowBench(const QString& mdb, const QString& key)
{
    // An existing QT_QPA_PLATFORM is left alone, so the windows can be shown on a real screen. It
    // has to be set before the QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    state_ = std::make_unique<State>();
    state_->app = std::make_unique<QApplication>(state_->argc, state_->argv);
    // The branch is opened through openBranchFile and handed to the working state, whose
    // connection the report windows read.
    workingState().replaceBranchConn(openBranchFile(mdb, key));
}

db::Database& WindowBench::connection()
{
    return workingState().BranchConn;
}

WindowBench::~WindowBench()
{
    // The forms are reset before the connection they read is closed.
    forms::resetForTests();
    workingState().closeBranchConn();
}

int WindowBench::showLedger(const reports::LedgerRequest& request)
{
    auto& w = forms::form<reports::LedgerGridWindow>();
    w.showLedger(request);
    // grab() renders the window into a pixmap, which forces layout and painting, so the time
    // includes the drawing.
    w.root()->grab();
    return w.MSFlexGrid1->rows();
}

int WindowBench::scrollToEnd()
{
    auto& w = forms::form<reports::LedgerGridWindow>();
    forms::Grid* grid = w.MSFlexGrid1;
    // Moving back to the first cell first makes each call time a full jump from row 0 to the end,
    // whatever earlier calls left.
    grid->setCurrent(0, 0);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    // sendEvent delivers the key at once, so the grid has already moved when row() is read.
    QCoreApplication::sendEvent(grid, &end);
    w.root()->grab();
    return grid->row();
}

int WindowBench::showBill(const reports::BillKey& key)
{
    auto& w = forms::form<reports::BillWindow>();
    w.showBill(key);
    w.root()->grab();
    return w.msflexView->rows();
}

QStringList WindowBench::boxes() const
{
    return state_->boxes.texts();
}

} // namespace vantora::bench
