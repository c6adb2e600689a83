// Client information on a big branch, each beside the bare queries it is made of, in
// interleaved rounds (median and spread of --runs rounds):
//   - the client screen's load (balances and last transactions of six segments, client master,
//     branch, six brokerage panels) for a sample of clients, against the same statements
//     prepared, bound and stepped bare;
//   - the balance-with-margin summary with its nine existence checks, against its eleven bare
//     statements;
//   - a position query window of 5,000 rows read into its grid model, against its bare
//     SELECT; and the same with every cell formatted once (a view formats only what it shows);
//     and the window itself run, shown and painted (the grid fitting its columns to the rows),
//     then unloaded, against the same bare SELECT;
//   - the client screen as a window (offscreen): its widgets built, loaded and shown for a client,
//     then unloaded, against the same bare statements.
// The branch is generated (5,000 clients, 1,000,000 transaction lines, one client with 5,000
// open positions) and built once into --work; later runs reuse it.
#include "Offscreen.h"
#include "QueryBench.h"
#include "clientinfo/ClientInfoLoad.h"
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/DrillDowns.h"
#include "clientinfo/MarginSummary.h"
#include "clientinfo/QueryRun.h"
#include "clientinfo/models/QueryGridModel.h"
#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoWindow.h"
#include "clientinfo/windows/QueryWindows.h"
#include "branch/BranchDatabase.h"
#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/Db.h"
#include "samplegen/SampleOptions.h"
#include "platform/FreedMemory.h"

#include <QApplication>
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
    db::Database db = db::Database::openExisting(QString::fromStdString(branchDatabase(work).string()), QString::fromLatin1(kKey));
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
    keepFreedMemoryForReuse(); // as the program does
    int exitCode = 0;
    const auto args = parseBenchArgs(argc, argv, fs::temp_directory_path() / "vantora-clientinfo-bench",
                                     "Usage: clientinfo_bench [--work DIR] [--runs N]\n"
                                     "Generates and builds the branch into DIR once (reused later), then times the client\n"
                                     "screen's load, the margin summary and a 5,000-row position window beside their bare\n"
                                     "queries, in N interleaved rounds.",
                                     &exitCode);
    if (!args)
        return exitCode;
    if (!prepareBranch(args->work))
        return 1;
    db::Database db = openBranchFile(QString::fromStdString(branchDatabase(args->work).string()),
                                         QString::fromLatin1(kKey));
    const ConnectionProvider provider(db);
    std::vector<Result> results;

    // The client screen: every sampled client loaded, against the same statements bare.
    const std::vector<QString> accounts = sample(db, "SELECT CLIENT FROM CLIENT ORDER BY CLIENT");
    std::vector<std::vector<BareStatement>> clientBare;
    for (const QString& acno : accounts) {
        QString seg;
        clientBare.push_back(clientStatements(loadClientInfo(db, kBranchCode, acno, acno, seg), acno));
    }
    const std::vector<Series> load = interleavedMs(args->runs, {
        [&] {
            for (const auto& statements : clientBare)
                runBare(db, statements);
        },
        [&] {
            for (const QString& acno : accounts) {
                QString seg;
                loadClientInfo(db, kBranchCode, acno, acno, seg);
            }
        },
    });
    // Rows: the clients loaded.
    results.push_back({"client screen load", static_cast<std::int64_t>(accounts.size()), load[0], load[1]});

    const std::vector<QString> marginClients = sample(db, "SELECT CLIENT FROM DN_MAIN_FAS ORDER BY CLIENT");
    std::vector<std::vector<BareStatement>> marginBare;
    for (const QString& code : marginClients)
        marginBare.push_back(marginStatements(code));
    const std::vector<Series> margin = interleavedMs(args->runs, {
        [&] {
            for (const auto& statements : marginBare)
                runBare(db, statements);
        },
        [&] {
            for (const QString& code : marginClients)
                loadMarginSummary(db, code);
        },
    });
    results.push_back({"margin summary + 9 checks", static_cast<std::int64_t>(marginClients.size()), margin[0], margin[1]});

    const QueryRequest positions = drillDownRequest(kDrillDowns[0], QString::fromLatin1(kBigClient));
    const std::string positionSql = positions.statement.toStdString();
    std::int64_t rows = 0;
    const std::vector<Series> grid = interleavedMs(args->runs, {
        [&] { rows = bareSelect(db, positionSql, [&](sqlite3_stmt* st) { bindText(st, 1, positions.values[0]); }); },
        [&] {
            QueryOutcome out = runQuery(provider, QueryWindow::Position, positions);
            const QueryGridModel model(std::move(*out.result), QueryWindow::Position);
            if (model.rowCount() != kBigRows)
                std::printf(" ");
        },
        [&] {
            const QueryOutcome out = runQuery(provider, QueryWindow::Position, positions);
            std::size_t chars = 0;
            for (const auto& row : out.result->rows) {
                for (std::size_t i = 0; i < row.size(); ++i)
                    chars += static_cast<std::size_t>(cellText(row[i], out.result->formats[i]).size());
            }
            if (chars == 0)
                std::printf(" ");
        },
    });
    results.push_back({"position window, into its grid model", rows, grid[0], grid[1]});
    results.push_back({"position window, every cell formatted once", rows, grid[0], grid[2]});

    // The client screen as a window: built, loaded and shown, then unloaded, client by client.
    offscreenQuietly();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    forms::MsgBoxSeam boxes; // a client missing from the client master says so in a box
    workingState().replaceBranchConn(std::move(db));
    workingState().BranchCode = kBranchCode;
    auto& entry = forms::form<AccountEntryWindow>();
    auto& screen = forms::form<ClientInfoWindow>();
    std::vector<QString> shownAccounts;
    std::vector<std::vector<BareStatement>> shownBare;
    for (std::size_t i = 0; i < accounts.size(); i += 4) {
        shownAccounts.push_back(accounts[i]);
        shownBare.push_back(clientBare[i]);
    }
    const std::vector<Series> shown = interleavedMs(args->runs, {
        [&] {
            for (const auto& statements : shownBare)
                runBare(workingState().BranchConn, statements);
        },
        [&] {
            for (const QString& acno : shownAccounts) {
                entry.EnteredAcno = acno;
                entry.AcnoName = acno;
                screen.show();
                QApplication::processEvents();
                screen.unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        },
    });
    results.push_back({"client screen window, shown and unloaded", static_cast<std::int64_t>(shownAccounts.size()),
                       shown[0], shown[1]});

    auto& positionWindow = forms::form<PositionWindow>();
    const std::vector<Series> positionShown = interleavedMs(args->runs, {
        [&] {
            rows = bareSelect(workingState().BranchConn, positionSql,
                              [&](sqlite3_stmt* st) { bindText(st, 1, positions.values[0]); });
        },
        [&] {
            positionWindow.Request = positions;
            positionWindow.CmdShow_Click();
            positionWindow.show();
            positionWindow.root()->grab();
            positionWindow.unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
    });
    results.push_back({"position window, run, shown and unloaded", rows, positionShown[0], positionShown[1]});
    forms::resetForTests();

    printResults(results, args->runs);
    std::printf("\nclient screen load: %.2f ms a client (median round)\n",
                spreadOf(load[1]).median / static_cast<double>(accounts.size()));
    std::printf("client screen window: %.1f ms a client (median round)\n",
                spreadOf(shown[1]).median / static_cast<double>(shownAccounts.size()));
    return 0;
}
