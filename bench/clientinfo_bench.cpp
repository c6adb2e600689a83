// Client information on a big branch, each beside the bare queries it is made of, in one run:
//   - the client screen's load (balances and last transactions of six segments, client master,
//     branch, six brokerage panels) for a sample of clients, against the same statements
//     prepared, bound and stepped bare;
//   - the balance-with-margin summary with its nine existence checks, against its eleven bare
//     statements;
//   - a position query window of 5,000 rows read into the window's rows, against its bare
//     SELECT; and the same with every cell formatted once (a view formats only what it shows).
// The branch is generated (5,000 clients, 1,000,000 transaction lines, one client with 5,000
// open positions) and built once into --work; later runs reuse it.
#include "QueryBench.h"
#include "clientinfo/ClientInfoLoad.h"
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/DrillDowns.h"
#include "clientinfo/MarginSummary.h"
#include "clientinfo/QueryRun.h"
#include "platform/Db.h"
#include "samplegen/SampleOptions.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::bench;
using namespace vantora::clientinfo;

namespace {

constexpr int kClients = 5000;
constexpr std::int64_t kLines = 1000000;
constexpr int kSamples = 200;
constexpr int32_t kBranchCode = 12;
constexpr const char* kBigClient = "BENCH5K";
constexpr int kBigRows = 5000;

bool prepareBranch(const fs::path& work)
{
    samplegen::SampleOptions o;
    o.clients = kClients;
    o.lines = kLines;
    bool fresh = false;
    if (!generateAndBuildOnce(work, o, &fresh))
        return false;
    if (!fresh)
        return true;
    // One client with 5,000 open positions for the position window.
    auto db = db::Database::openExisting(QString::fromStdString(branchDatabase(work).string()), QString::fromLatin1(kKey));
    db::Transaction t(db);
    auto ins = db.prepare("INSERT INTO DN_MAIN_POSITION (CLIENT, BRAN_CODE, INSTR, SYMBOL, EXPdate, STRIK_PRIC, "
                          "OPTION_TYP, QTY, AVGRATE, CLRATE, PROFIT, SPANRATE, SPANMARGIN, MARGINEXPO, OPTIONMTM, "
                          "GROSSEXPO, SEG) VALUES (?1, 12, ?2, ?3, '2025-04-24', ?4, 'CE', ?5, ?6, ?7, ?8, 12.5, ?9, "
                          "?10, ?11, ?12, 'FO')");
    for (int i = 0; i < kBigRows; ++i) {
        const double qty = 50.0 * (1 + i % 9), avg = 100 + i * 0.05, close = avg * 1.01;
        ins.bind(1, kBigClient).bind(2, i % 3 ? "OPTSTK" : "FUTSTK").bind(3, QStringLiteral("SYM%1").arg(i % 700));
        ins.bind(4, 100.0 * (i % 40)).bind(5, qty).bind(6, avg).bind(7, close).bind(8, (close - avg) * qty);
        ins.bind(9, qty * close * 0.125).bind(10, qty * close * 0.035).bind(11, qty * close).bind(12, qty * close * 1.5);
        ins.run();
    }
    t.commit();
    return true;
}

// A statement of a bare run and the texts bound after the branch code (when it takes one).
struct BareStatement {
    std::string sql;
    bool branch;
    std::vector<QString> texts;
};

void runBare(db::Database& db, const std::vector<BareStatement>& statements)
{
    for (const BareStatement& s : statements) {
        bareSelect(db, s.sql, [&](sqlite3_stmt* st) {
            int i = 1;
            if (s.branch)
                sqlite3_bind_int(st, i++, kBranchCode);
            for (const QString& t : s.texts)
                bindText(st, i++, t);
        });
    }
}

// The statements the client screen's load ran for this client.
std::vector<BareStatement> clientStatements(const ClientInfo& info, const QString& acno)
{
    std::vector<BareStatement> out;
    for (std::size_t i = 0; i < kInfoSegments.size(); ++i) {
        const QString code = QLatin1String(kInfoSegments[i].code);
        out.push_back({"SELECT PAYOUT, PHONE, CLB, ASON FROM ACMFAS WHERE BRAN_CODE = ?1 AND ACNO = ?2 AND SEGCODE = ?3 "
                       "ORDER BY rowid LIMIT 1",
                       true, {acno, code}});
        if (info.segments[i] && !info.segments[i]->asOn.isEmpty())
            out.push_back({"SELECT SOU, VAL, REFACNO, SOUDES FROM TRANFAS WHERE BRAN_CODE = ?1 AND ACNO = ?2 AND "
                           "SEGCODE = ?3 ORDER BY DATE1 DESC, DOCNO DESC, rowid DESC LIMIT 1",
                           true, {acno, code}});
    }
    out.push_back({"SELECT * FROM CLIENT WHERE BRAN_CODE = ?1 AND CLIENT = ?2 ORDER BY rowid LIMIT 1", true, {acno}});
    if (!info.master)
        return out;
    out.push_back({"SELECT BRAN_CODE, CLIENTDES, PHONE, PHONE1, PHONE2 FROM FR WHERE BRAN_CODE = ?1 ORDER BY rowid LIMIT 1",
                   true, {}});
    for (const BrokerageSegment& s : kBrokerageSegments)
        out.push_back({"SELECT * FROM BROKERAGE WHERE BRAN_CODE = ?1 AND CLIENT = ?2 AND SEGCODE = ?3 ORDER BY rowid LIMIT 1",
                       true, {acno, QLatin1String(s.code)}});
    return out;
}

std::vector<BareStatement> marginStatements(const QString& code)
{
    std::vector<BareStatement> out = {
        {"SELECT * FROM DN_MAIN_FAS WHERE CLIENT = ?1 ORDER BY rowid LIMIT 1", false, {code}},
        {"SELECT * FROM DN_ALLPARAM ORDER BY rowid LIMIT 1", false, {}},
    };
    for (const DrillDown& d : kDrillDowns)
        out.push_back({drillDownExistsSql(d).toStdString(), false, {code}});
    return out;
}

// Every n-th value of a one-column statement, kSamples of them at most.
std::vector<QString> sample(db::Database& db, const char* sql)
{
    std::vector<QString> all;
    auto st = db.prepare(sql);
    while (st.step())
        all.push_back(st.getText(0));
    std::vector<QString> picked;
    const std::size_t step = std::max<std::size_t>(1, all.size() / kSamples);
    for (std::size_t i = 0; i < all.size() && picked.size() < kSamples; i += step)
        picked.push_back(all[i]);
    return picked;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto args = parseBenchArgs(argc, argv, fs::temp_directory_path() / "vantora-clientinfo-bench",
                                     "Usage: clientinfo_bench [--work DIR] [--runs N]\n"
                                     "Generates and builds the branch into DIR once (reused later), then times the client\n"
                                     "screen's load, the margin summary and a 5,000-row position window beside their bare\n"
                                     "queries; the best of N runs each.",
                                     &exitCode);
    if (!args)
        return exitCode;
    if (!prepareBranch(args->work))
        return 1;
    auto db = db::Database::openExisting(QString::fromStdString(branchDatabase(args->work).string()),
                                         QString::fromLatin1(kKey));
    const ConnectionProvider provider(db);
    std::vector<Result> results;

    // The client screen: the sum over the sampled clients of each client's best run.
    const std::vector<QString> accounts = sample(db, "SELECT CLIENT FROM CLIENT ORDER BY CLIENT");
    double loadMs = 0, loadBareMs = 0, slowestMs = 0;
    for (const QString& acno : accounts) {
        QString seg;
        const ClientInfo info = loadClientInfo(db, kBranchCode, acno, acno, seg);
        const std::vector<BareStatement> statements = clientStatements(info, acno);
        const double ms = bestMs(args->runs, [&] { loadClientInfo(db, kBranchCode, acno, acno, seg); });
        loadMs += ms;
        slowestMs = std::max(slowestMs, ms);
        loadBareMs += bestMs(args->runs, [&] { runBare(db, statements); });
    }
    // Rows: the clients loaded.
    results.push_back({"client screen load", static_cast<std::int64_t>(accounts.size()), loadBareMs, loadMs});

    const std::vector<QString> marginClients = sample(db, "SELECT CLIENT FROM DN_MAIN_FAS ORDER BY CLIENT");
    double marginMs = 0, marginBareMs = 0;
    for (const QString& code : marginClients) {
        const std::vector<BareStatement> statements = marginStatements(code);
        marginMs += bestMs(args->runs, [&] { loadMarginSummary(db, code); });
        marginBareMs += bestMs(args->runs, [&] { runBare(db, statements); });
    }
    results.push_back({"margin summary + 9 checks", static_cast<std::int64_t>(marginClients.size()), marginBareMs, marginMs});

    const QueryRequest positions = drillDownRequest(kDrillDowns[0], QString::fromLatin1(kBigClient));
    const std::string positionSql = positions.statement.toStdString();
    std::int64_t rows = 0;
    const double bareMs = bestMs(args->runs, [&] {
        rows = bareSelect(db, positionSql, [&](sqlite3_stmt* st) { bindText(st, 1, positions.values[0]); });
    });
    const double readMs = bestMs(args->runs, [&] { runQuery(provider, QueryWindow::Position, positions); });
    const double formattedMs = bestMs(args->runs, [&] {
        const QueryOutcome out = runQuery(provider, QueryWindow::Position, positions);
        std::size_t chars = 0;
        for (const auto& row : out.result->rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
                chars += static_cast<std::size_t>(cellText(row[i], out.result->formats[i]).size());
        }
        if (chars == 0)
            std::printf(" ");
    });
    results.push_back({"position window, into its rows", rows, bareMs, readMs});
    results.push_back({"position window, every cell formatted once", rows, bareMs, formattedMs});

    printResults(results);
    std::printf("\nclient screen load: %.2f ms a client on average, %.2f ms the slowest\n",
                loadMs / static_cast<double>(accounts.size()), slowestMs);
    return 0;
}
