// Ledger benchmark: the ledger of a busy account (50,000 NSE cash lines over the year, a third
// with narrations) in a branch of 1,000,000 lines, side by side in one run with
//   - the floor: a bare indexed SELECT of that account's lines in the period with their
//     counter-account names;
//   - the ledger request (the work table OB) plus the whole statement file;
//   - the ledger grid's model from its own query (names cached per run), and the grid window
//     shown with it and painted, and Ctrl+End to its last row;
// and the same for an ordinary account. The peak memory of a request in a process of its own,
// for the busy and the ordinary account, shows whether it stays flat in the number of lines.
// Then the bill of a client with 1,000 trades in a bill history of 1,000,000 rows: the bare
// indexed SELECT of its rows beside the bill read whole and beside the bill view shown.
// The branch is generated and built once into --work; later runs reuse it.
#include "QueryBench.h"
#include "ViewsBench.h"
#include "accountsdb/AccountsBuilder.h"
#include "platform/Db.h"
#include "reports/bill/Bill.h"
#include "reports/grid/LedgerGrid.h"
#include "reports/ledger/LedgerRequest.h"
#include "samplegen/SampleBranch.h"

#include <QDate>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::bench;

namespace {

constexpr int kClients = 8000;
constexpr std::int64_t kLines = 1000000;
constexpr std::int64_t kBusyLines = 50000;
constexpr std::int64_t kBillHistory = 1000000;
constexpr int kBillTrades = 1000;
const QDate kFrom(2024, 4, 1);
const QDate kTo(2025, 3, 31);

// The floor: the account's lines in the period, each with its counter account's name.
const std::string kBareSql =
    "SELECT t.DOCNO, t.DATE1, t.SOU, t.REFACNO, t.VAL, t.DESC1, t.DESC2, t.DESC3, t.SOUDES, "
    "(SELECT a.NAM FROM ACMFAS a WHERE a.ACNO = t.REFACNO LIMIT 1) "
    "FROM TRANFAS t WHERE t.ACNO = ?1 AND t.SEGCODE = 'CM' AND t.DATE1 >= ?2 AND t.DATE1 <= ?3 ORDER BY t.DATE1";

std::int64_t bareLines(db::Database& db, const QString& account)
{
    return bareSelect(db, kBareSql, [&](sqlite3_stmt* st) {
        bindText(st, 1, account);
        bindText(st, 2, kFrom.toString(Qt::ISODate));
        bindText(st, 3, kTo.toString(Qt::ISODate));
    });
}

// The client account of the NSE cash segment with the most lines, or the one in the middle.
QString clientAccount(db::Database& db, bool busiest)
{
    auto q = db.prepare(std::string("SELECT t.ACNO FROM TRANFAS t WHERE t.SEGCODE = 'CM' AND EXISTS (SELECT 1 FROM "
                                    "ACMFAS a WHERE a.ACNO = t.ACNO AND a.SEGCODE = 'CM' AND a.RECTYPE = 'C') "
                                    "GROUP BY t.ACNO ORDER BY COUNT(*) ") +
                        (busiest ? "DESC LIMIT 1" : "LIMIT 1 OFFSET 2000"));
    return q.step() ? q.getText(0) : QString();
}

// The peak resident memory (KiB) of one request run in a process of its own.
long requestPeakKb(const QString& mdb, const QString& account, const QString& out)
{
    const pid_t pid = fork();
    if (pid == 0) {
        auto db = db::Database::openExisting(mdb, QString::fromLatin1(kKey));
        const auto r = reports::runLedgerRequest(db, {account, QStringLiteral("CM"), kFrom, kTo, out});
        _exit(r.outcome == reports::LedgerResult::Written ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto args = parseBenchArgs(argc, argv, fs::temp_directory_path() / "vantora-ledger-bench",
                                     "Usage: ledger_bench [--work DIR] [--runs N]\n"
                                     "Generates and builds the branch into DIR once (reused later), then times the ledger of\n"
                                     "a busy and of an ordinary account beside the bare SELECT of their lines; best of N runs.",
                                     &exitCode);
    if (!args)
        return exitCode;
    const fs::path work = args->work;
    const int runs = args->runs;
    samplegen::SampleOptions options;
    options.clients = kClients;
    options.lines = kLines;
    options.busyLines = kBusyLines;
    if (!generateAndBuildOnce(work, options))
        return 1;
    const QString mdb = QString::fromStdString(branchDatabase(work).string());
    const QString out = QString::fromStdString((work / "CMLEDGER.TXT").string());
    auto db = db::Database::openExisting(mdb, QString::fromLatin1(kKey));

    std::vector<Result> results;
    std::vector<std::pair<std::string, long>> memory;
    std::vector<std::pair<std::string, double>> scrolls;
    WindowBench windows(mdb, QString::fromLatin1(kKey));
    const QString busy = clientAccount(db, true);
    const QString median = clientAccount(db, false);
    for (const auto& [label, account] : {std::pair<std::string, QString>{"busy account ", busy},
                                         std::pair<std::string, QString>{"ordinary account ", median}}) {
        std::int64_t rows = 0;
        const double bare = bestMs(runs, [&] { rows = bareLines(db, account); });
        reports::LedgerResult r;
        const double ours = bestMs(runs, [&] {
            r = reports::runLedgerRequest(db, {account, QStringLiteral("CM"), kFrom, kTo, out});
        });
        if (r.outcome != reports::LedgerResult::Written)
            std::fprintf(stderr, "%s: %s\n", account.toLocal8Bit().constData(), r.message.toLocal8Bit().constData());
        results.push_back({label + account.toStdString() + ": request + statement file", rows, bare, ours});
        const reports::LedgerRequest request{account, QStringLiteral("CM"), kFrom, kTo, out};
        int gridLines = 0;
        const double grid = bestMs(runs, [&] { gridLines = reports::readLedgerGrid(db, request).lineCount(); });
        results.push_back({label + account.toStdString() + ": grid model", gridLines, bare, grid});
        int gridRows = 0;
        const double shown = bestMs(runs, [&] { gridRows = windows.showLedger(request); });
        results.push_back({label + account.toStdString() + ": grid model + window shown", gridRows - 6, bare, shown});
        scrolls.push_back({label + account.toStdString(), bestMs(runs, [&] { windows.scrollToEnd(); })});
        memory.push_back({label + account.toStdString(), requestPeakKb(mdb, account, out)});
    }

    const reports::BillKey bill = prepareBillHistory(db, kBillHistory, kBillTrades);
    std::int64_t billRows = 0;
    const double bareBillMs = bestMs(runs, [&] { billRows = bareBill(db, bill); });
    std::int64_t read = 0;
    const double billMs = bestMs(runs, [&] {
        const reports::Bill b = reports::readBill(db, bill);
        read = static_cast<std::int64_t>(b.trades.size() + b.deliveries.size());
    });
    results.push_back({"bill of 1,000 trades: bill read whole", read, bareBillMs, billMs});
    int tradeRows = 0;
    const double billShown = bestMs(runs, [&] { tradeRows = windows.showBill(bill); });
    results.push_back({"bill of 1,000 trades: bill view shown", tradeRows, bareBillMs, billShown});
    if (!windows.boxes().isEmpty())
        std::fprintf(stderr, "the windows said: %s\n", windows.boxes().join(QStringLiteral(" / ")).toLocal8Bit().constData());

    auto count = db.prepare("SELECT COUNT(*) FROM TRANFAS");
    std::printf("\nTRANFAS %lld lines; period %s to %s; best of %d runs each\n",
                static_cast<long long>(count.step() ? count.getInt(0) : 0), kFrom.toString(Qt::ISODate).toLatin1().constData(),
                kTo.toString(Qt::ISODate).toLatin1().constData(), runs);
    auto bills = db.prepare("SELECT COUNT(*) FROM BR_BILLTRANS");
    std::printf("BR_BILLTRANS %lld rows\n", static_cast<long long>(bills.step() ? bills.getInt(0) : 0));
    printResults(results);
    std::printf("\n| grid shown, Ctrl+End from its first row to its last | ms |\n|---|---:|\n");
    for (const auto& [what, ms] : scrolls)
        std::printf("| %s | %.2f |\n", what.c_str(), ms);
    std::printf("\n| request in a process of its own | peak memory (MiB) |\n|---|---:|\n");
    for (const auto& [what, kb] : memory)
        std::printf("| %s | %.1f |\n", what.c_str(), static_cast<double>(kb) / 1024);
    return 0;
}
