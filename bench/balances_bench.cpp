// Balance lists, statements and the day view on a big branch, each beside the bare query
// that yields its rows, in one run:
//   - each of the four lists: the window's fill (rows, totals, the grid's model) against its
//     bare SELECT;
//   - the debit statement: the whole file against its bare SELECT;
//   - the combined statement: the whole file against its grouped query alone (over every
//     ACMFAS row, 120,000 and more);
//   - a busy day of 20,000 lines: the six grids' lines against their bare SELECTs.
// The branch is generated (20,000 clients with an account in each of the six segments,
// 1,000,000 transaction lines) and built once into --work; later runs reuse it.
#include "accountsdb/AccountsBuilder.h"
#include "balances/BalanceListFill.h"
#include "balances/BalanceStatement.h"
#include "balances/CombinedBalances.h"
#include "balances/CombinedStatement.h"
#include "balances/DayTransactions.h"
#include "balances/models/BalanceListModel.h"
#include "balances/models/DayLinesModel.h"
#include "platform/Db.h"
#include "samplegen/SampleBranch.h"

#include <QDate>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::balances;

namespace {

constexpr const char* kBranch = "012";
constexpr const char* kKey = "tubrek";
constexpr int kClients = 20000;
constexpr std::int64_t kLines = 1000000;
constexpr int kBusyDayLines = 20000;
const QDate kBusyDay(2025, 4, 1); // the day after the year of generated vouchers

double seconds(const std::function<void()>& work)
{
    const auto started = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The best of `runs` timings, in milliseconds.
double bestMs(int runs, const std::function<void()>& work)
{
    double best = 1e99;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, seconds(work));
    return best * 1000;
}

// The bare query: the engine yields every row and each value is read once in the engine's own
// form (text bytes, numbers), with nothing converted or kept. The floor any reader stands on.
std::int64_t bareSelect(db::Database& db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& bind)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw db::Error(sqlite3_errmsg(db.handle()));
    if (bind)
        bind(st);
    std::int64_t n = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        const int cols = sqlite3_column_count(st);
        for (int c = 0; c < cols; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
            else
                bytes += static_cast<std::size_t>(sqlite3_column_double(st, c) != 0);
        }
    }
    sqlite3_finalize(st);
    if (bytes == 0 && n > 0)
        std::printf(" "); // keeps the reads from being optimised away
    return n;
}

