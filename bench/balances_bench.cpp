// Balance lists, statements and the day view on a big branch, each beside the bare query
// that yields its rows, in interleaved rounds (median and spread of --runs rounds):
//   - each of the four lists: the window's fill (rows, totals, the grid's model) against its
//     bare SELECT;
//   - each list opened a second time, right after a first time, on the connection opened as the
//     program opens its shared one, against its bare SELECT run a second time on a connection
//     whose cache holds the whole database (the warm floor: no page read or decrypted again);
//   - each list's window loaded, shown and painted (the fill, the grid fitting its columns to
//     the rows, the first screen), then unloaded, against the same bare SELECT; then, in the
//     window shown, 20 presses of the Down arrow (the green row moves) and a paint;
//   - the debit statement: the whole file against its bare SELECT;
//   - the combined statement: the whole file against its grouped query alone (over every
//     ACMFAS row, 120,000 and more);
//   - a busy day of 20,000 lines: the six grids' lines against their bare SELECTs.
// The branch is generated (20,000 clients with an account in each of the six segments,
// 1,000,000 transaction lines) and built once into --work; later runs reuse it.
#include "Offscreen.h"
#include "QueryBench.h"
#include "accountsdb/AccountsBuilder.h"
#include "balances/BalanceListFill.h"
#include "balances/BalanceStatement.h"
#include "balances/CombinedBalances.h"
#include "balances/CombinedStatement.h"
#include "balances/DayTransactions.h"
#include "balances/models/BalanceListModel.h"
#include "balances/models/DayLinesModel.h"
#include "balances/windows/BalanceListWindow.h"
#include "branch/BranchDatabase.h"
#include "branch/WorkingState.h"
#include "platform/Db.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "samplegen/SampleBranch.h"
#include "platform/FreedMemory.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::balances;
using namespace vantora::bench;

