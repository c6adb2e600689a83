// Ledger benchmark: the ledger of a busy account (50,000 NSE cash lines over the year, a third
// with narrations) in a branch of 1,000,000 lines, side by side in interleaved rounds with
//   - its own query bare: the ledger's SELECT of the account's lines stepped with each value read
//     once in the engine's form, and each counter account's name looked up once by the ledger's
//     own name statement (the ledger caches names for the run);
//   - the ledger request (the work table OB) plus the whole statement file;
//   - the ledger grid's model from its own query (names cached per run), and the grid window
//     shown with it and painted (also beside the model alone, round by round);
// and the same for an ordinary account; then Ctrl+End in the grid shown. All of it runs on a
// connection opened as the program opens its shared one. The peak memory of a request in a
// process of its own, for the busy and the ordinary account, shows whether it stays flat in the
// number of lines. Then the bill of a client with 1,000 trades in a bill history of 1,000,000
// rows: the bare indexed SELECT of its rows beside the bill read whole and beside the bill view
// shown. Every figure is the median of --runs interleaved rounds with its spread.
// The branch is generated and built once into --work; later runs reuse it.
#include "QueryBench.h"
#include "ViewsBench.h"
#include "accountsdb/AccountsBuilder.h"
#include "branch/BranchDatabase.h"
#include "platform/Db.h"
#include "reports/bill/Bill.h"
#include "reports/grid/LedgerGrid.h"
#include "reports/ledger/AccountNames.h"
#include "reports/ledger/LedgerLines.h"
#include "reports/ledger/LedgerRequest.h"
#include "samplegen/SampleBranch.h"
#include "platform/FreedMemory.h"

#include <QDate>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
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