void bindText(sqlite3_stmt* st, int index, const QString& text)
{
    const QByteArray u = text.toUtf8();
    sqlite3_bind_text(st, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

bool prepareBranch(const fs::path& work)
{
    const fs::path data = work / "DATA";
    const fs::path mdb = data / (std::string("VANT") + kBranch + ".mdb");
    if (fs::exists(mdb))
        return true;
    fs::create_directories(data);
    std::printf("generating %d clients in every segment, %lld lines...\n", kClients, static_cast<long long>(kLines));
    std::fflush(stdout);
    samplegen::SampleOptions o;
    o.branch = kBranch;
    o.clients = kClients;
    o.lines = kLines;
    o.everySegment = true;
    samplegen::writeSampleFiles(o, data);
    std::printf("building the accounts database...\n");
    std::fflush(stdout);
    accountsdb::BuildOptions b;
    b.dataDir = QString::fromStdString(data.string());
    b.branch = QString::fromLatin1(kBranch);
    b.key = QString::fromLatin1(kKey);
    b.today = QDate(2025, 3, 31);
    const auto r = accountsdb::buildAccountsDatabase(b);
    if (!r.ok) {
        std::fprintf(stderr, "build failed: %s\n", r.message.toLocal8Bit().constData());
        return false;
    }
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

struct Result {
    std::string what;
    std::int64_t rows;
    double bareMs;
    double ourMs;
};

} // namespace

int main(int argc, char** argv)
{
    fs::path work = fs::temp_directory_path() / "vantora-balances-bench";
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--work") == 0 && i + 1 < argc) {
            work = argv[++i];
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::puts("Usage: balances_bench [--work DIR] [--runs N]\n"
                      "Generates and builds the branch into DIR once (reused later), then times each list,\n"
                      "statement and the busy day beside its bare query; the best of N runs each.");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    if (!prepareBranch(work))
        return 1;
    const QString mdb = QString::fromStdString((work / "DATA" / (std::string("VANT") + kBranch + ".mdb")).string());
    auto db = db::Database::openExisting(mdb, QString::fromLatin1(kKey));
    const QString seg = QStringLiteral("CM");
    std::vector<Result> results;

    for (BalanceList list : {BalanceList::Credit, BalanceList::Debit, BalanceList::NonZero, BalanceList::All}) {
        std::int64_t rows = 0;
        const auto bind = [&](sqlite3_stmt* st) {
            sqlite3_bind_int(st, 1, 12);
            bindText(st, 2, seg);
        };
        const double bare = bestMs(runs, [&] { rows = bareSelect(db, balanceListSql(list), bind); });
        // The window's fill: the rows and totals read, handed to the grid's model, the total labels.
        const double ours = bestMs(runs, [&] {
            BalanceListFill fill = fillBalanceList(db, list, 12, seg);
            BalanceListModel model(list);
            model.setRows(std::move(fill.rows));
            const BalanceListKind& kind = balanceListKind(list);
            (void)debitTotalText(kind, fill.totals);
            (void)creditTotalText(kind, fill.totals);
        });
        results.push_back({std::string("list ") + balanceListKind(list).window, rows, bare, ours});
    }

    const QString statement = QString::fromStdString((work / "STATEMENT.TXT").string());
    QString error;
    {
        std::int64_t rows = 0;
        const auto bind = [&](sqlite3_stmt* st) {
            sqlite3_bind_int(st, 1, 12);
            bindText(st, 2, seg);
        };
        const double bare = bestMs(runs, [&] { rows = bareSelect(db, balanceListSql(BalanceList::Debit), bind); });
        const BalanceStatementRequest r{StatementSide::Debit, seg, 12, QDate(2025, 3, 31), statement};
        const double ours = bestMs(runs, [&] {
            if (!writeBalanceStatement(db, r, &error))
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        });
        results.push_back({"debit statement FRM4RORCO", rows, bare, ours});
    }

    {
        std::int64_t rows = 0;
        const double bare = bestMs(runs, [&] { rows = bareSelect(db, combinedAccountsSql(), {}); });
        const CombinedStatementRequest r{QDate(2025, 3, 31), debitBranchRange(db).from, statement};
        const double ours = bestMs(runs, [&] {
            if (!writeCombinedStatement(db, r, &error))
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        });
        results.push_back({"combined statement FRMBAL", rows, bare, ours});
    }

    {
        std::int64_t rows = 0;
        const double bare = bestMs(runs, [&] {
            rows = 0;
            for (const char* s : kDaySegments)
                rows += bareSelect(db, dayLinesSql(), [&](sqlite3_stmt* st) {
                    bindText(st, 1, kBusyDay.toString(Qt::ISODate));
                    bindText(st, 2, QLatin1String(s));
                });
        });
        const double ours = bestMs(runs, [&] {
            for (const char* s : kDaySegments) {
                DayLinesModel model;
                model.setLines(dayLines(db, kBusyDay, QLatin1String(s)));
            }
        });
        results.push_back({"busy day, six segments", rows, bare, ours});
    }

    const auto count = [&](const char* sql) {
        db::Statement st = db.prepare(sql);
        return st.step() ? st.getInt(0) : 0;
    };
    std::printf("\nACMFAS %lld rows, TRANFAS %lld lines; best of %d runs each\n",
                static_cast<long long>(count("SELECT count(*) FROM ACMFAS")),
                static_cast<long long>(count("SELECT count(*) FROM TRANFAS")), runs);
    std::printf("\n| what | rows | bare query (ms) | ours (ms) | ratio |\n|---|---:|---:|---:|---:|\n");
    for (const auto& r : results)
        std::printf("| %s | %lld | %.1f | %.1f | %.2f |\n", r.what.c_str(), static_cast<long long>(r.rows), r.bareMs,
                    r.ourMs, r.ourMs / r.bareMs);
    return 0;
}