namespace {

constexpr int kClients = 20000;
constexpr std::int64_t kLines = 1000000;
constexpr int kBusyDayLines = 20000;
const QDate kBusyDay(2025, 4, 1); // the day after the year of generated vouchers

bool prepareBranch(const fs::path& work)
{
    samplegen::SampleOptions o;
    o.clients = kClients;
    o.lines = kLines;
    o.everySegment = true;
    bool fresh = false;
    if (!generateAndBuildOnce(work, o, &fresh))
        return false;
    if (!fresh)
        return true;
    const fs::path mdb = branchDatabase(work);
    // The busy day: 20,000 lines spread over the six segments' accounts.
    auto db = db::Database::openExisting(QString::fromStdString(mdb.string()), QString::fromLatin1(kKey));
    db::Transaction t(db);
    db.exec("CREATE TEMP TABLE busy AS SELECT ACNO, SEGCODE FROM ACMFAS ORDER BY random() LIMIT " +
            std::to_string(kBusyDayLines));
    db::Statement ins = db.prepare(
        "INSERT INTO TRANFAS (SRNO, docno, date1, acno, sou, refacno, val, desc1, desc2, desc3, bran_code, segcode) "
        "SELECT rowid % 7 + 1, 900000 + rowid / 7, ?1, ACNO, CASE rowid % 2 WHEN 0 THEN 'D' ELSE 'C' END, ' ', "
        "(rowid * 37) % 100000 + 0.25, 'BUSY DAY NARRATION', ' ', ' ', 12, SEGCODE FROM busy");
    ins.bind(1, kBusyDay.toString(Qt::ISODate));
    ins.run();
    db.exec("DROP TABLE busy");
    t.commit();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    int exitCode = 0;
    const auto args = parseBenchArgs(argc, argv, fs::temp_directory_path() / "vantora-balances-bench",
                                     "Usage: balances_bench [--work DIR] [--runs N]\n"
                                     "Generates and builds the branch into DIR once (reused later), then times each list,\n"
                                     "statement and the busy day beside its bare query, in N interleaved rounds.",
                                     &exitCode);
    if (!args)
        return exitCode;
    const fs::path work = args->work;
    const int runs = args->runs;
    if (!prepareBranch(work))
        return 1;
    const QString mdb = QString::fromStdString(branchDatabase(work).string());
    // The list windows on an offscreen screen, over the program's shared connection.
    offscreenQuietly();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    forms::MsgBoxSeam boxes;
    registerBalanceLists();
    WorkingState& ws = workingState();
    ws.replaceBranchConn(openBranchFile(mdb, QString::fromLatin1(kKey)));
    ws.BranchCode = 12;
    ws.SegCode = QStringLiteral("CM");
    db::Database& db = ws.BranchConn; // as the program's shared connection
    auto warm = db::Database::openExisting(mdb, QString::fromLatin1(kKey));
    warm.exec("PRAGMA cache_size = -4194304"); // 4 GiB: every page read stays decrypted
    const QString seg = QStringLiteral("CM");
    std::vector<Result> results;
    std::vector<std::pair<std::string, Series>> keys;
    const auto bindList = [&](sqlite3_stmt* st) {
        sqlite3_bind_int(st, 1, 12);
        bindText(st, 2, seg);
    };

    for (BalanceList list : {BalanceList::Credit, BalanceList::Debit, BalanceList::NonZero, BalanceList::All}) {
        std::int64_t rows = 0;
        // The window's fill: the rows and totals read, handed to the grid's model, the total labels.
        const auto open = [&] {
            BalanceListFill fill = fillBalanceList(db, list, 12, seg);
            BalanceListModel model(list);
            model.setRows(std::move(fill.rows));
            const BalanceListKind& kind = balanceListKind(list);
            (void)debitTotalText(kind, fill.totals);
            (void)creditTotalText(kind, fill.totals);
        };
        const auto bare = [&] { rows = bareSelect(db, balanceListSql(list), bindList); };
        const auto bareWarm = [&] { rows = bareSelect(warm, balanceListSql(list), bindList); };
        forms::Form& window = *forms::windowNamed(balanceListKind(list).window);
        const auto shown = [&] {
            window.show();
            window.root()->grab();
            window.unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // Steps 2 and 4 are the second of two runs in a row; 1 and 3 are not kept.
        const std::vector<Series> t = interleavedMs(runs, {open, open, bareWarm, bareWarm, bare, open, shown});
        const std::string name = balanceListKind(list).window;
        results.push_back({"list " + name, rows, t[4], t[5]});
        results.push_back({"list " + name + " opened a second time, bare on a warm cache", rows, t[3], t[1]});
        results.push_back({"list " + name + " window shown", rows, t[4], t[6]});

        window.show();
        QWidget* grid = static_cast<BalanceListWindow&>(window).MSFlexGrid1;
        keys.push_back({name, interleavedMs(runs, {[&] {
                                                for (int i = 0; i < 20; ++i) {
                                                    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                                                    QCoreApplication::sendEvent(grid, &down);
                                                }
                                                window.root()->grab();
                                            }})[0]});
        window.unload();
    }

    const QString statement = QString::fromStdString((work / "STATEMENT.TXT").string());
    QString error;
    {
        std::int64_t rows = 0;
        const BalanceStatementRequest r{StatementSide::Debit, seg, 12, QDate(2025, 3, 31), statement};
        const std::vector<Series> t = interleavedMs(runs, {
            [&] { rows = bareSelect(db, balanceListSql(BalanceList::Debit), bindList); },
            [&] {
                if (!writeBalanceStatement(db, r, &error))
                    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            },
        });
        results.push_back({"debit statement FRM4RORCO", rows, t[0], t[1]});
    }

    {
        std::int64_t rows = 0;
        const CombinedStatementRequest r{QDate(2025, 3, 31), debitBranchRange(db).from, statement};
        const std::vector<Series> t = interleavedMs(runs, {
            [&] { rows = bareSelect(db, combinedAccountsSql(), {}); },
            [&] {
                if (!writeCombinedStatement(db, r, &error))
                    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            },
        });
        results.push_back({"combined statement FRMBAL", rows, t[0], t[1]});
    }

    {
        std::int64_t rows = 0;
        const std::vector<Series> t = interleavedMs(runs, {
            [&] {
                rows = 0;
                for (const char* s : kDaySegments)
                    rows += bareSelect(db, dayLinesSql(), [&](sqlite3_stmt* st) {
                        bindText(st, 1, kBusyDay.toString(Qt::ISODate));
                        bindText(st, 2, QLatin1String(s));
                    });
            },
            [&] {
                for (const char* s : kDaySegments) {
                    DayLinesModel model;
                    model.setLines(dayLines(db, kBusyDay, QLatin1String(s)));
                }
            },
        });
        results.push_back({"busy day, six segments", rows, t[0], t[1]});
    }

    const auto count = [&](const char* sql) {
        db::Statement st = db.prepare(sql);
        return st.step() ? st.getInt(0) : 0;
    };
    std::printf("\nACMFAS %lld rows, TRANFAS %lld lines\n", static_cast<long long>(count("SELECT count(*) FROM ACMFAS")),
                static_cast<long long>(count("SELECT count(*) FROM TRANFAS")));
    printResults(results, runs);
    std::printf("\n| list window shown, 20 presses of Down and a paint | ms |\n|---|---:|\n");
    for (const auto& [name, ms] : keys)
        std::printf("| %s | %s |\n", name.c_str(), spreadText(spreadOf(ms), 2).c_str());
    if (!boxes.texts().isEmpty())
        std::fprintf(stderr, "the windows said: %s\n", boxes.texts().join(QStringLiteral(" / ")).toLocal8Bit().constData());
    forms::resetForTests();
    ws.closeBranchConn();
    return 0;
}