// The ledger's own query bare, with its name look-ups: every line stepped and each value read
// once in the engine's form; each counter account that the ledger names (not a blank, a lone
// blank standing for "0") looked up once by the ledger's own statement. Returns the lines.
std::int64_t bareLedger(db::Database& db, const QString& account)
{
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* name = nullptr;
    if (sqlite3_prepare_v2(db.handle(), reports::kLedgerLinesSql, -1, &lines, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db.handle(), reports::AccountNames::kSql, -1, &name, nullptr) != SQLITE_OK)
        throw db::Error(sqlite3_errmsg(db.handle()));
    bindText(lines, 1, account);
    bindText(lines, 2, QStringLiteral("CM"));
    bindText(lines, 3, kFrom.toString(Qt::ISODate));
    bindText(lines, 4, kTo.toString(Qt::ISODate));
    std::unordered_set<std::string> named;
    std::int64_t n = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        ++n;
        for (int c = 0; c < 9; ++c)
            bytes += readValue(lines, c);
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(lines, 3));
        std::string_view counter(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(lines, 3)));
        if (counter == " ")
            counter = "0";
        if (counter.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos || named.count(std::string(counter)))
            continue;
        named.emplace(counter);
        sqlite3_bind_text(name, 1, counter.data(), static_cast<int>(counter.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(name) == SQLITE_ROW)
            bytes += readValue(name, 0);
        sqlite3_reset(name);
    }
    sqlite3_finalize(lines);
    sqlite3_finalize(name);
    if (bytes == 0 && n > 0)
        std::printf(" "); // keeps the reads from being optimised away
    return n;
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
        auto db = openBranchFile(mdb, QString::fromLatin1(kKey));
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
    keepFreedMemoryForReuse(); // as the program does
    int exitCode = 0;
    const auto args = parseBenchArgs(argc, argv, fs::temp_directory_path() / "vantora-ledger-bench",
                                     "Usage: ledger_bench [--work DIR] [--runs N]\n"
                                     "Generates and builds the branch into DIR once (reused later), then times the ledger of\n"
                                     "a busy and of an ordinary account beside its own query bare, in N interleaved rounds.",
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

    std::vector<Result> results;
    std::vector<std::pair<std::string, Series>> scrolls;
    std::vector<Result> beside; // the window shown beside its grid model alone
    std::vector<std::pair<std::string, long>> memory;
    WindowBench windows(mdb, QString::fromLatin1(kKey));
    db::Database& db = windows.connection(); // the window's shared connection: one cache for all
    const QString busy = clientAccount(db, true);
    const QString median = clientAccount(db, false);
    for (const auto& [label, account] : {std::pair<std::string, QString>{"busy account ", busy},
                                         std::pair<std::string, QString>{"ordinary account ", median}}) {
        const reports::LedgerRequest request{account, QStringLiteral("CM"), kFrom, kTo, out};
        std::int64_t rows = 0;
        int gridLines = 0, gridRows = 0;
        reports::LedgerResult r;
        const std::vector<Series> t = interleavedMs(runs, {
            [&] { rows = bareLedger(db, account); },
            [&] { r = reports::runLedgerRequest(db, request); },
            [&] { gridLines = reports::readLedgerGrid(db, request).lineCount(); },
            [&] { gridRows = windows.showLedger(request); },
        });
        if (r.outcome != reports::LedgerResult::Written)
            std::fprintf(stderr, "%s: %s\n", account.toLocal8Bit().constData(), r.message.toLocal8Bit().constData());
        const std::string what = label + account.toStdString();
        results.push_back({what + ": request + statement file", rows, t[0], t[1]});
        results.push_back({what + ": grid model", gridLines, t[0], t[2]});
        results.push_back({what + ": grid model + window shown", gridRows - 6, t[0], t[3]});
        beside.push_back({what, gridRows - 6, t[2], t[3]});
        scrolls.push_back({what, interleavedMs(runs, {[&] { windows.scrollToEnd(); }})[0]});
        memory.push_back({what, requestPeakKb(mdb, account, out)});
    }

    const reports::BillKey bill = prepareBillHistory(db, kBillHistory, kBillTrades);
    std::int64_t billRows = 0, read = 0;
    int tradeRows = 0;
    const std::vector<Series> b = interleavedMs(runs, {
        [&] { billRows = bareBill(db, bill); },
        [&] {
            const reports::Bill whole = reports::readBill(db, bill);
            read = static_cast<std::int64_t>(whole.trades.size() + whole.deliveries.size());
        },
        [&] { tradeRows = windows.showBill(bill); },
    });
    results.push_back({"bill of 1,000 trades: bill read whole", read, b[0], b[1]});
    results.push_back({"bill of 1,000 trades: bill view shown", tradeRows, b[0], b[2]});
    if (!windows.boxes().isEmpty())
        std::fprintf(stderr, "the windows said: %s\n", windows.boxes().join(QStringLiteral(" / ")).toLocal8Bit().constData());

    auto count = db.prepare("SELECT COUNT(*) FROM TRANFAS");
    std::printf("\nTRANFAS %lld lines; period %s to %s\n", static_cast<long long>(count.step() ? count.getInt(0) : 0),
                kFrom.toString(Qt::ISODate).toLatin1().constData(), kTo.toString(Qt::ISODate).toLatin1().constData());
    auto bills = db.prepare("SELECT COUNT(*) FROM BR_BILLTRANS");
    std::printf("BR_BILLTRANS %lld rows\n", static_cast<long long>(bills.step() ? bills.getInt(0) : 0));
    printResults(results, runs);
    std::printf("\n| grid window beside its model alone | rows | grid model (ms) | + window shown (ms) | shown / model |\n"
                "|---|---:|---:|---:|---:|\n");
    for (const Result& r : beside)
        std::printf("| %s | %lld | %s | %s | %s |\n", r.what.c_str(), static_cast<long long>(r.rows),
                    spreadText(spreadOf(r.bareMs)).c_str(), spreadText(spreadOf(r.ourMs)).c_str(),
                    spreadText(spreadOf(ratios(r.ourMs, r.bareMs)), 2).c_str());
    std::printf("\n| grid shown, Ctrl+End from its first row to its last | ms |\n|---|---:|\n");
    for (const auto& [what, ms] : scrolls)
        std::printf("| %s | %s |\n", what.c_str(), spreadText(spreadOf(ms), 2).c_str());
    std::printf("\n| request in a process of its own | peak memory (MiB) |\n|---|---:|\n");
    for (const auto& [what, kb] : memory)
        std::printf("| %s | %.1f |\n", what.c_str(), static_cast<double>(kb) / 1024);
    return 0;
}
